#!/usr/bin/env python3
"""Validates level files against the level schema with a JSON Schema validator.

usage: validate_levels.py SCHEMA --good FILE... --bad FILE...
Every --good file must validate and every --bad file must fail; exits 1 otherwise.
"""
import json
import sys

import jsonschema


def main(argv):
    schema_path, rest = argv[0], argv[1:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    expect, failures, checked = None, 0, 0
    for arg in rest:
        if arg in ("--good", "--bad"):
            expect = arg
            continue
        with open(arg, encoding="utf-8") as f:
            level = json.load(f)
        errors = sorted(validator.iter_errors(level), key=lambda e: list(e.absolute_path))
        checked += 1
        if expect == "--good" and errors:
            failures += 1
            for e in errors[:5]:
                print(f"{arg}: {'/'.join(map(str, e.absolute_path))}: {e.message[:300]}")
        elif expect == "--bad" and not errors:
            failures += 1
            print(f"{arg}: validates, but it is a broken level")
    print(f"{checked} levels checked, {failures} unexpected")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
