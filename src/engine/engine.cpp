// The analysis engine as a C++ object: one set of problem records, one run at a time.
#include "kestro/engine.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>

#include "engine/handOffFile.h"
#include "engine/runPaths.h"
#include "engine/runSequence.h"
#include "input/freeFieldReader.h"
#include "model/problemData.h"

namespace kestro {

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

Engine::Engine() : data_(std::make_unique<ProblemData>()) {}
Engine::~Engine() = default;

RunResult Engine::run(std::string_view inputText, const RunOptions& options) {
    *data_ = ProblemData{};
    RunFiles names;
    names.versionText = options.versionText;
    names.inputPath = options.inputName;
    names.reportPath = options.reportName;
    names.plotPath = options.plotName;
    // Messages name the input by its file name, as a file-based run does.
    input::FreeFieldReader reader(std::string(inputText),
                                  std::filesystem::path(options.inputName).filename().string());
    std::ostringstream report;
    std::ostringstream plot;
    std::ostringstream log;
    std::ostringstream console;
    engine::RunStreams streams{reader, false, report, plot, log, {}};
    const RunEnvironment environment{.workingDirectory = {},
                                     .clock = options.clock ? options.clock : Clock(systemLocalTime),
                                     .console = &console,
                                     .analysis = options.analysis};
    data_->runSummary.outcome = engine::analyse(*data_, names, streams, environment);

    RunResult result;
    result.outcome = data_->runSummary.outcome;
    result.problems = data_->runSummary.problems;
    result.results = data_->runSummary.results;
    result.messages = data_->runSummary.messages;
    result.stoppedProblem = data_->runSummary.stoppedProblem;
    result.console = std::move(console).str();
    if (options.keepReport) result.report = std::move(report).str();
    if (options.keepPlotFile) result.plotFile = std::move(plot).str();
    if (options.keepIterationLog) result.iterationLog = std::move(log).str();
    return result;
}

RunOutcome Engine::runHandOff(const RunEnvironment& environment) {
    std::string fault;
    const auto files = engine::readHandOffFile(environment.workingDirectory, fault);
    if (!files) {
        if (!fault.empty()) *environment.console << fault << '\n';
        *environment.console << engine::startUpMessage;
        data_->runSummary = RunSummary{RunOutcome::startUpFailed, {}};
        return RunOutcome::startUpFailed;
    }
    // The hand-off file is an input of the run as well: no output may overwrite it.
    const std::string clash = engine::checkRunPaths({{"the hand-off file", "NAMES.dat"}},
                                                    {{"the report", files->reportPath},
                                                     {"the plot file", files->plotPath},
                                                     {"the iteration log", files->iterationLogPath},
                                                     {"the scratch p-y file", files->pyScratchPath},
                                                     {"the scratch pressure file", files->pressureScratchPath}},
                                                    environment.workingDirectory);
    if (!clash.empty()) {
        *environment.console << clash << '\n';
        data_->runSummary = RunSummary{RunOutcome::startUpFailed, {}};
        return RunOutcome::startUpFailed;
    }
    return run(*files, environment);
}

RunOutcome Engine::run(const RunFiles& files, const RunEnvironment& environment) {
    // Every run starts from the same records, whatever an earlier run on this object left: a
    // front end that reruns an analysis gets the same numbers (the nonlinear-EI iteration, for
    // one, starts from the deflections it finds).
    *data_ = ProblemData{};
    data_->runSummary.outcome = engine::runAnalysis(*data_, files, environment);
    return data_->runSummary.outcome;
}

const RunSummary& Engine::lastRunSummary() const { return data_->runSummary; }

}  // namespace kestro
