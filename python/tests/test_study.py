"""kestro.study: grids, cases and samples; the same table on one thread, on all cores, on Dask and
from the command line."""

import json
import os
import subprocess
import sys
import time

import pandas as pd
import pytest

import kestro
from conftest import EXAMPLES

MODEL = EXAMPLES / "longTermCompanion.toml"
PHI = "problems[2].soil.layers[1].top.phi"
COHESION = "problems[2].soil.layers[1].top.strength"
RANDOM = {PHI: kestro.Truncated(kestro.Normal(26.0, 2.0), 20.0, 32.0), COHESION: kestro.LogNormal(5.0, 1.5)}


def test_a_grid_runs_every_combination_and_each_row_equals_its_own_run():
    grid = {"problems[1].wall.excavationDepth": [2.5, 3.0], PHI: [24.0, 26.0, 28.0]}
    table = kestro.study(MODEL, grid, workers=2)
    assert len(table) == 6 * 2  # two problems in each case
    assert list(table.columns[:3]) == ["case", "problems[1].wall.excavationDepth", PHI]
    row = table[(table["case"] == 4) & (table["problem"] == 2)].iloc[0]
    assert (row["problems[1].wall.excavationDepth"], row[PHI]) == (3.0, 26.0)
    model = kestro.Model.load(MODEL)
    model["problems[1].wall.excavationDepth"] = 3.0
    model[PHI] = 26.0
    problem = kestro.run(model, report=False).problems[1]
    assert row["max_deflection_m"] == problem.max_deflection
    assert row["max_moment_kNm_per_m"] == problem.max_moment
    # Beside it its magnitude and the signed extremes of each side, one of which it is.
    assert row["abs_max_moment_kNm_per_m"] == abs(problem.max_moment)
    assert row["max_negative_moment_kNm_per_m"] <= 0.0 <= row["max_positive_moment_kNm_per_m"]
    side = "positive" if problem.max_moment > 0 else "negative"
    assert row[f"max_{side}_moment_kNm_per_m"] == problem.max_moment
    assert row[f"max_{side}_moment_depth_m"] == problem.max_moment_depth
    assert row["abs_max_deflection_m"] == abs(problem.max_deflection)
    assert row["verdict"] == problem.verdict
    assert row["min_embedment_factor"] == problem.checks["embedment"]["factorOfSafety"]


def test_cases_run_in_their_order_and_a_case_the_reader_refuses_keeps_its_message():
    cases = [{PHI: 27.0}, {PHI: "27 kN"}, {PHI: 25.0}]
    table = kestro.study(MODEL, cases, outputs=["verdict", "max_deflection"], workers=1)
    assert table["case"].tolist() == [0, 0, 1, 2, 2]
    refused = table[table["case"] == 1].iloc[0]
    assert refused["verdict"].startswith("input error: " + PHI) and "kN" in refused["verdict"]
    assert [c for c in table.columns if c.startswith(("anchor", "utilisation"))] == []


def test_samples_stay_within_a_truncation_and_follow_the_seed():
    table = kestro.study(MODEL, RANDOM, samples=40, seed=7, outputs=["max_deflection"], workers=2)
    phi = table[PHI]
    assert phi.between(20.0, 32.0).all() and phi.nunique() == 40
    assert (table[COHESION] > 0).all()
    again = kestro.study(MODEL, RANDOM, samples=40, seed=7, outputs=["max_deflection"], workers=2)
    assert table.equals(again)
    other = kestro.study(MODEL, RANDOM, samples=40, seed=8, outputs=["max_deflection"], workers=2)
    assert not table[PHI].equals(other[PHI])


