// The analysis engine as a C++ object: one set of problem records, one run at a time.
#include "kestro/engine.h"

#include <ctime>
#include <ostream>

#include "engine/handOffFile.h"
#include "engine/runSequence.h"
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

RunOutcome Engine::runHandOff(const RunEnvironment& environment) {
    std::string fault;
    const auto files = engine::readHandOffFile(environment.workingDirectory, fault);
    if (!files) {
        if (!fault.empty()) *environment.console << fault << '\n';
        *environment.console << engine::startUpMessage;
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
