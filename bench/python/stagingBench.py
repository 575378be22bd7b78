"""Cumulative against independent staging on examples/threeStageExcavation, paired in one run:
each round analyses the model both ways in turn (thread CPU time of kestro.run, report kept), and
the figure is the median of the per-round ratios. Run by hand:
PYTHONPATH=build/python /usr/bin/python3 bench/python/stagingBench.py"""
import pathlib
import statistics
import time

import kestro

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
INDEPENDENT = (EXAMPLES / "threeStageExcavation.toml").read_text()
CUMULATIVE = (EXAMPLES / "threeStageExcavationCumulative.toml").read_text()
ROUNDS, WARM_UP = 301, 20


def cpu_time(text):
    start = time.thread_time()
    kestro.run(text)
    return time.thread_time() - start


for _ in range(WARM_UP):
    cpu_time(INDEPENDENT), cpu_time(CUMULATIVE)
pairs = [(cpu_time(INDEPENDENT), cpu_time(CUMULATIVE)) for _ in range(ROUNDS)]
independent = statistics.median(a for a, _ in pairs)
cumulative = statistics.median(b for _, b in pairs)
ratio = statistics.median(b / a for a, b in pairs)
print(f"independent {independent * 1e3:.3f} ms, cumulative {cumulative * 1e3:.3f} ms per run; "
      f"cumulative / independent {ratio:.3f} (median of {ROUNDS} paired rounds)")
