"""Reliability of a cantilever wall in drained clay: the probability that its top deflects more than
a limit when the friction angle and the cohesion of the clay are uncertain.

    /usr/bin/python3 examples/python/reliability.py [SAMPLES]

Draws SAMPLES (10 000 by default) pairs of friction angle and cohesion, analyses the long-term
problem of examples/longTermCompanion.toml for each on all cores, prints the probability of
exceedance with its standard error, and saves the histogram of the top deflection as
reliability.png beside this script.
"""

import math
import pathlib
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import kestro  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
LIMIT = 0.020  # m: the top deflection the wall may reach
LAYER = "problems[2].soil.layers[1].*"  # the drained clay, at the top and bottom of its layer alike

samples = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
model = kestro.Model.load(HERE.parent / "longTermCompanion.toml")
started = time.perf_counter()
table = kestro.study(
    model,
    vary={
        f"{LAYER}.phi": kestro.Truncated(kestro.Normal(26.0, 2.5), 18.0, 34.0),  # degrees
        f"{LAYER}.strength": kestro.LogNormal(5.0, 2.0),  # cohesion c', kN/m2
    },
    outputs=["verdict", "top_deflection"],
    samples=samples,
    seed=2026,
)
elapsed = time.perf_counter() - started

drained = table[table["problem"] == 2]
top = drained["top_deflection_m"].abs()
unsolved = int((~drained["solved"]).sum())
# A case without a solution counts as exceeding the limit: the wall did not stand.
failures = int((top > LIMIT).sum()) + unsolved
probability = failures / samples
standard_error = math.sqrt(probability * (1 - probability) / samples)
print(f"{samples} samples in {elapsed:.1f} s; {unsolved} without a solution")
print(f"P(top deflection > {LIMIT * 1000:.0f} mm) = {probability:.4f} +/- {standard_error:.4f}")

figure, axes = plt.subplots(figsize=(7, 4))
axes.hist(top[drained["solved"]] * 1000, bins=80, color="#4c72b0")
axes.axvline(LIMIT * 1000, color="#c44e52", linestyle="--", label=f"limit {LIMIT * 1000:.0f} mm")
axes.set_xlabel("top deflection (mm)")
axes.set_ylabel("samples")
axes.set_title(f"Drained cantilever, {samples} samples: P(exceed) = {probability:.3f}")
axes.legend()
figure.tight_layout()
figure.savefig(HERE / "reliability.png", dpi=100)
