// Memory of a whole analysis against the number of stations: the peak of the bytes allocated on the
// heap while a run of N increments goes from its first record to its closed files.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "benchRun.h"

namespace {

// Heap bytes in use and their peak, counted while `counting` is set. Each block carries its size
// in front of it so that a release without a size is counted too.
struct HeapCount {
    bool counting = false;
    std::size_t inUse = 0;
    std::size_t peak = 0;
};
HeapCount heap;

constexpr std::size_t blockHeader = alignof(std::max_align_t);

// Kept out of line: the compiler must not see a block of operator new released by std::free.
[[gnu::noinline]] void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + blockHeader));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    if (heap.counting) {
        heap.inUse += size;
        if (heap.inUse > heap.peak) heap.peak = heap.inUse;
    }
    return block + blockHeader;
}

[[gnu::noinline]] void release(void* memory) noexcept {
    if (memory == nullptr) return;
    auto* block = static_cast<unsigned char*>(memory) - blockHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (heap.counting) heap.inUse = size > heap.inUse ? 0 : heap.inUse - size;
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

namespace {

using namespace kestro;

// The free-standing sheet pile of the examples with its 10 m wall cut into N increments: the load
// over the upper half keeps its total, the six user p-y curves keep their depths.
std::string sheetPileInput(int N) {
    const double h = 10.0 / N;
    const auto station = [N](int of40) { return std::to_string(N * of40 / 40); };
    std::string input = "FREE-STANDING SHEET PILE OF " + std::to_string(N) + " INCREMENTS\n"
                        "2 0 1 1 0 0 0 6 1 0 0 0\n" +
                        std::to_string(N) + " " + std::to_string(h) + " 0.5 1.0E-5 5.0 1.0 10.0 100 0 0\n"
                        "0.0 10.0 1\n"
                        "0 0 6 0\n"
                        "SHEET PILE, 1800 CM3 PER METRE\n"
                        "0.0 0.0 630.0 380.0 0.0 0.0 0.0 9.5\n"
                        "0.0 0.0 0.0 3.4E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0\n"
                        "0 0 0.0 0 0\n"
                        "SHEET PILE, 1800 CM3 PER METRE\n"
                        "0 0\n"
                        "2\n"
                        "2 0 0 0.0 0.0 0.0\n"
                        "1 0 " + station(20) + " " + std::to_string(7.5 * 40.0 / N) + " 0.0 0.0\n"
                        "0\n";
    const double resistance[] = {10.0, 70.0, 130.0, 190.0, 250.0, 310.0};
    for (int c = 0; c < 6; ++c) {
        const double p = resistance[c];
        input += station(20 + 4 * c) + " 7 1.0 1.0\n";
        for (const double yp : {-0.5, -0.05, -0.01, 0.0, 0.01, 0.05, 0.5}) {
            const double pp = yp == 0.0 ? 0.0 : (yp < 0.0 ? 1.0 : -1.0) * (yp == -0.01 || yp == 0.01 ? p / 2 : p);
            input += std::to_string(yp) + " " + std::to_string(pp) + "\n";
        }
    }
    return input + "0\n";
}

void wholeAnalysisMemory(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const bench::ScratchFolder folder;
    const RunFiles files = bench::runFilesIn(folder.write("sheetPile.dat", sheetPileInput(N)), folder.path());
    std::size_t peak = 0;
    for (auto _ : state) {
        heap = HeapCount{true, 0, 0};
        {
            Engine engine;
            benchmark::DoNotOptimize(bench::runFiles(engine, files));
        }
        peak = heap.peak;
        heap.counting = false;
    }
    state.counters["peakBytes"] = benchmark::Counter(static_cast<double>(peak));
    state.counters["bytesPerStation"] = benchmark::Counter(static_cast<double>(peak) / (N + 1));
    state.SetComplexityN(N);
}
BENCHMARK(wholeAnalysisMemory)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same analysis in memory (Engine::run on the input text), with the report, plot file and log
// kept as texts in the result (kept = 1) or not asked for (kept = 0).
void inMemoryAnalysisMemory(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const bool kept = state.range(1) != 0;
    const std::string input = sheetPileInput(N);
    std::size_t peak = 0;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        heap = HeapCount{true, 0, 0};
        {
            Engine engine;
            const RunResult result = engine.run(input, {.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; },
                                                        .keepReport = kept,
                                                        .keepPlotFile = kept,
                                                        .keepIterationLog = kept});
            textBytes = result.report.size() + result.plotFile.size() + result.iterationLog.size();
        }
        peak = heap.peak;
        heap.counting = false;
    }
    state.counters["peakBytes"] = benchmark::Counter(static_cast<double>(peak));
    state.counters["bytesPerStation"] = benchmark::Counter(static_cast<double>(peak) / (N + 1));
    state.counters["textBytes"] = benchmark::Counter(static_cast<double>(textBytes));
}
BENCHMARK(inMemoryAnalysisMemory)->ArgsProduct({{100000}, {0, 1}})->ArgNames({"N", "kept"})->Unit(benchmark::kMillisecond);

}  // namespace
