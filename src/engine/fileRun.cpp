// The file-based run: the files of a run, or the hand-off file that names them, around the
// in-memory run.
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "engine/handOffFile.h"
#include "engine/openRunFiles.h"
#include "engine/runContent.h"
#include "engine/runPaths.h"
#include "engine/stepTimes.h"
#include "kestro/engine.h"
#include "model/problemData.h"

namespace kestro {
namespace {

// A scratch file at the path the run names, written anew for every problem that makes its data.
class ScratchFileAt final : public ScratchFile {
public:
    // Only keeps the path; no file is created until start is called.
    explicit ScratchFileAt(std::filesystem::path path) : path_(std::move(path)) {}

    // Truncates on every call, so each problem that makes scratch data replaces the previous
    // problem's file. Returns null when the file cannot be opened.
    std::ostream* start() override {
        file_ = std::ofstream(path_, std::ios::out | std::ios::trunc);
        return file_ ? &file_ : nullptr;
    }
    // The fail flag covers both a failed earlier write and a failed close.
    bool finish() override {
        file_.close();
        return !file_.fail();
    }
    std::string shownName() const override { return path_.string(); }

private:
    std::filesystem::path path_;
    std::ofstream file_;
};

// Passes every character on to `target` and appends it to `copy` as well (nothing when `copy` is null).
class KeptCopyBuffer : public std::streambuf {
public:
    // No put area is ever set, so every character reaches overflow or xsputn at once. This keeps
    // the copy in step with the target, with nothing held back between them.
    KeptCopyBuffer(std::streambuf& target, std::string* copy) : target_(target), copy_(copy) {}

protected:
    int_type overflow(int_type c) override {
        // An end-of-file value only asks for a flush; there is nothing to store, and returning
        // not_eof reports success.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (copy_ != nullptr) copy_->push_back(traits_type::to_char_type(c));
        // The target's result is returned. If the target fails, the stream fails too, even though
        // the copy has already taken the character.
        return target_.sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (copy_ != nullptr) copy_->append(text, static_cast<std::size_t>(count));
        // The whole block goes to the copy before the target reports how much it took.
        return target_.sputn(text, count);
    }
    // Forwarded so that flushing the kept report reaches the output file's own buffer.
    int sync() override { return target_.pubsync(); }

private:
    std::streambuf& target_;
    std::string* copy_;
};

}  // namespace

// Both start-up failures record startUpFailed in the summary, so lastRunSummary reflects them as
// well as the return value.
RunOutcome Engine::runHandOff(const RunEnvironment& environment) {
    std::string fault;
    // fault is set only when NAMES.dat is not a regular file or a path is too long. A missing
    // file, a short file or a blank path leaves it empty, so only the start-up message is shown.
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
    // A non-empty text names the clash, for example the report path pointing at NAMES.dat itself.
    if (!clash.empty()) {
        *environment.console << clash << '\n';
        data_->runSummary = RunSummary{RunOutcome::startUpFailed, {}};
        return RunOutcome::startUpFailed;
    }
    return run(*files, environment);
}

// The clock covers the whole call and adds its time to StepTimes::total.
RunOutcome Engine::run(const RunFiles& files, const RunEnvironment& environment) {
    const engine::StepClock clock(&engine::StepTimes::total);
    std::ostream& console = *environment.console;
    std::string failure;
    // No file is created or changed unless every path check and every open succeeds.
    const auto open = engine::openRunFiles(files, environment.workingDirectory, failure);
    if (!open) {
        console << failure << '\n';
        data_->runSummary = RunSummary{RunOutcome::startUpFailed, {}};
        return RunOutcome::startUpFailed;
    }
    // A caller that shows the report keeps what the run writes to it, without reading the file back.
    KeptCopyBuffer reportCopy(*open->report.stream().rdbuf(), environment.reportText);
    std::ostream keptReport(&reportCopy);
    std::optional<ScratchFileAt> pyCurveScratch;
    std::optional<ScratchFileAt> pressureScratch;
    // A blank scratch path from the hand-off file means no scratch file, and the run is given null
    // for it.
    if (!files.pyScratchPath.empty()) {
        pyCurveScratch.emplace(engine::resolveRunPath(environment.workingDirectory, files.pyScratchPath));
    }
    if (!files.pressureScratchPath.empty()) {
        pressureScratch.emplace(engine::resolveRunPath(environment.workingDirectory, files.pressureScratchPath));
    }
    RunOptions options{.inputName = files.inputPath,
                       .reportName = files.reportPath,
                       .plotName = files.plotPath,
                       .versionText = files.versionText,
                       .clock = environment.clock,
                       .analysis = environment.analysis,
                       .checkOnly = environment.checkOnly,
                       .convertedInput = environment.convertedInput,
                       .inputNotFound = open->inputMissing,
                       .outputs = {.report = environment.reportText ? &keptReport : &open->report.stream(),
                                   .plotFile = &open->plot.stream(),
                                   .iterationLog = &open->iterationLog.stream(),
                                   .console = &console,
                                   .pyCurveScratch = pyCurveScratch ? &*pyCurveScratch : nullptr,
                                   .pressureScratch = pressureScratch ? &*pressureScratch : nullptr}};
    // Input text supplied in RunFiles takes precedence over the file on disk; openRunFiles leaves
    // its own inputText empty in that case.
    const std::string_view inputText = files.inputText ? std::string_view(*files.inputText) : open->inputText;
    // Writes from the in-memory run go to the temporary files opened above, not yet to the final
    // names.
    RunResult result = run(inputText, options);
    RunSummary& summary = data_->runSummary;
    // The inner run left only the outcome in the summary; the result's content moves back in here,
    // so lastRunSummary holds the full content after a file run.
    summary.outcome = result.outcome;
    engine::moveRunContent(result, summary);
    // Pushes everything written through the copy into the report's buffer before the files are
    // closed.
    keptReport.flush();

    // Time spent closing and renaming is counted as writing.
    const engine::StepClock closing(&engine::StepTimes::writing);
    // Returns an empty text when all three files were finished and put in place.
    failure = engine::closeRunFiles(*open);
    if (!failure.empty()) {
        // The old report, plot file and log stay as they were: a cut report must not pass for one.
        console << failure << "; the report, plot file and log of the run were not kept\n";
        summary.writeFailure = failure;
        summary.outcome = RunOutcome::writeFailed;
    }
    // This is the analysis outcome, unless closing the files failed and turned it into
    // writeFailed.
    return summary.outcome;
}

}  // namespace kestro
