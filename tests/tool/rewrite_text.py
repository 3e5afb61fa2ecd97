#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes a text file as phones, Windows shells and editors write the same text.

Usage: rewrite_text.py ENCODING IN OUT, ENCODING one of: plain, crlf, crcrlf, bom, utf16le,
utf16le-nobom, utf16be, utf16be-nobom, trailing-blanks, no-final-newline.
"""
import sys


def rewrite(encoding, text):
    lines = text.split("\n")
    if encoding == "plain":
        return text.encode("utf-8")
    if encoding == "crlf":
        return text.replace("\n", "\r\n").encode("utf-8")
    if encoding == "crcrlf":  # a Windows redirect of adb's CRLF output
        return text.replace("\n", "\r\r\n").encode("utf-8")
    if encoding == "bom":
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    if encoding == "utf16le":
        return b"\xff\xfe" + text.encode("utf-16-le")
    if encoding == "utf16le-nobom":
        return text.encode("utf-16-le")
    if encoding == "utf16be":
        return b"\xfe\xff" + text.encode("utf-16-be")
    if encoding == "utf16be-nobom":
        return text.encode("utf-16-be")
    if encoding == "trailing-blanks":
        return "\n".join(line + "  \t" if line else line for line in lines).encode("utf-8")
    if encoding == "no-final-newline":
        return text.rstrip("\n").encode("utf-8")
    raise SystemExit(f"unknown encoding {encoding}")


def main(encoding, source, target):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    with open(target, "wb") as f:
        f.write(rewrite(encoding, text))


if __name__ == "__main__":
    main(*sys.argv[1:])
