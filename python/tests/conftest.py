"""Shared fixtures of the Python tests: the examples and the kestro program of the build under test."""

import os
import pathlib
import shutil

import pytest

EXAMPLES = pathlib.Path(os.environ.get("KESTRO_EXAMPLES", pathlib.Path(__file__).parents[2] / "examples"))
FIXED_CLOCK = (2001, 2, 1, 13, 45, 30)


@pytest.fixture(scope="session")
def program():
    path = os.environ.get("KESTRO_PROGRAM") or shutil.which("kestro")
    if not path:
        pytest.skip("no kestro program: set KESTRO_PROGRAM (ctest does)")
    return path


def example(name):
    return EXAMPLES / name
