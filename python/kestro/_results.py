"""Analyses in memory and their results as Python objects and pandas DataFrames."""

import errno
import json
import os
import re

import pandas as pd

from . import _kestro
from ._errors import raise_faults
from ._model import Model


class Problem:
    """One problem or stage of a run. Depths are in ft (English) or m (SI); other quantities in the
    problem's internal units (in and lb, or m and kN), per analysis width where the column name
    says so. Tie-back forces are tension positive."""

    def __init__(self, handle, index, checks):
        data = handle.summary(index)
        self._handle, self._index, self._tables = handle, index, None
        self.number = data["problem"]
        self.title = data["title"]
        self.stage = data["stage"]
        self.long_term = data["long_term"]
        self.units = data["units"]
        self.solved = data["solved"]
        self.verdict = data["verdict"]
        self.iterations = data["iterations"]
        self.excavation_depth = data["excavation_depth"]
        self.max_deflection = data["max_deflection"]
        self.max_deflection_depth = data["max_deflection_depth"]
        self.max_moment = data["max_moment"]
        self.max_moment_depth = data["max_moment_depth"]
        self._checks = checks

    def _table(self, key):
        if self._tables is None:
            self._tables = self._handle.tables(self._index)
        return self._tables[key]

    @property
    def deflection_changes(self):
        """The largest deflection change of every iteration."""
        return list(self._table("deflection_changes"))

    @property
    def stations(self):
        """Stations 0 ... N: depth, deflection, slope, moment, shear, soil reaction, net force, EI."""
        return pd.DataFrame(self._table("stations"))

    @property
    def tie_backs(self):
        return pd.DataFrame(self._table("tie_backs"))

    @property
    def springs(self):
        """The soil spring of every station; a cumulative stage adds each spring's ``state``
        ("loading", "unloading", "ultimate" or "none")."""
        table = pd.DataFrame(self._table("springs"))
        if "spring_states" in self._tables:
            table["state"] = list(self._tables["spring_states"])
        return table

    @property
    def staging(self):
        """"cumulative" when the stage started from the state the stage before it left (its
        ``stations`` then carry the deflection gained in the stage), else "independent"."""
        return self._table("staging")

    @property
    def driving_pressure(self):
        return pd.DataFrame(self._table("driving_pressure"))

    @property
    def checks(self):
        """The design checks: ``anchors``, ``structural`` and ``embedment``, as in the JSON results."""
        return self._checks()

    def __repr__(self):
        return f"<kestro.Problem {self.number} stage {self.stage}: {self.verdict}, {self.iterations} iterations>"


class Run:
    """What an analysis came to: ``outcome`` ("solved", "no solution", "stopped", ...), the
    ``problems`` that reached their results, the ``envelopes`` over stages, the ``console``
    messages and the texts of the ``report`` (and the plot file and log when asked for)."""

    def __init__(self, handle, name):
        self._handle = handle
        self._name = name
        self._document = None
        self._problems = None

    @property
    def outcome(self):
        return self._handle.outcome

    @property
    def console(self):
        """The warnings and messages of the run, one line each, as the command line prints them."""
        return self._handle.console

    @property
    def problems(self):
        if self._problems is None:
            self._problems = [Problem(self._handle, i, self._checks_of(i)) for i in range(self._handle.problem_count)]
        return self._problems

    @property
    def report(self):
        """The report, byte for byte as the command line writes it (one character per byte)."""
        return self._handle.report

    @property
    def plot_file(self):
        return self._handle.plot_file

    @property
    def iteration_log(self):
        return self._handle.iteration_log

    def _json(self):
        if self._document is None:
            self._document = json.loads(self.to_json())
        return self._document

    def _checks_of(self, index):
        return lambda: self._json()["problems"][index]["checks"]

    @property
    def envelopes(self):
        """One envelope per group of stages (a problem alone forms a group), as in the JSON results."""
        return self._json()["envelopes"]

    def to_json(self):
        """The JSON results document, as ``kestro --json`` writes it."""
        return self._handle.json(self._name)

    def to_csv(self):
        """The station results as ``kestro --csv`` writes them."""
        return self._handle.csv()

    def __repr__(self):
        return f"<kestro.Run {self.outcome}: {len(self.problems)} problems>"


# A model file is TOML: its first line that is neither blank nor a comment opens a table or sets a
# key; a deck starts with a title line.
_MODEL_START = re.compile(r"\s*(?:#[^\n]*\s*)*(?:\[|[A-Za-z_][A-Za-z0-9_-]*\s*=)")


def _looks_like_model(text):
    return _MODEL_START.match(text) is not None


def _bytes_of(text, is_model):
    """A model file is UTF-8; a deck is read byte for byte, each character one byte where it can be."""
    if is_model:
        return text.encode("utf-8")
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError:
        return text.encode("utf-8")


def _looks_like_path(text):
    """A single line that names an input file: it ends in .dat or .toml, or holds a folder."""
    if "\n" in text or not text.strip():
        return False
    return (text.lower().endswith((".dat", ".toml")) or "/" in text
            or (os.sep != "/" and os.sep in text))


def run(source, *, name=None, report=True, plot_file=False, iteration_log=False, at=None, staging=None):
    """Analyses ``source`` in memory: a path (a deck, or a model file ending in .toml), the text
    (or bytes) of a deck or a model file, or a ``kestro.Model``. ``at`` fixes the date and time of the report
    header: a ``datetime`` or (year, month, day, hour, minute, second). ``staging="cumulative"``
    starts each stage of a staged run from the state the stage before it left (a model file's
    ``[options] staging`` chooses otherwise by default). The analysis runs without
    the GIL: threads analyse in parallel. Raises ``kestro.InputError`` for input that cannot be read."""
    if isinstance(source, Model):
        text, is_model, name = source.to_text().encode("utf-8"), True, name or source.name
    elif isinstance(source, os.PathLike) or (isinstance(source, str) and "\n" not in source
                                             and os.path.isfile(source)):
        path = os.fspath(source)
        with open(path, "rb") as f:
            text = f.read()
        is_model, name = path.lower().endswith(".toml"), name or path
    elif isinstance(source, str) and _looks_like_path(source):
        # A deck or a model file has more than one line: a single line naming a file is a path.
        raise FileNotFoundError(errno.ENOENT, "no such input file", source)
    elif isinstance(source, str):
        is_model = _looks_like_model(source)
        text, name = _bytes_of(source, is_model), name or ("model.toml" if is_model else "input.dat")
    elif isinstance(source, bytes):
        text, is_model = source, _looks_like_model(source[:4096].decode("latin-1"))
        name = name or ("model.toml" if is_model else "input.dat")
    else:
        raise TypeError("kestro.run takes a path, the text of a deck or model file, or a kestro.Model")
    if at is not None and not isinstance(at, (tuple, list)):
        at = (at.year, at.month, at.day, at.hour, at.minute, at.second)
    at = list(at) if at is not None else None
    runner = _kestro.run_model if is_model else _kestro.run_deck
    if staging not in (None, "independent", "cumulative"):
        raise ValueError("staging takes \"cumulative\" or \"independent\", not %r" % (staging,))
    handle = runner(text, name, report, plot_file, iteration_log, at, staging or "")
    if handle.has_faults:
        raise_faults(handle.faults, name)
    return Run(handle, os.path.splitext(os.path.basename(name))[0])
