// The printed report of threeStageExcavation: the CPU time of drawing the PDF from the results of
// its analysis (all threads of the process counted).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "design/runDesign.h"
#include "htmlReport.h"
#include "kestro/engine.h"
#include "pdfReport.h"

namespace {

// Reads the example through KESTRO_EXAMPLES_DIR and analyses it once; keepReport keeps the report
// text that the PDF's input is built from.
kestro::RunResult analysedExample() {
    std::ifstream file(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.dat");
    std::stringstream text;
    text << file.rdbuf();
    kestro::Engine engine;
    kestro::RunOptions options;
    options.inputName = "threeStageExcavation.dat";
    options.keepReport = true;
    return engine.run(text.str(), options);
}

// The analysis and the design assessment run once before the loop, so each timed iteration draws
// only the PDF.
void pdfOfThreeStageExcavation(benchmark::State& state) {
    const kestro::RunResult result = analysedExample();
    const kestro::app::RunDocumentsInput input{"threeStageExcavation", result.report, result.results, result.stoppedProblem};
    const auto design = kestro::design::assessRun(result.results);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string failure;
        const std::string pdf = kestro::app::pdfReport(input, design, {}, failure);
        // An empty PDF marks a failure, and SkipWithError reports the text pdfReport left in
        // failure.
        if (pdf.empty()) state.SkipWithError(failure.c_str());
        bytes = pdf.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// MeasureProcessCPUTime counts the CPU time of every thread of the process, not only the benchmark
// thread's.
BENCHMARK(pdfOfThreeStageExcavation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
