"""Benchmarks of the Python package:

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/python/pythonBench.py [--study] [SAMPLES]

1. the binding's cost: each example analysed through kestro.run and through the C++ API
   (Engine::run in a loop inside the module), thread CPU time, interleaved in one run;
2. the study rates: SAMPLES (4 000) Monte Carlo cases of a small example on one thread, on a
   process pool of one and of four processes and on a Dask LocalCluster of one and of four worker
   processes (one thread each), taken in turn round after round, with the cases/s of each worker
   against those of the thread. --study measures only these (make bench runs it).
"""

import logging
import os
import pathlib
import sys
import time

import kestro
from kestro import _kestro, _study

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
ARGUMENTS = [a for a in sys.argv[1:] if a != "--study"]
STUDY_ONLY = "--study" in sys.argv[1:]
SAMPLES = int(ARGUMENTS[0]) if ARGUMENTS else 4_000
ROUNDS = 3
MODEL = EXAMPLES / "longTermCompanion.toml"
VARY = {"problems[2].soil.layers[1].*.phi": kestro.Truncated(kestro.Normal(26.0, 2.5), 18.0, 34.0),
        "problems[2].soil.layers[1].*.strength": kestro.LogNormal(5.0, 2.0)}
OUTPUTS = ["verdict", "top_deflection", "max_deflection", "max_moment"]


def machine():
    return f"load {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores"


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


class Study:
    """The cases of the benchmark's study, run on one thread, an executor or a Dask client; each way
    gives the same table or fails."""

    def __init__(self):
        model = kestro.Model.load(MODEL)
        self.text, self.name = model.to_text(), model.name
        self.fields, cases = _study._cases(VARY, SAMPLES, 1)
        self.cases = [[_study._plain(v) for v in case] for case in cases]
        self.reference = None

    def _check(self, rows):
        table = _study._table(rows, self.fields, self.cases, OUTPUTS)
        if self.reference is None:
            self.reference = table
        elif not table.equals(self.reference):
            raise RuntimeError("a way of running the study gave another table")

    def on_thread(self):
        """Cases per second and per CPU second of one engine on this thread."""
        start, cpu = time.perf_counter(), time.thread_time()
        rows = []
        for a, b in _study._chunks(len(self.cases), SAMPLES // 50):
            rows.extend(_study.run_chunk(self.text, self.name, self.fields, self.cases[a:b], a, OUTPUTS))
        rates = SAMPLES / (time.perf_counter() - start), SAMPLES / (time.thread_time() - cpu), 1.0
        self._check(rows)
        return rates

    def on(self, submit, pids):
        """Cases per second, and per CPU second of the worker processes `pids`, of workers that
        `submit(function, *arguments)` hands the chunks to; and the share of the workers' CPU time
        that their engines took (the threads that ran the chunks)."""
        spans = _study._chunks(len(self.cases), len(pids) * 8)
        start, cpu = time.perf_counter(), cpu_seconds(pids)
        futures = [submit(timed_chunk, self.text, self.name, self.fields, self.cases[a:b], a, OUTPUTS)
                   for a, b in spans]
        results = [future.result() for future in futures]
        rows = [row for chunk, _ in results for row in chunk]
        workers_cpu = cpu_seconds(pids) - cpu
        rates = (SAMPLES / (time.perf_counter() - start), SAMPLES / workers_cpu,
                 sum(seconds for _, seconds in results) / workers_cpu)
        self._check(rows)
        return rates


def timed_chunk(*arguments):
    """run_chunk, with the CPU time its thread took."""
    start = time.thread_time()
    rows = _study.run_chunk(*arguments)
    return rows, time.thread_time() - start


def cpu_seconds(pids):
    """The CPU time (user and system) the processes `pids` have taken so far, from /proc."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in pids:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    return total / ticks


def study_rates():
    """The study on each way, taken in turn round after round so that each meets the same machine;
    the median rates of each, per worker against the thread. On a loaded machine the cases per CPU
    second tell the speed of a worker; the cases per second tell what the machine gave it."""
    import multiprocessing
    from concurrent.futures import ProcessPoolExecutor

    from distributed import Client, LocalCluster

    study = Study()
    warm = study.cases[:20]
    ways = {}  # name -> (submit, worker pids)
    opened = []
    try:
        for workers in (1, 4):
            pool = ProcessPoolExecutor(workers, mp_context=multiprocessing.get_context("spawn"))
            opened.append(pool)
            # Each process of the pool starts, imports the package and runs a few cases.
            for future in [pool.submit(_study.run_chunk, study.text, study.name, study.fields, warm, 0, OUTPUTS)
                           for _ in range(workers)]:
                future.result()
            ways[f"process pool, {workers}"] = (pool.submit, list(pool._processes))
        for workers in (1, 4):
            cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=":0")
            client = Client(cluster)
            opened.extend([cluster, client])
            client.wait_for_workers(workers)
            client.run(_study.run_chunk, study.text, study.name, study.fields, warm, 0, OUTPUTS)
            client.run(_study._pause_profiler)  # as kestro.study does while its cases run
            # pure=False: the same chunk in the next round runs again instead of taking the last result.
            ways[f"Dask LocalCluster, {workers}"] = (lambda f, *a, c=client: c.submit(f, *a, pure=False),
                                                     list(client.run(os.getpid).values()))
        study.on_thread()
        rates = {"thread": []}
        for name in ways:
            rates[name] = []
        for _ in range(ROUNDS):
            rates["thread"].append(study.on_thread())
            for name, (submit, pids) in ways.items():
                rates[name].append(study.on(submit, pids))
    finally:
        # A client whose cluster is closing logs the connections it loses; they are expected here.
        logging.disable(logging.ERROR)
        for resource in reversed(opened):
            resource.shutdown() if hasattr(resource, "shutdown") else resource.close()
    print(f"study of {SAMPLES} cases of {MODEL.name}, median of {ROUNDS} rounds taken in turn ({machine()})")
    print(f"{'way, workers':24} {'cases/s':>9} {'per worker':>11} {'x thread':>9} | {'per CPU s':>10} {'x thread':>9} | "
          f"{'engine share':>12}")
    median = {}
    for name, values in rates.items():
        workers = len(ways[name][1]) if name in ways else 1
        wall = sorted(v[0] for v in values)[len(values) // 2] / workers
        cpu = sorted(v[1] for v in values)[len(values) // 2]  # per CPU second of all workers
        share = sorted(v[2] for v in values)[len(values) // 2]
        median.setdefault("thread", (wall, cpu))
        thread_wall, thread_cpu = median["thread"]
        print(f"{name:24} {wall * workers:9.0f} {wall:11.0f} {wall / thread_wall:9.2f} | {cpu:10.0f} "
              f"{cpu / thread_cpu:9.2f} | {share:12.2f}")
    print("target: one Dask worker >= 0.9 x the thread. Engine share: the CPU time of the threads that ran the\n"
          "cases over that of the worker processes; on a loaded machine it tells the speed of a worker better\n"
          "than the rates, which show what the machine gave each way")


if __name__ == "__main__":
    if not STUDY_ONLY:
        print(f"binding ({machine()})")
        binding_cost()
    study_rates()
