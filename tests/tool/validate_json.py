#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Validates display-pp's JSON output against the schema written in docs/json.md.

Usage: validate_json.py JSON_MD OUTPUT_FILE
"""
import json
import re
import sys

import jsonschema


def main(doc_path, output_path):
    with open(doc_path) as f:
        blocks = re.findall(r"```json\n(.*?)```", f.read(), re.S)
    if len(blocks) != 1:
        print(f"{doc_path}: expected one json block, found {len(blocks)}")
        return 1
    schema = json.loads(blocks[0])
    jsonschema.Draft202012Validator.check_schema(schema)
    with open(output_path) as f:
        document = json.load(f)
    errors = sorted(jsonschema.Draft202012Validator(schema).iter_errors(document), key=str)
    for error in errors:
        print(f"{output_path}: {error.message} at {list(error.absolute_path)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
