"""Benchmarks of the Python package, run by hand on an idle machine:

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/python/pythonBench.py [SAMPLES]

1. the binding's cost: each example analysed through kestro.run and through the C++ API
   (Engine::run in a loop inside the module), thread CPU time, interleaved in one run;
2. a study of SAMPLES (10 000) Monte Carlo cases of a small example on one thread and on all cores;
3. the same study on a Dask LocalCluster of one worker process and of four.
"""

import os
import pathlib
import sys
import time

import kestro
from kestro import _kestro

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
SAMPLES = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
MODEL = EXAMPLES / "longTermCompanion.toml"
VARY = {"problems[2].soil.layers[1].*.phi": kestro.Truncated(kestro.Normal(26.0, 2.5), 18.0, 34.0),
        "problems[2].soil.layers[1].*.strength": kestro.LogNormal(5.0, 2.0)}
OUTPUTS = ["verdict", "top_deflection", "max_deflection", "max_moment"]


def binding_cost(repeats=100, rounds=11):
    """Median over rounds, each pairing the two ways on the same example back to back."""
    print(f"{'example':34} {'C++ API':>10} {'kestro.run':>11} {'binding':>8}")
    for path in sorted(EXAMPLES.glob("*.dat")):
        text = path.read_bytes()
        _kestro.engine_cpu_seconds(text, repeats)  # warm: caches, the thread's engine, the allocator
        kestro.run(text, name="input.dat")
        pairs = []
        for _ in range(rounds):
            native = _kestro.engine_cpu_seconds(text, repeats)
            start = time.thread_time()
            for _ in range(repeats):
                kestro.run(text, name="input.dat")
            pairs.append((native / repeats, (time.thread_time() - start) / repeats))
        pairs.sort(key=lambda pair: pair[1] / pair[0])
        native, python = pairs[rounds // 2]
        print(f"{path.name:34} {native * 1e3:8.3f} ms {python * 1e3:8.3f} ms {(python / native - 1) * 100:+7.1f} %")


def timed(**arguments):
    start = time.perf_counter()
    table = kestro.study(MODEL, VARY, samples=SAMPLES, seed=1, outputs=OUTPUTS, progress=False, **arguments)
    return time.perf_counter() - start, table


def local_rate():
    cores = os.cpu_count()
    one, reference = timed(workers=1)
    every, table = timed(workers=cores)
    assert table.equals(reference)
    print(f"study of {SAMPLES} cases: one thread {SAMPLES / one:7.0f} cases/s, {cores} threads "
          f"{SAMPLES / every:7.0f} cases/s: {one / every:.2f} x = {one / every / cores:.2f} x cores")
    return reference


def dask_rate(reference):
    from distributed import Client, LocalCluster

    seconds = {}
    for workers in (1, 4):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=":0") \
                as cluster, Client(cluster) as client:
            client.run(lambda: __import__("kestro"))  # the workers import the package before the clock starts
            seconds[workers], table = timed(client=client)
            assert table.equals(reference)
    print(f"study on Dask: 1 worker {seconds[1]:.2f} s, 4 workers {seconds[4]:.2f} s: "
          f"{seconds[1] / seconds[4]:.2f} x")


if __name__ == "__main__":
    print(f"load average before: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    binding_cost()
    reference = local_rate()
    dask_rate(reference)
