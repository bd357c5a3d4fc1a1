#!/usr/bin/python3
"""Validates a SARIF log against the SARIF 2.1.0 schema beside this script.

    validate.py LOG.sarif      exits 0 when valid, 1 (with the first error) when not
"""
import json
import os
import sys

import jsonschema

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    with open(os.path.join(HERE, "sarif-2.1.0.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    with open(sys.argv[1], encoding="utf-8") as f:
        log = json.load(f)
    try:
        jsonschema.validate(log, schema, format_checker=jsonschema.FormatChecker())
    except jsonschema.ValidationError as error:
        print("invalid SARIF: %s at %s" % (error.message, "/".join(map(str, error.path))))
        return 1
    print("valid SARIF 2.1.0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
