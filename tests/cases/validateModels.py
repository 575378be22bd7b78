#!/usr/bin/env python3
"""Validates the model file of every example against docs/model.schema.json."""
import glob
import json
import os
import sys

try:
    import tomllib
    import jsonschema
except ImportError as missing:
    print(f"skipped: {missing.name} is not installed (scripts/ensure-dependencies.sh --with-jsonschema)")
    sys.exit(77)

root = sys.argv[1]
with open(os.path.join(root, "docs", "model.schema.json"), encoding="utf-8") as schemaFile:
    schema = json.load(schemaFile)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
models = sorted(glob.glob(os.path.join(root, "examples", "*.toml")))
failed = 0
for model in models:
    with open(model, "rb") as modelFile:
        document = tomllib.load(modelFile)
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    for error in errors:
        print(f"{model}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    failed += bool(errors)
print(f"{len(models) - failed} of {len(models)} example models valid")
sys.exit(1 if failed or not models else 0)
