// Cost of whole analyses: each example in-process, the share of each step, and the floor of a plain
// formatter writing the same bytes.
#include "analysisBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "benchRun.h"
#include "engine/stepTimes.h"
#include "plainFloor.h"

namespace kestro::bench {
namespace {
namespace fs = std::filesystem;

// One whole analysis of an example on a fresh engine, with the time of each step per run (the
// paired ratio to the plain-formatter floor is kestro_ratio's).
void wholeAnalysis(benchmark::State& state, const fs::path& input) {
    const ScratchFolder folder;
    const PlainFloor floor(floorOutputsOf(input, folder.path()));
    const RunFiles files = runFilesIn(input, folder.path());
    engine::StepTimes times;
    engine::attachStepTimes(&times);
    for (auto _ : state) {
        state.PauseTiming();
        removeRunFiles(files);
        state.ResumeTiming();
        Engine engine;
        benchmark::DoNotOptimize(runFiles(engine, files));
    }
    engine::attachStepTimes(nullptr);
    const double runs = std::max(1, times.runCount);
    const auto perRun = [&](double seconds) { return benchmark::Counter(seconds / runs * 1.0e6); };
    state.counters["read_us"] = perRun(times.reading());
    state.counters["pressure_us"] = perRun(times.pressure);
    state.counters["py_us"] = perRun(times.pyGeneration);
    state.counters["iter_us"] = perRun(times.iteration);
    state.counters["write_us"] = perRun(times.writing);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(floor.byteCount()));
}

// The plain formatter alone: the same bytes, formatted with std::to_chars and written at once.
void plainFloor(benchmark::State& state, const fs::path& input) {
    const ScratchFolder folder;
    const PlainFloor floor(floorOutputsOf(input, folder.path()));
    for (auto _ : state) {
        state.PauseTiming();
        floor.removeFiles();
        state.ResumeTiming();
        benchmark::DoNotOptimize(floor.write());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(floor.byteCount()));
}

}  // namespace

void registerExampleBenchmarks() {
    for (const fs::path& input : exampleInputs()) {
        const std::string name = input.stem().string();
        benchmark::RegisterBenchmark(("analysis/" + name).c_str(), wholeAnalysis, input)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), plainFloor, input)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace kestro::bench
