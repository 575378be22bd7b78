"""The model file as a Python object: fields read and set by name, saved, converted to and from a deck."""

import os
import re

from . import _kestro
from ._errors import InputError, raise_faults


def _camel(name):
    """The model's name of a Python attribute: tie_backs -> tieBacks."""
    head, *rest = name.split("_")
    return head + "".join(part[:1].upper() + part[1:] for part in rest)


def _join(path, key):
    return f"{path}.{key}" if path else key


def _node(tree, path):
    """The table, array or value at a path of the model; KeyError where there is none."""
    kind = tree.kind(path)
    if kind == "table":
        return _Table(tree, path)
    if kind == "array":
        return _Array(tree, path)
    return tree.get(path)


class _Table:
    """A table of the model: its fields are attributes (``wall.excavationDepth``, also written
    ``wall.excavation_depth``) and items (``soil["layers"]``)."""

    def __init__(self, tree, path):
        object.__setattr__(self, "_tree", tree)
        object.__setattr__(self, "_path", path)

    def _key(self, name):
        keys = self._tree.keys(self._path)
        if name in keys:
            return name
        camel = _camel(name)
        return camel if camel in keys else None

    def __getattr__(self, name):
        key = self._key(name)
        if key is None:
            raise AttributeError(f"{self._path or 'the model'} has no field '{name}' (fields at their default are "
                                 f"left out of the file; set one to give it)")
        return _node(self._tree, _join(self._path, key))

    def __setattr__(self, name, value):
        self._tree.set(_join(self._path, self._key(name) or _camel(name)), value)

    __getitem__ = __getattr__
    __setitem__ = __setattr__

    def keys(self):
        return self._tree.keys(self._path)

    def __dir__(self):
        return self.keys()

    def __repr__(self):
        return f"<model table {self._path or '(root)'}: {', '.join(self.keys())}>"


class _Array:
    """An array of the model, indexed from 0 as Python does (``stages[0]`` is the first stage; the
    model's messages and paths count from 1)."""

    def __init__(self, tree, path):
        self._tree = tree
        self._path = path

    def __len__(self):
        return self._tree.length(self._path)

    def _element_path(self, index):
        if index < 0:
            index += len(self)
        if not 0 <= index < len(self):
            raise IndexError(f"{self._path} has {len(self)} elements")
        return f"{self._path}[{index + 1}]"

    def __getitem__(self, index):
        return _node(self._tree, self._element_path(index))

    def __setitem__(self, index, value):
        self._tree.set(self._element_path(index), value)

    def __iter__(self):
        return (self[i] for i in range(len(self)))

    def __repr__(self):
        return f"<model array {self._path}: {len(self)} elements>"


class Model(_Table):
    """A model file. Fields are read and set by name: ``m.stages[1].tie_backs[0].prestress = "150 kN"``
    (a number is in the field's default unit, a text "number unit" in any unit of the same kind),
    or by path as the model's messages write it, arrays counted from 1:
    ``m["stages[2].tieBacks[1].prestress"]``; ``stages[*]`` sets the field of every stage and
    ``layers[1].*.phi`` that of every table of the layer (its top and bottom)."""

    def __init__(self, text, name="model.toml"):
        try:
            tree = _kestro.ModelTree(text, name)
        except ValueError as fault:
            match = re.match(r"^(.*):(\d+): (.*)$", str(fault))
            raise InputError([("", int(match.group(2)), str(fault))] if match else [("", 0, str(fault))],
                             name) from None
        super().__init__(tree, "")
        object.__setattr__(self, "name", name)

    @classmethod
    def load(cls, path):
        """Reads a model file (.toml) or a deck, which is converted."""
        path = os.fspath(path)
        with open(path, "rb") as f:
            text = f.read()
        if path.lower().endswith(".toml"):
            return cls(text.decode("utf-8"), path)
        return cls.from_deck(text, path)

    @classmethod
    def from_deck(cls, text, name="input.dat"):
        """The model of a deck, given as its text or bytes."""
        if isinstance(text, str):
            text = text.encode("latin-1", errors="strict")
        model_text, faults = _kestro.deck_to_model(text, name)
        raise_faults(faults, name)
        try:
            model_text = model_text.decode("utf-8")
        except UnicodeDecodeError:
            model_text = model_text.decode("latin-1")
        return cls(model_text, os.path.splitext(name)[0] + ".toml")

    def to_text(self):
        return self._tree.text()

    def save(self, path):
        """Writes the model file, or the deck when ``path`` does not end in .toml."""
        path = os.fspath(path)
        if path.lower().endswith(".toml"):
            data = self.to_text().encode("utf-8")
        else:
            data = self.to_deck().encode("latin-1")
        with open(path, "wb") as f:
            f.write(data)

    def to_deck(self):
        """The deck of the model (each character one byte of the file); raises
        ``kestro.InputError`` where a field is wrong."""
        deck, faults = _kestro.model_to_deck(self.to_text(), self.name)
        raise_faults(faults, self.name)
        return deck

    def check(self):
        """Raises ``kestro.InputError`` with every fault of the model; returns the model otherwise."""
        self.to_deck()
        return self

    def copy(self):
        twin = Model.__new__(Model)
        _Table.__init__(twin, self._tree.copy(), "")
        object.__setattr__(twin, "name", self.name)
        return twin

    def __getitem__(self, path):
        """A field or table by its path: ``m["stages[1].wall.excavationDepth"]``."""
        return _node(self._tree, path)

    def __setitem__(self, path, value):
        self._tree.set(path, value)

    def __repr__(self):
        return f"<kestro.Model {self.name}: {len(self.stages) if 'stages' in self.keys() else 0} stages>"
