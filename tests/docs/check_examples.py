#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs every example of the project's Markdown that shows a command and its output.

An example is a fenced block whose lines start with "$ ": each "$ COMMAND" runs with sh from
the repository root, with display-pp on PATH, and what follows it up to the next "$ " line (or
the end of the block) is its expected output, standard output and standard error together. The
host log's own lines (the library's log tag and a space, then times and process ids) are left out of both.
The JSON an example prints (a line that starts with "{") must also be as docs/json.md's schema
says. Fails, naming the file and line, on any difference, and when no example ran.

Usage: check_examples.py DISPLAY_PP REPOSITORY_ROOT [MARKDOWN ...]  (default: README.md docs/*.md)
"""
import difflib
import glob
import os
import re
import subprocess
import sys
import tempfile


def examples(path):
    """Yields (line number, command, expected output lines) for each example of a file."""
    in_block = False
    command = None
    expected = []
    start = 0
    with open(path, encoding="utf-8") as markdown:
        for number, line in enumerate(markdown, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                if in_block and command is not None:
                    yield start, command, expected
                in_block = not in_block
                command = None
                expected = []
                continue
            if not in_block:
                continue
            if line.startswith("$ "):
                if command is not None:
                    yield start, command, expected
                command, expected, start = line[2:], [], number
            elif command is not None:
                expected.append(line)


def log_tag(root):
    """The library's log tag, from the public header."""
    header = open(os.path.join(root, "include", "display_pp.h"), encoding="utf-8").read()
    return re.search(r'^#define DISPLAY_PP_LOG_TAG "([^"]+)"', header, re.M).group(1)


def without_host_log(lines, tag):
    return [line for line in lines if not line.startswith(tag + " ")]


def json_schema():
    """The schema errors of one line of JSON, from docs/json.md as the tool's cases read it."""
    import json
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tool"))
    from validate_json import schema_validator
    validator = schema_validator("docs/json.md")
    return lambda line: [error.message for error in validator.iter_errors(json.loads(line))]


def main():
    tool = os.path.abspath(sys.argv[1])
    root = sys.argv[2]
    tag = log_tag(root)
    os.chdir(root)
    files = sys.argv[3:] or ["README.md"] + sorted(glob.glob("docs/*.md"))
    bin_dir = tempfile.mkdtemp(prefix="display-pp-docs")
    os.symlink(tool, os.path.join(bin_dir, "display-pp"))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
    ran = failed = 0
    schema_errors = json_schema()
    for path in files:
        for number, command, expected in examples(path):
            ran += 1
            run = subprocess.run(["sh", "-c", command], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=env,
                                 timeout=60)
            got = without_host_log(run.stdout.decode("utf-8", "replace").splitlines(), tag)
            want = without_host_log(expected, tag)
            invalid = [e for line in got if line.startswith("{") for e in schema_errors(line)]
            if invalid:
                failed += 1
                print(f"FAIL {path}:{number}: $ {command}: JSON not as the schema says: {invalid}")
            elif got != want:
                failed += 1
                print(f"FAIL {path}:{number}: $ {command}")
                sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(
                    want, got, "documented", "actual", lineterm=""))
    os.remove(os.path.join(bin_dir, "display-pp"))
    os.rmdir(bin_dir)
    if ran == 0:
        print("no example ran")
        return 1
    print(f"examples: {ran - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
