"""Parameter studies: a full grid, a list of cases or Monte Carlo samples of any field of a model,
run on a pool of engines on all cores or on a Dask cluster."""

import itertools
import math
import os
import sys
from concurrent.futures import ThreadPoolExecutor
from statistics import NormalDist

import numpy as np
import pandas as pd

from . import _kestro
from ._model import Model

OUTPUTS = ("verdict", "iterations", "top_deflection", "max_deflection", "max_moment", "anchor_forces", "embedment_factor",
           "utilisation")


class Normal:
    """Normal distribution of mean ``mean`` and standard deviation ``sd``."""

    def __init__(self, mean, sd):
        if not sd > 0:
            raise ValueError("a normal distribution needs sd > 0")
        self._dist = NormalDist(mean, sd)

    def cdf(self, x):
        return self._dist.cdf(x)

    def ppf(self, u):
        return self._dist.inv_cdf(u)


class LogNormal:
    """Lognormal distribution given by the mean ``mean`` and standard deviation ``sd`` of the
    variable itself (not of its logarithm)."""

    def __init__(self, mean, sd):
        if not (mean > 0 and sd > 0):
            raise ValueError("a lognormal distribution needs mean > 0 and sd > 0")
        variance = math.log1p((sd / mean) ** 2)
        self._log = NormalDist(math.log(mean) - variance / 2, math.sqrt(variance))

    def cdf(self, x):
        return self._log.cdf(math.log(x)) if x > 0 else 0.0

    def ppf(self, u):
        return math.exp(self._log.inv_cdf(u))


class Uniform:
    """Uniform distribution between ``low`` and ``high``."""

    def __init__(self, low, high):
        if not high > low:
            raise ValueError("a uniform distribution needs high > low")
        self.low, self.high = low, high

    def cdf(self, x):
        return min(1.0, max(0.0, (x - self.low) / (self.high - self.low)))

    def ppf(self, u):
        return self.low + u * (self.high - self.low)


class Truncated:
    """``dist`` cut to [``low``, ``high``] (either may be None): samples outside never occur."""

    def __init__(self, dist, low=None, high=None):
        self.dist = dist
        self._lower = dist.cdf(low) if low is not None else 0.0
        self._upper = dist.cdf(high) if high is not None else 1.0
        if not self._upper > self._lower:
            raise ValueError("the truncation leaves no probability")

    def cdf(self, x):
        return min(1.0, max(0.0, (self.dist.cdf(x) - self._lower) / (self._upper - self._lower)))

    def ppf(self, u):
        return self.dist.ppf(self._lower + u * (self._upper - self._lower))


def _is_distribution(value):
    return hasattr(value, "ppf") and hasattr(value, "cdf")


def _cases(vary, samples, seed):
    """The fields and the values of every case, all drawn here, before any case runs, so that the
    table does not depend on how the cases are shared out."""
    if isinstance(vary, (list, tuple)):
        fields = list(dict.fromkeys(key for case in vary for key in case))
        missing = [i for i, case in enumerate(vary) if set(case) != set(fields)]
        if missing:
            raise ValueError(f"every case sets the same fields; case {missing[0]} does not")
        return fields, [[case[f] for f in fields] for case in vary]
    if not isinstance(vary, dict) or not vary:
        raise ValueError("vary takes a dict of fields (a list of values each, or a distribution each) or a "
                         "list of cases")
    fields = list(vary)
    random = [_is_distribution(v) for v in vary.values()]
    if all(random):
        if not samples or samples < 1:
            raise ValueError("Monte Carlo sampling needs samples >= 1")
        generator = np.random.default_rng(seed)
        uniforms = generator.random((samples, len(fields)))
        # A draw of exactly 0 has no finite inverse; it takes the smallest positive double instead.
        uniforms[uniforms == 0.0] = np.nextafter(0.0, 1.0)
        columns = [[vary[f].ppf(float(u)) for u in uniforms[:, j]] for j, f in enumerate(fields)]
        return fields, [list(row) for row in zip(*columns)]
    if any(random):
        raise ValueError("vary gives either values for a grid or distributions for sampling, not both")
    if samples is not None:
        raise ValueError("samples applies to distributions only")
    return fields, [list(values) for values in itertools.product(*(list(v) for v in vary.values()))]


def _plain(value):
    if isinstance(value, (np.floating, float)):
        return float(value)
    if isinstance(value, (np.integer, int)) and not isinstance(value, bool):
        return int(value)
    return str(value)


def run_chunk(model_text, name, fields, values, first, chosen=OUTPUTS):
    """Runs cases ``first`` ... of a study on this process's engines: one row per problem of each
    case. Dask workers call it; it needs only the package installed where it runs."""
    return _kestro.run_cases(model_text, name, fields, values, first, "utilisation" in chosen,
                             "embedment_factor" in chosen)


_PROFILER_CALLBACKS = ("profile", "profile-cycle")


def _pause_profiler(dask_worker):
    """Stops the statistical profiler of a Dask worker while a study runs on it: sampling the
    stacks of its threads a hundred times a second took the worker 1.7 ms of CPU time per case
    of a small model, against 1.0 ms without it. Returns the callbacks it stopped, which
    _resume_profiler starts again."""
    stopped = [name for name in _PROFILER_CALLBACKS
               if name in dask_worker.periodic_callbacks and dask_worker.periodic_callbacks[name].is_running()]
    for name in stopped:
        dask_worker.periodic_callbacks[name].stop()
    return stopped


def _resume_profiler(stopped, dask_worker):
    for name in stopped.get(dask_worker.address, ()):
        dask_worker.periodic_callbacks[name].start()


