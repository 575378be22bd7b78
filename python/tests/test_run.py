"""kestro.run against the command line, on every example, from decks, model files and threads."""

import json
import pathlib
import shutil
import subprocess
import sys
import threading

import pytest

import kestro
from conftest import EXAMPLES, FIXED_CLOCK

DECKS = sorted(EXAMPLES.glob("*.dat"))
MODELS = sorted(EXAMPLES.glob("*.toml"))


def command_line_run(program, path, folder):
    subprocess.run([program, "--at", "2001-02-01T13:45:30", "--out-dir", str(folder), "--json", str(path)],
                   check=False, capture_output=True)
    stem = path.stem
    return (folder / f"{stem}.out").read_text(encoding="latin-1"), json.loads((folder / f"{stem}.json").read_text())


@pytest.mark.parametrize("path", DECKS + MODELS, ids=lambda p: p.name)
def test_results_equal_the_command_lines(program, path, tmp_path):
    report, document = command_line_run(program, path, tmp_path)
    run = kestro.run(path, at=FIXED_CLOCK)
    assert run.report == report
    assert json.loads(run.to_json()) == document
    assert [p.title for p in run.problems] == [p["title"] for p in document["problems"]]


def test_stations_carry_the_json_values_under_names_with_units():
    run = kestro.run(EXAMPLES / "threeStageExcavation.dat")
    document = json.loads(run.to_json())
    stage = run.problems[2]
    assert (stage.stage, stage.verdict) == (3, document["problems"][2]["verdict"])
    stations = stage.stations
    assert list(stations.columns) == ["station", "depth_m", "deflection_m", "slope_rad", "moment_kNm_per_m",
                                      "shear_kN_per_m", "soil_reaction_kN_per_m_per_m", "net_force_kN_per_m",
                                      "EI_kNm2_per_m"]
    expected = document["problems"][2]["stations"]
    assert stations["moment_kNm_per_m"].tolist() == [s["moment"] for s in expected]
    assert stations["depth_m"].tolist() == [s["depth"] for s in expected]
    tie_backs = stage.tie_backs
    assert tie_backs["tendon_kN"].tolist() == [a["tendon"] for a in document["problems"][2]["checks"]["anchors"]]
    assert stage.checks == document["problems"][2]["checks"]
    assert run.envelopes == document["envelopes"]
    assert not stage.driving_pressure.empty and not stage.springs.empty


def test_english_columns_are_named_in_english_units():
    stations = kestro.run(EXAMPLES / "cantileverSheetPileInSand.dat").problems[0].stations
    assert list(stations.columns)[1:5] == ["depth_ft", "deflection_in", "slope_rad", "moment_lbin_per_ft"]


def test_threads_analyse_side_by_side_with_the_results_of_one_at_a_time():
    sequential = {path.name: kestro.run(path, at=FIXED_CLOCK).report for path in DECKS}
    parallel = {}

    def analyse(path):
        for _ in range(3):
            parallel[path.name] = kestro.run(path, at=FIXED_CLOCK).report

    threads = [threading.Thread(target=analyse, args=(path,)) for path in DECKS]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert parallel == sequential


def test_deck_text_and_model_text_run_as_their_files():
    deck = (EXAMPLES / "anchoredSheetPileLayered.dat").read_text(encoding="latin-1")
    model = (EXAMPLES / "anchoredSheetPileLayered.toml").read_text(encoding="latin-1")
    from_deck, from_model = kestro.run(deck), kestro.run(model)
    assert from_deck.problems[0].stations.equals(from_model.problems[0].stations)


def test_a_source_of_another_type_is_refused():
    with pytest.raises(TypeError):
        kestro.run(42)


@pytest.mark.parametrize("path", ["/nonexistent/x.dat", "walls.toml", "missing.DAT", "folder/walls"])
def test_a_path_that_does_not_exist_is_not_analysed_as_text(path):
    with pytest.raises(FileNotFoundError) as raised:
        kestro.run(path)
    assert raised.value.filename == path


def test_model_text_nested_without_bound_is_refused_with_its_line():
    with pytest.raises(kestro.InputError) as raised:
        kestro.run("title = \"WALL\"\n[" + ".".join(["a"] * 300_000) + "]\n")
    assert "tables and keys nest deeper than 32 levels" in str(raised.value)
    with pytest.raises(kestro.InputError):
        kestro.Model("title = \"WALL\"\nx = " + "[" * 300_000 + "]" * 300_000 + "\n")


def test_importing_the_package_without_its_extension_says_how_to_build_it(tmp_path):
    package = tmp_path / "kestro"
    source = pathlib.Path(kestro.__file__).parent
    shutil.copytree(source, package, ignore=shutil.ignore_patterns("_kestro*", "__pycache__"))
    result = subprocess.run([sys.executable, "-c", "import kestro"], cwd=tmp_path, capture_output=True, text=True,
                            env={"PYTHONPATH": str(tmp_path), "PYTHONDONTWRITEBYTECODE": "1"})
    assert result.returncode != 0
    assert "has no compiled extension _kestro" in result.stderr and "make python" in result.stderr
    assert "circular import" not in result.stderr


def test_cumulative_staging_carries_each_stage_into_the_next():
    independent = kestro.run(EXAMPLES / "threeStageExcavation.toml")
    cumulative = kestro.run(EXAMPLES / "threeStageExcavation.toml", staging="cumulative")
    same = kestro.run(EXAMPLES / "threeStageExcavationCumulative.toml")
    assert [p.staging for p in independent.problems] == ["independent"] * 3
    assert [p.staging for p in cumulative.problems] == ["cumulative"] * 3
    assert "deflection_gained_m" not in independent.problems[1].stations
    # The stage's gain is the change from the stage before, and the model's field does what the
    # argument does.
    first, second = cumulative.problems[0].stations, cumulative.problems[1].stations
    gained = second["deflection_m"] - first["deflection_m"]
    assert (abs(second["deflection_gained_m"] - gained) < 1e-12).all()
    assert (second["deflection_m"] == same.problems[1].stations["deflection_m"]).all()
    assert independent.problems[0].stations["deflection_m"].equals(first["deflection_m"])
    assert second["deflection_m"].iloc[0] != independent.problems[1].stations["deflection_m"].iloc[0]
    states = set(cumulative.problems[2].springs["state"])
    assert states <= {"loading", "unloading", "ultimate", "none"} and "loading" in states
    data = json.loads(cumulative.to_json())
    assert data["problems"][1]["staging"] == "cumulative"
    assert "staging" not in json.loads(independent.to_json())["problems"][1]
    assert cumulative.to_csv().splitlines()[0].endswith(",deflection_gained_m,spring_state")
    assert "deflection_gained" not in independent.to_csv().splitlines()[0]
    with pytest.raises(ValueError, match="staging"):
        kestro.run(EXAMPLES / "threeStageExcavation.toml", staging="sequential")