def test_one_thread_all_cores_dask_and_the_command_line_give_the_same_table(program, tmp_path):
    distributed = pytest.importorskip("distributed")
    one = kestro.study(MODEL, RANDOM, samples=60, seed=3, workers=1)
    pool = kestro.study(MODEL, RANDOM, samples=60, seed=3)
    assert one.equals(pool)
    with distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True, dashboard_address=":0") \
            as cluster, distributed.Client(cluster) as client:
        on_dask = kestro.study(MODEL, RANDOM, samples=60, seed=3, client=client)
    assert one.equals(on_dask)

    study_file = tmp_path / "reliability.toml"
    study_file.write_text(f"""model = "{MODEL}"
samples = 60
seed = 3

[vary]
"{PHI}" = {{ distribution = "normal", mean = 26.0, sd = 2.0, low = 20.0, high = 32.0 }}
"{COHESION}" = {{ distribution = "lognormal", mean = 5.0, sd = 1.5 }}
""")
    done = subprocess.run([program, "study", str(study_file), "--workers", "2"], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == f"{tmp_path / 'reliability.csv'}: 60 cases, 120 rows, 0 without a solution"
    written = pd.read_csv(tmp_path / "reliability.csv")
    pd.testing.assert_frame_equal(written, one, check_exact=False, rtol=1e-15)


@pytest.fixture
def cluster(tmp_path):
    """The address of a Dask scheduler with two worker processes of one thread each, started as a user
    starts them, on the loopback address; all three are stopped at the end."""
    distributed = pytest.importorskip("distributed")
    address_file = tmp_path / "scheduler.json"
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    started = [subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                 "--port", "0", "--no-dashboard", "--scheduler-file", str(address_file)], **quiet)]
    try:
        deadline = time.monotonic() + 60
        while not address_file.exists() or not address_file.read_text().strip():
            assert started[0].poll() is None and time.monotonic() < deadline, "the scheduler did not start"
            time.sleep(0.1)
        address = json.loads(address_file.read_text())["address"]
        for _ in range(2):
            started.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", address, "--host",
                                             "127.0.0.1", "--nthreads", "1", "--no-dashboard"], **quiet))
        with distributed.Client(address, timeout=60) as client:
            client.wait_for_workers(2, timeout=60)
        yield address
    finally:
        for process in reversed(started):
            process.terminate()
        for process in reversed(started):
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def test_a_scheduler_and_two_worker_processes_give_the_one_thread_table(cluster, program, tmp_path):
    distributed = pytest.importorskip("distributed")
    one = kestro.study(MODEL, RANDOM, samples=40, seed=5, workers=1)
    with distributed.Client(cluster) as client:
        on_cluster = kestro.study(MODEL, RANDOM, samples=40, seed=5, client=client)
        assert len(client.scheduler_info()["workers"]) == 2
        # The workers' profilers, stopped while the cases ran, run again.
        profiling = client.run(lambda dask_worker: dask_worker.periodic_callbacks["profile"].is_running())
        assert list(profiling.values()) == [True, True]
    assert one.equals(on_cluster)

    study_file = tmp_path / "grid.toml"
    study_file.write_text(f'model = "{MODEL}"\n[vary]\n"{PHI}" = [22.0, 25.0, 28.0]\n"{COHESION}" = [3.0, 6.0]\n')
    done = subprocess.run([program, "study", str(study_file), "--scheduler", cluster], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    grid = kestro.study(MODEL, {PHI: [22.0, 25.0, 28.0], COHESION: [3.0, 6.0]}, workers=1)
    pd.testing.assert_frame_equal(pd.read_csv(tmp_path / "grid.csv"), grid, check_exact=False, rtol=1e-15)


def test_analyses_keep_their_memory_in_a_process_told_to_trim_it():
    # Dask starts its workers with MALLOC_TRIM_THRESHOLD_=65536: an engine that gave its memory back
    # after every analysis would fault some tens of pages in again in the next one.
    script = f"""
import resource
import kestro
from kestro import _study
model = kestro.Model.load({str(MODEL)!r})
text, name = model.to_text(), model.name
_study.run_chunk(text, name, [{PHI!r}], [[26.0]] * 20, 0)
before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
_study.run_chunk(text, name, [{PHI!r}], [[26.0]] * 200, 0)
print(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
"""
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          env={**os.environ, "MALLOC_TRIM_THRESHOLD_": "65536"})
    assert done.returncode == 0, done.stderr
    assert int(done.stdout) / 200 < 2.0


def test_a_study_file_with_a_fault_is_refused_with_one_line(tmp_path):
    study_file = tmp_path / "bad.toml"
    study_file.write_text(f'model = "{MODEL}"\n[vary]\n"{PHI}" = {{ distribution = "gamma", mean = 1 }}\n')
    done = subprocess.run([sys.executable, "-m", "kestro", "study", str(study_file)], capture_output=True, text=True)
    assert done.returncode == 2
    assert done.stderr == (f"kestro study: {PHI}: distribution is one of normal, lognormal, uniform, "
                           "not 'gamma'\n")


def test_grid_values_and_distributions_do_not_mix():
    with pytest.raises(ValueError):
        kestro.study(MODEL, {PHI: [25.0, 27.0], COHESION: kestro.Uniform(2.0, 8.0)}, samples=4)