class _Progress:
    def __init__(self, total, show):
        self.total, self.done, self.show = total, 0, show

    def advance(self, count):
        self.done += count
        if self.show:
            width = 30
            filled = width * self.done // max(self.total, 1)
            sys.stderr.write(f"\rstudy: [{'#' * filled}{' ' * (width - filled)}] {self.done}/{self.total} cases")
            if self.done >= self.total:
                sys.stderr.write("\n")
            sys.stderr.flush()


def _chunks(count, parts):
    size = max(1, math.ceil(count / parts))
    return [(start, min(count, start + size)) for start in range(0, count, size)]


def study(model, vary, outputs=None, samples=None, seed=None, client=None, workers=None, progress=None):
    """Runs ``model`` (a ``kestro.Model``, or a path of a model file or deck) for every case of
    ``vary``:

    - a dict of field paths to lists of values: the full grid of them;
    - a list of dicts, each a case setting the same fields;
    - a dict of field paths to distributions (``Normal``, ``LogNormal``, ``Uniform``,
      ``Truncated``): ``samples`` cases drawn with the generator seeded by ``seed``.

    Field paths are written as the model's messages write them, arrays counted from 1
    (``stages[1].soil.layers[2].top.phi``; ``stages[*]`` sets every stage, ``layers[1].*.phi`` the
    top and bottom of the layer alike). Values are numbers in
    the field's default unit, or texts "number unit".

    Returns a DataFrame with one row per case and problem (stage): the case number, the input
    values, the problem and stage numbers and the ``outputs`` chosen from "verdict", "iterations",
    "top_deflection" (of station 0), "max_deflection" and "max_moment", "anchor_forces" (force of one
    anchor along its tendon, tension positive), "embedment_factor" (by limit equilibrium) and
    "utilisation" (largest |M| / M_Rd); all by default. "max_deflection" and "max_moment" give the
    value of largest magnitude with its sign and depth (``max_moment_kNm_per_m``,
    ``max_moment_depth_m``), its magnitude (``abs_max_moment_kNm_per_m``, which a plot over a
    parameter shows without a jump where the governing moment changes side) and the signed
    extremes of each side with their depths (``max_positive_moment_...``,
    ``max_negative_moment_...``; 0 where the wall has no value of that sign).

    Signs: deflection is positive towards the excavation; a positive moment puts the face on the
    retained side in tension; forces and moments are per the width the column names (``per_m``,
    ``per_ft`` of wall or ``per_pile``). A case whose input the model reader refuses gets its message as verdict.

    Cases run on a pool of ``workers`` engines in threads (all cores by default) or, given a
    ``dask.distributed.Client``, on its cluster. The table is the same, bit for bit, however the
    cases run. ``progress`` shows a progress bar on standard error (by default on a terminal)."""
    if not isinstance(model, Model):
        model = Model.load(model)
    model.check()
    text, name = model.to_text(), model.name
    chosen = OUTPUTS if outputs is None else tuple(outputs)
    unknown = [o for o in chosen if o not in OUTPUTS]
    if unknown:
        raise ValueError(f"unknown outputs {unknown}; choose from {list(OUTPUTS)}")
    fields, cases = _cases(vary, samples, seed)
    cases = [[_plain(v) for v in case] for case in cases]
    bar = _Progress(len(cases), sys.stderr.isatty() if progress is None else progress)

    rows = []
    if client is not None:
        from distributed import as_completed

        workers_count = max(1, len(client.scheduler_info().get("workers", {})))
        spans = _chunks(len(cases), workers_count * 8)
        stopped = client.run(_pause_profiler)
        try:
            futures = client.map(run_chunk, [text] * len(spans), [name] * len(spans), [fields] * len(spans),
                                 [cases[a:b] for a, b in spans], [a for a, _ in spans], [chosen] * len(spans),
                                 pure=False)
            order = {future.key: index for index, future in enumerate(futures)}
            results = {}
            for future in as_completed(futures):
                index = order[future.key]
                results[index] = future.result()
                bar.advance(spans[index][1] - spans[index][0])
        finally:
            client.run(_resume_profiler, stopped)
        for index in range(len(spans)):
            rows.extend(results[index])
    else:
        workers = workers or os.cpu_count() or 1
        spans = _chunks(len(cases), workers * 8 if workers > 1 else max(1, len(cases) // 50))
        if workers == 1:
            for a, b in spans:
                rows.extend(run_chunk(text, name, fields, cases[a:b], a, chosen))
                bar.advance(b - a)
        else:
            with ThreadPoolExecutor(max_workers=workers) as pool:
                futures = [pool.submit(run_chunk, text, name, fields, cases[a:b], a, chosen) for a, b in spans]
                for (a, b), future in zip(spans, futures):
                    rows.extend(future.result())
                    bar.advance(b - a)
    return _table(rows, fields, cases, chosen)


def _table(rows, fields, cases, chosen):
    table = pd.DataFrame(rows)
    for j, field in reversed(list(enumerate(fields))):
        table.insert(1, field, [cases[c][j] for c in table["case"]])
    keep = ["case", *fields, "problem", "stage"]
    prefixes = {"verdict": ("verdict", "solved"), "iterations": ("iterations",),
                "top_deflection": ("top_deflection",),
                "max_deflection": ("max_deflection", "abs_max_deflection", "max_positive_deflection",
                                   "max_negative_deflection"),
                "max_moment": ("max_moment", "abs_max_moment", "max_positive_moment", "max_negative_moment"),
                "anchor_forces": ("anchor",), "embedment_factor": ("min_embedment_factor",),
                "utilisation": ("utilisation",)}
    for output in chosen:
        keep.extend(c for c in table.columns if c not in keep and c.startswith(prefixes[output]))
    return table[[c for c in keep if c in table.columns]]
