"""The study command: kestro study STUDY.toml [--workers N] [--scheduler ADDRESS] [--output FILE]."""

import argparse
import os
import sys
import tomllib

from ._errors import InputError
from ._study import LogNormal, Normal, Truncated, Uniform, study

USAGE = """kestro study STUDY.toml [--workers N] [--scheduler ADDRESS] [--output FILE]

A study file names the model and what varies:

    model = "wall.toml"            # a model file or deck, relative to the study file
    output = "wall-study.csv"      # the table (default: the study file's name with .csv)
    outputs = ["max_deflection", "anchor_forces"]   # default: all
    samples = 1000                 # Monte Carlo: the number of cases
    seed = 1

    [vary]                         # a grid: a list of values per field ...
    "stages[1].wall.excavationDepth" = [3.0, 3.5, 4.0]
    # ... or a distribution per field: normal, lognormal (mean and sd of the variable), uniform
    # (low, high); low and high cut a normal or lognormal distribution
    "stages[*].soil.layers[1].top.phi" = { distribution = "normal", mean = 32, sd = 2, low = 25 }

    [[cases]]                      # or a list of cases instead of [vary]
    "stages[1].wall.excavationDepth" = 3.0
"""


def _distribution(field, spec):
    kind = spec.get("distribution")
    try:
        if kind == "uniform":
            return Uniform(spec["low"], spec["high"])
        if kind in ("normal", "lognormal"):
            base = (Normal if kind == "normal" else LogNormal)(spec["mean"], spec["sd"])
            if "low" in spec or "high" in spec:
                return Truncated(base, spec.get("low"), spec.get("high"))
            return base
    except KeyError as missing:
        raise ValueError(f"{field}: a {kind} distribution needs {missing}") from None
    raise ValueError(f"{field}: distribution is one of normal, lognormal, uniform, not {kind!r}")


def read_study(path):
    """The arguments of kestro.study from a study file, and the path of its table."""
    with open(path, "rb") as f:
        spec = tomllib.load(f)
    folder = os.path.dirname(os.path.abspath(path))
    if "model" not in spec:
        raise ValueError(f"{path}: the study names its model: model = \"wall.toml\"")
    arguments = {"model": os.path.join(folder, spec["model"]), "outputs": spec.get("outputs"),
                 "samples": spec.get("samples"), "seed": spec.get("seed")}
    if "cases" in spec and "vary" in spec:
        raise ValueError(f"{path}: give either [vary] or [[cases]]")
    if "cases" in spec:
        arguments["vary"] = spec["cases"]
    elif "vary" in spec:
        arguments["vary"] = {field: _distribution(field, value) if isinstance(value, dict) else value
                             for field, value in spec["vary"].items()}
    else:
        raise ValueError(f"{path}: the study gives [vary] or [[cases]]")
    output = os.path.join(folder, spec["output"]) if "output" in spec else os.path.splitext(path)[0] + ".csv"
    return arguments, output


def main(argv):
    parser = argparse.ArgumentParser(prog="kestro", usage=USAGE)
    commands = parser.add_subparsers(dest="command", required=True)
    command = commands.add_parser("study", usage=USAGE)
    command.add_argument("study_file")
    command.add_argument("--workers", type=int, default=None, help="engines on this machine (default: all cores)")
    command.add_argument("--scheduler", default=None, help="address of a Dask scheduler to run the cases on")
    command.add_argument("--output", default=None, help="the table to write (CSV)")
    options = parser.parse_args(argv)
    try:
        arguments, output = read_study(options.study_file)
        client = None
        if options.scheduler:
            from distributed import Client

            client = Client(options.scheduler)
        try:
            table = study(**arguments, client=client, workers=options.workers)
        finally:
            if client is not None:
                client.close()
    except (OSError, ValueError, InputError) as fault:
        print(f"kestro study: {fault}", file=sys.stderr)
        return 2
    output = options.output or output
    table.to_csv(output, index=False)
    failed = int((~table["solved"]).sum()) if "solved" in table else 0
    print(f"{output}: {table['case'].nunique()} cases, {len(table)} rows, {failed} without a solution")
    return 0
