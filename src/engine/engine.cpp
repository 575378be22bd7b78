// The analysis engine as a C++ object: one set of problem records, one run at a time, in memory.
#include "kestro/engine.h"

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "engine/runContent.h"
#include "engine/runSequence.h"
#include "input/freeFieldReader.h"
#include "model/problemData.h"

namespace kestro {

// Reads the wall clock and converts it to local calendar time with each platform's reentrant call.
// struct tm counts months from 0 and years from 1900, so both are shifted: tm_mon 0 becomes month
// 1.
LocalDateTime systemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

// One ProblemData is made here, owned for the engine's whole life and reused by every run.
Engine::Engine() : data_(std::make_unique<ProblemData>()) {}
Engine::~Engine() = default;

// Resets the records first, so nothing of an earlier run carries over. Each output goes to the
// caller's stream when one is given; otherwise it goes to a local string stream, whose text is
// returned only when the matching keep flag is set.
RunResult Engine::run(std::string_view inputText, const RunOptions& options) {
    *data_ = ProblemData{};
    RunFiles names;
    names.versionText = options.versionText;
    names.inputPath = options.inputName;
    names.reportPath = options.reportName;
    names.plotPath = options.plotName;
    // Messages name the input by its file name.
    input::FreeFieldReader reader = input::FreeFieldReader::over(
        options.inputNotFound ? std::string_view() : inputText, std::filesystem::path(options.inputName).filename().string());
    // What the caller takes as it is written goes to the caller's streams; the rest is kept here.
    std::ostringstream report;
    std::ostringstream plot;
    std::ostringstream log;
    std::ostringstream console;
    const RunOutputs& outputs = options.outputs;
    // The four text outputs fall back to the local streams. The two scratch files pass through as
    // given and may be null.
    engine::RunStreams streams{reader,
                               outputs.report != nullptr ? *outputs.report : report,
                               outputs.plotFile != nullptr ? *outputs.plotFile : plot,
                               outputs.iterationLog != nullptr ? *outputs.iterationLog : log,
                               outputs.console != nullptr ? *outputs.console : console,
                               outputs.pyCurveScratch,
                               outputs.pressureScratch};
    RunResult result;
    result.outcome = engine::analyse(*data_, names, streams, options);
    RunSummary& summary = data_->runSummary;
    // After analyse, the run content held in the summary moves into the result. The summary is
    // then reset to the outcome alone, so lastRunSummary holds just that outcome.
    engine::moveRunContent(summary, result);
    summary = RunSummary{result.outcome, {}};
    // Always filled, but empty when the caller supplied its own console stream, since the local
    // one was never written.
    result.console = std::move(console).str();
    if (options.keepReport) result.report = std::move(report).str();
    if (options.keepPlotFile) result.plotFile = std::move(plot).str();
    if (options.keepIterationLog) result.iterationLog = std::move(log).str();
    return result;
}

// A reference into the engine's records; the next run overwrites it.
const RunSummary& Engine::lastRunSummary() const { return data_->runSummary; }

}  // namespace kestro
