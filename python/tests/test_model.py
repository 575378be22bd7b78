"""kestro.Model: fields by name and path, units, saving and converting, and bad input."""

import pytest

import kestro
from conftest import EXAMPLES


def tie_back_force(source):
    return kestro.run(source, report=False).problems[1].tie_backs["tendon_kN"].tolist()


def test_a_field_set_by_name_with_units_is_analysed_as_the_same_value_in_its_default_unit():
    model = kestro.Model.load(EXAMPLES / "threeStageExcavation.toml")
    model.stages[1].tie_backs[0].prestress = "200 kN"
    in_kilonewtons = tie_back_force(model)
    model.stages[1].tie_backs[0].prestress = "200000 N"
    assert tie_back_force(model) == in_kilonewtons
    model["stages[2].tieBacks[1].prestress"] = 200.0
    assert model.stages[1].tie_backs[0].prestress == 200.0
    assert tie_back_force(model) == in_kilonewtons
    model.stages[1].tie_backs[0].prestress = 100
    assert tie_back_force(model) != in_kilonewtons


def test_every_stage_is_set_through_a_star():
    model = kestro.Model.load(EXAMPLES / "threeStageExcavation.toml")
    model["stages[*].soil.layers[1].top.phi"] = 29.5
    assert [stage.soil.layers[0].top.phi for stage in model.stages] == [29.5, 29.5, 29.5]


@pytest.mark.parametrize("deck", sorted(EXAMPLES.glob("*.dat")), ids=lambda p: p.name)
def test_a_deck_converted_to_a_model_and_back_gives_the_same_results(deck, tmp_path):
    model = kestro.Model.load(deck)
    model.save(tmp_path / "wall.toml")
    model.save(tmp_path / "wall.dat")
    original = kestro.run(deck, report=False)
    for path in (tmp_path / "wall.toml", tmp_path / "wall.dat"):
        again = kestro.run(path, report=False)
        assert [p.stations.equals(q.stations) for p, q in zip(original.problems, again.problems)] == \
            [True] * len(original.problems)


BAD_FIELDS = [
    # (field path as the model writes it, value, the path the error names, words of its message)
    ("stages[1].wall.increments", "sixty", "stages[1].wall.increments", "integer"),
    ("stages[1].wall.incrementLength", "0.2 kN", "stages[1].wall.incrementLength", "kN"),
    ("stages[2].tieBacks[1].prestress", "150 m", "stages[2].tieBacks[1].prestress", "m"),
]


@pytest.mark.parametrize("field, value, path, words", BAD_FIELDS, ids=[f[0] for f in BAD_FIELDS])
def test_a_bad_field_raises_with_its_path_and_line(field, value, path, words):
    model = kestro.Model.load(EXAMPLES / "threeStageExcavation.toml")
    model[field] = value
    with pytest.raises(kestro.InputError) as raised:
        kestro.run(model)
    assert raised.value.path == path
    assert raised.value.line > 0
    assert value in raised.value.message and words in raised.value.message
    line = model.to_text().splitlines()[raised.value.line - 1]
    assert value in line


def test_a_bad_deck_value_raises_with_record_and_line():
    lines = (EXAMPLES / "freeStandingSheetPile.dat").read_text(encoding="latin-1").splitlines()
    wall_line = 2  # the title, the control record, then the wall record
    values = lines[wall_line].split()
    values[1] = "O.2"
    lines[wall_line] = " ".join(values)
    with pytest.raises(kestro.InputError) as raised:
        kestro.run("\n".join(lines) + "\n")
    assert (raised.value.path, raised.value.line) == ("problem 1, wall record, value 2", wall_line + 1)
    assert raised.value.message == ("input.dat:3: problem 1, wall record, value 2: expected a real number, "
                                    "found 'O.2'")


def test_a_model_that_is_not_toml_raises_with_its_line():
    with pytest.raises(kestro.InputError) as raised:
        kestro.Model("[[stages]]\ntitle = \"A\"\nunits = \n", "broken.toml")
    assert raised.value.line == 3


def test_a_letter_beyond_ascii_between_tokens_raises_with_its_line():
    with pytest.raises(kestro.InputError) as raised:
        kestro.Model("units = \"SI\" \u00a1\n", "stray.toml")
    assert raised.value.line == 1
    assert "not ASCII" in str(raised.value)


def test_a_field_that_does_not_exist_is_refused_by_name():
    model = kestro.Model.load(EXAMPLES / "threeStageExcavation.toml")
    with pytest.raises(AttributeError):
        model.stages[0].wall.no_such_field
    with pytest.raises(KeyError):
        model["stages[9].wall.increments"] = 10
    with pytest.raises(IndexError):
        model.stages[3]
