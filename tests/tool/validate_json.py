#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Validates display-pp's JSON output against the schema written in docs/json.md.

Usage: validate_json.py JSON_MD OUTPUT_FILE
"""
import json
import re
import sys

import jsonschema


def schema_validator(doc_path):
    """The validator of the schema, docs/json.md's one json block (ValueError without one)."""
    with open(doc_path, encoding="utf-8") as f:
        blocks = re.findall(r"```json\n(.*?)```", f.read(), re.S)
    if len(blocks) != 1:
        raise ValueError(f"{doc_path}: expected one json block, found {len(blocks)}")
    schema = json.loads(blocks[0])
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def main(doc_path, output_path):
    try:
        validator = schema_validator(doc_path)
    except ValueError as error:
        print(error)
        return 1
    # JSON is UTF-8: a byte that is not fails here, as it would fail any reader.
    with open(output_path, encoding="utf-8", errors="strict") as f:
        document = json.load(f)
    errors = sorted(validator.iter_errors(document), key=str)
    for error in errors:
        print(f"{output_path}: {error.message} at {list(error.absolute_path)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
