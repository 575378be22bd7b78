"""Kestro: analyses of flexible retaining walls from Python.

``kestro.run`` analyses a deck, a model file or a ``kestro.Model`` in memory and returns typed
results for every problem and stage; ``kestro.Model`` reads and sets the fields of a model file;
``kestro.study`` runs grids, lists of cases and Monte Carlo samples of any field on all cores or on
a Dask cluster.
"""

try:
    from . import _kestro  # noqa: F401  the compiled engine, built with the program
except ImportError:
    import os as _os

    raise ImportError(
        "the kestro package at " + _os.path.dirname(__file__) + " has no compiled extension _kestro "
        "for this Python: build it with `make` in the source tree and use PYTHONPATH=build/python, "
        "or install the package with `make python`") from None

from ._errors import InputError
from ._model import Model
from ._results import Problem, Run, run
from ._study import LogNormal, Normal, Truncated, Uniform, study

__all__ = ["InputError", "LogNormal", "Model", "Normal", "Problem", "Run", "Truncated", "Uniform", "run",
           "study"]
