"""Kestro: analyses of flexible retaining walls from Python.

``kestro.run`` analyses a deck, a model file or a ``kestro.Model`` in memory and returns typed
results for every problem and stage; ``kestro.Model`` reads and sets the fields of a model file;
``kestro.study`` runs grids, lists of cases and Monte Carlo samples of any field on all cores or on
a Dask cluster.
"""

from ._errors import InputError
from ._model import Model
from ._results import Problem, Run, run
from ._study import LogNormal, Normal, Truncated, Uniform, study

__all__ = ["InputError", "LogNormal", "Model", "Normal", "Problem", "Run", "Truncated", "Uniform", "run",
           "study"]
