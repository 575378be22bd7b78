// One analysis of one input file by the kestro program, and the batch that runs many at once.
#include "analysisJob.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "commandLine.h"
#include "input/deckRecords.h"
#include "input/inputError.h"
#include "input/modelFile.h"
#include "modelFiles.h"
#include "engine/outputFile.h"
#include "engine/runPaths.h"

namespace kestro::app {
namespace fs = std::filesystem;

namespace {

// Asks the platform's isatty whether the C stream is attached to a terminal. The batch uses the
// answer to decide whether it may draw a progress line that overwrites itself.
bool isTerminal(FILE* stream) {
#if defined(_WIN32)
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) != 0;
#endif
}

// Formats a figure with at most four significant digits in printf %g style, so 12345.6 becomes
// "1.235e+04" and 0.5 stays "0.5". Thirty-two bytes hold any double in this format.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// Lower-cases the extension byte by byte and compares it with `extension`, which must be given in
// lower case with its dot. So "WALL.DAT" matches ".dat". The cast to unsigned char keeps tolower
// defined for bytes above 127.
bool hasExtension(const fs::path& path, const char* extension) {
    std::string text = path.extension().string();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == extension;
}

// The documents with the date of the run in the printed report's title block, where the model gives none.
DocumentOptions printedOn(DocumentOptions documents, const LocalDateTime& now) {
    // The options come in by value, so only the returned copy carries runDate. The date is written
    // zero-padded as year-month-day.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    documents.printed.runDate = date;
    return documents;
}

}  // namespace

// The checks run in a fixed order: input file, output folder, path clashes, then model conversion.
// Any of them failing returns exitStopped before an engine is built, so a refused job writes no
// file. The error_code overloads make filesystem failures answer false instead of throwing.
JobResult runAnalysisJob(const fs::path& input, const fs::path& outputDirectory, const Clock& clock,
                         std::ostream& console, const DocumentOptions& documents, const AnalysisOptions& analysis,
                         const std::string& versionText) {
    JobResult result;
    std::error_code failure;
    // On a filesystem failure is_regular_file answers false. The following exists call only
    // chooses between the two wordings of the message.
    if (!fs::is_regular_file(input, failure)) {
        console << "kestro: cannot read the input file '" << input.string() << "': "
                << (fs::exists(input, failure) ? "not a regular file" : "no such file") << '\n';
        result.exitStatus = exitStopped;
        result.summary.outcome = RunOutcome::startUpFailed;
        return result;
    }
    // An input with no folder part, such as "wall.dat", gives an empty directory. That skips the
    // folder check, and the joins below then yield bare names in the current folder.
    const fs::path directory = outputDirectory.empty() ? input.parent_path() : outputDirectory;
    if (!directory.empty() && !fs::is_directory(directory, failure)) {
        console << "kestro: the output folder '" << directory.string() << "' does not exist\n";
        result.exitStatus = exitStopped;
        result.summary.outcome = RunOutcome::startUpFailed;
        return result;
    }
    // Every output is named from the input's stem: "site/wall.dat" gives wall.out, wall.plt and
    // wall.log in the chosen folder.
    const std::string stem = input.stem().string();
    RunFiles files;
    files.versionText = versionText;
    files.inputPath = input.string();
    files.reportPath = (directory / (stem + ".out")).string();
    files.plotPath = (directory / (stem + ".plt")).string();
    files.iterationLogPath = (directory / (stem + ".log")).string();
    // The documents are outputs of the run too: none of them may overwrite the input or another.
    std::vector<engine::RunPath> outputs{{"the report", files.reportPath},
                                         {"the plot file", files.plotPath},
                                         {"the iteration log", files.iterationLogPath}};
    // The optional documents join the clash check only when asked for. The SVG diagrams are not
    // listed among the paths checked.
    if (documents.csv) {
        outputs.push_back({"the CSV results", (directory / (stem + ".csv")).string()});
        outputs.push_back({"the CSV envelopes", (directory / (stem + "-envelopes.csv")).string()});
    }
    if (documents.json) outputs.push_back({"the JSON results", (directory / (stem + ".json")).string()});
    if (documents.html) outputs.push_back({"the results page", (directory / (stem + ".html")).string()});
    if (documents.pdf) outputs.push_back({"the printable report", (directory / (stem + ".pdf")).string()});
    // A non-empty answer is the message printed as it stands. An empty answer lets the run go
    // ahead.
    const std::string clash = engine::checkRunPaths({{"the input data file", files.inputPath}}, outputs, {});
    if (!clash.empty()) {
        console << "kestro: " << clash << '\n';
        result.exitStatus = exitStopped;
        result.summary.outcome = RunOutcome::startUpFailed;
        return result;
    }
    std::vector<GivenCapacities> capacities;
    // Conversion messages go straight to this job's console. A failed conversion ends as stopped
    // rather than startUpFailed, since the input was read.
    if (isModelFile(input)) {
        // A model file is analysed as the deck it converts to, read from memory: the report header
        // names the model file; its capacities, which the deck cannot hold, go beside it.
        files.inputText = deckOfModelFile(input, console, capacities);
        if (!files.inputText) {
            result.exitStatus = exitStopped;
            result.summary.outcome = RunOutcome::stopped;
            return result;
        }
    }
    Engine engine;
    // On failure current_path with an error_code yields an empty path instead of throwing.
    RunEnvironment environment{fs::current_path(failure), clock, &console};
    environment.convertedInput = files.inputText.has_value();
    environment.analysis = analysis;
    // The converted model's capacities replace those in the analysis options. For a deck, the
    // options' own capacities pass through unchanged.
    if (files.inputText) environment.analysis.capacities = std::move(capacities);
    // The page shows the report as the run writes it: it is kept, not read back.
    std::string reportText;
    // The report is captured only for the page, the diagrams or the printed report. With none of
    // these asked for, reportText stays empty when documents are written.
    if (documents.html || documents.svg || documents.pdf) environment.reportText = &reportText;
    result.exitStatus = exitStatusOf(engine.run(files, environment));
    result.summary = engine.lastRunSummary();
    const RunOutcome outcome = result.summary.outcome;
    // Documents are written only after runs that leave results to show. They are skipped after a
    // consistency stop, a work-array failure, a start-up failure or a failed write. A document
    // that cannot be written turns even a solved run into exitStopped. printedOn calls the clock
    // again, so --at also fixes the printed date.
    if (documents.any() && outcome != RunOutcome::processStop && outcome != RunOutcome::workArrayFailure &&
        outcome != RunOutcome::startUpFailed && outcome != RunOutcome::writeFailed &&
        !writeAnalysisDocuments(reportText, directory, stem, result.summary, printedOn(documents, clock()), console)) {
        result.exitStatus = exitStopped;
    }
    return result;
}

// Always writes exactly one line about the file on `out`. It returns only exitStopped or
// exitSolved, so a problem without solution still passes a check.
int runCheckJob(const fs::path& input, std::ostream& out, std::ostream& console) {
    std::error_code failure;
    if (!fs::is_regular_file(input, failure)) {
        console << "kestro: cannot read the input file '" << input.string() << "': "
                << (fs::exists(input, failure) ? "not a regular file" : "no such file") << '\n';
        out << input::withControlBytesEscaped(input.string()) << ": not checked\n";
        return exitStopped;
    }
    // A check reads and checks in memory: it writes no file, and its report, whose header would
    // show the time, is not kept.
    RunOptions options{.inputName = input.string(),
                       .versionText = KESTRO_VERSION,
                       .clock = [] { return LocalDateTime{}; },
                       .checkOnly = true};
    // The engine's console text is collected here first so that the soil progress lines can be
    // dropped before anything reaches the console.
    std::ostringstream messages;
    std::string text;
    std::string unreadable;
    if (isModelFile(input)) {
        std::vector<GivenCapacities> capacities;
        std::optional<std::string> deck = deckOfModelFile(input, messages, capacities);
        // When conversion fails, its collected messages are shown whole and unfiltered.
        if (!deck) {
            console << messages.str();
            out << input::withControlBytesEscaped(input.string()) << ": error, no warning\n";
            return exitStopped;
        }
        text = std::move(*deck);
        options.convertedInput = true;
        options.analysis.capacities = std::move(capacities);
    } else if (!engine::readWholeFile(input, input.string(), text, unreadable)) {
        console << unreadable << '\n';
        out << input::withControlBytesEscaped(input.string()) << ": error, no warning\n";
        return exitStopped;
    }
    options.outputs.console = &messages;
    const RunResult run = Engine().run(text, options);
    const RunOutcome outcome = run.outcome;
    // The soil subsystem's progress lines say nothing about the input.
    std::string shown;
    // Only empty lines and that exact progress line are dropped; a line with other spacing is
    // shown.
    std::istringstream lines(messages.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line == " READ SOIL DATA....") continue;
        shown += line + '\n';
    }
    console << shown;
    // Warnings are counted from the run's message list, not from the text lines, so the filtering
    // above cannot change the count.
    const auto warnings = static_cast<std::size_t>(std::count_if(
        run.messages.begin(), run.messages.end(), [](const RunMessage& m) { return m.kind == RunMessage::Kind::warning; }));
    // noSolution counts as no error, since the input was read and checked. Every other outcome
    // apart from solved is an error, so a solved file with two warnings prints "no error, 2
    // warnings".
    const bool failed = outcome != RunOutcome::solved && outcome != RunOutcome::noSolution;
    const std::string warningText =
        warnings == 0 ? "no warning" : std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    out << input::withControlBytesEscaped(input.string()) << ": " << (failed ? "error, " : "no error, ") << warningText << '\n';
    return failed ? exitStopped : exitSolved;
}

// The outcome words come first, then each problem's verdict and figures. A failed write returns
// early with the reason instead.
std::string summaryLine(const std::string& name, const JobResult& result) {
    std::string line = name + ": ";
    switch (result.summary.outcome) {
        case RunOutcome::solved: line += "solved"; break;
        case RunOutcome::noSolution: line += "a problem without solution"; break;
        case RunOutcome::stopped: line += "stopped"; break;
        case RunOutcome::startUpFailed: line += "not analysed"; break;
        case RunOutcome::processStop: line += "stopped by a consistency check"; break;
        case RunOutcome::workArrayFailure: line += "out of memory"; break;
        case RunOutcome::writeFailed:
            // The figures of a run whose files were not kept are nowhere to be checked: leave them out.
            return line + "not written (" + result.summary.writeFailure + ")";
    }
    for (const ProblemSummary& problem : result.summary.problems) {
        // A unitFlag of 2 is read as SI, giving metres and kN-m. Any other value, 0 included, is
        // read as English, giving inches and lb-in.
        const bool english = problem.unitFlag != 2;
        line += "; problem " + std::to_string(problem.problemNumber) + ": " + problem.verdict + ", " +
                std::to_string(problem.iterations) + " iterations";
        // An unsolved problem shows only its verdict and iteration count.
        if (problem.solved) {
            line += ", max deflection " + number(problem.maxDeflection) + (english ? " in" : " m") +
                    ", max moment " + number(problem.maxMoment) + (english ? " lb-in" : " kN-m");
        }
    }
    return line;
}

// Each problem is paired with the results entry of the same index. A positive stage number renames
// it "stage N", and a long-term entry overrides both names.
std::string resultsSummary(const JobResult& result) {
    std::string text;
    for (std::size_t i = 0; i < result.summary.problems.size(); ++i) {
        const ProblemSummary& problem = result.summary.problems[i];
        const bool english = problem.unitFlag != 2;
        // Depths as the engineer reads them: feet in the English system, metres in SI.
        const auto depth = [english](double internal) {
            // English depths are held in inches internally and shown in feet, so 150 becomes
            // "150/12 = 12.5 ft". SI depths are already in metres.
            return english ? number(internal / 12.0) + " ft" : number(internal) + " m";
        };
        // The results list may be shorter than the problem list. A problem without an entry keeps
        // its problem number and lists no tie-backs.
        const ProblemResults* results = i < result.summary.results.size() ? &result.summary.results[i] : nullptr;
        std::string name = "problem " + std::to_string(problem.problemNumber);
        if (results != nullptr && results->stageNumber > 0) name = "stage " + std::to_string(results->stageNumber);
        if (results != nullptr && results->longTerm) name = "long-term problem";
        text += "  " + name + ": " + problem.verdict + ", " + std::to_string(problem.iterations) + " iterations\n";
        if (!problem.solved) continue;
        text += "    largest deflection " + number(problem.maxDeflection) + (english ? " in" : " m") + " at " +
                depth(problem.maxDeflectionDepth) + "\n";
        text += "    largest moment     " + number(problem.maxMoment) + (english ? " lb-in" : " kN-m") + " at " +
                depth(problem.maxMomentDepth) + "\n";
        if (results == nullptr) continue;
        // The results hold the anchor force with tension negative; an engineer reads tension.
        for (const TieBackOutcome& tieBack : results->tieBacks) {
            text += "    tie-back " + std::to_string(tieBack.number) + " at " + depth(tieBack.depth) + " (station " +
                    std::to_string(tieBack.station) + "): " + number(std::fabs(tieBack.anchorForce)) +
                    (english ? " lb " : " kN ") + (tieBack.anchorForce <= 0.0 ? "tension" : "compression") +
                    " per anchor\n";
        }
    }
    return text;
}

// A folder is listed one level deep, keeping regular files whose extension is ".dat" in any case,
// sorted by path for a stable order. A folder that cannot be listed counts as holding none. A
// plain argument passes through unchecked; runAnalysisJob reports it if it is missing.
std::optional<std::vector<fs::path>> expandInputs(const std::vector<std::string>& inputs,
                                                  const std::string& outputDirectory, std::string& error) {
    std::vector<fs::path> files;
    for (const std::string& input : inputs) {
        std::error_code failure;
        if (fs::is_directory(input, failure)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(input, failure)) {
                if (entry.is_regular_file(failure) && hasExtension(entry.path(), ".dat")) found.push_back(entry.path());
            }
            if (found.empty()) {
                error = "the folder '" + input + "' holds no .dat file";
                return std::nullopt;
            }
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.emplace_back(input);
        }
    }
    // Two inputs must not write the same report.
    std::map<fs::path, fs::path> reports;
    for (const fs::path& file : files) {
        const fs::path directory = outputDirectory.empty() ? file.parent_path() : fs::path(outputDirectory);
        std::error_code failure;
        const fs::path report = fs::weakly_canonical(directory / (file.stem().string() + ".out"), failure);
        auto [at, inserted] = reports.emplace(report, file);
        if (!inserted) {
            error = "'" + at->second.string() + "' and '" + file.string() + "' would write the same files";
            return std::nullopt;
        }
    }
    return files;
}

// The order of the tests sets precedence: help, version, convert, references, the html page,
// --names, check, then analysis. The clock is built before the analyses, so --at reaches both
// --names and the analyses.
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err) {
    if (command.help) {
        out << usageText;
        return exitSolved;
    }
    if (command.version) {
        out << "kestro " << KESTRO_VERSION << '\n';
        return exitSolved;
    }
    Clock clock = systemLocalTime;
    if (command.fixedTime) {
        const LocalDateTime fixed = *command.fixedTime;
        clock = [fixed] { return fixed; };
    }
    if (command.convert) return runConversion(command.convertInput, command.convertOutput, err);
    if (command.inputReference) {
        out << input::inputReference();
        return exitSolved;
    }
    if (command.modelReference || command.modelSchema) {
        out << (command.modelReference ? input::modelReference() : input::modelJsonSchema());
        return exitSolved;
    }
    if (command.htmlFromFiles) {
        // The page is named after the plot file's stem and placed beside it. It is checked against
        // both input files so that neither is overwritten.
        const fs::path plot(command.plotFile);
        const DocumentOptions page{.html = true};
        const std::string clash = engine::checkRunPaths(
            {{"the plot file", command.plotFile}, {"the report", command.reportFile}},
            {{"the results page", (plot.parent_path() / (plot.stem().string() + ".html")).string()}}, {});
        if (!clash.empty()) {
            err << "kestro: " << clash << '\n';
            return exitStopped;
        }
        return writeRunDocuments(plot, command.reportFile, plot.parent_path(), plot.stem().string(), page, err)
                   ? exitSolved
                   : exitStopped;
    }
    // runHandOff is given the current folder and no input list. parseCommandLine keeps
    // command.inputs empty whenever --names is set.
    if (command.names) {
        std::error_code failure;
        Engine engine;
        return exitStatusOf(
            engine.runHandOff(RunEnvironment{.workingDirectory = fs::current_path(failure), .clock = clock,
                                             .console = &err, .analysis = command.analysis}));
    }
    // Unlike expandInputs, a folder here also contributes its model files, and an empty folder is
    // no error. worst keeps the largest status, so files checking 0 and 2 return 2. A missing
    // input reaches runCheckJob, which reports it as not checked.
    if (command.check) {
        // A check writes nothing, so inputs that would write the same files may stand side by side;
        // a folder stands for its decks and model files.
        int worst = exitSolved;
        for (const std::string& input : command.inputs) {
            std::error_code failure;
            std::vector<fs::path> found;
            if (fs::is_directory(input, failure)) {
                for (const auto& entry : fs::directory_iterator(input, failure)) {
                    if (entry.is_regular_file(failure) &&
                        (hasExtension(entry.path(), ".dat") || isModelFile(entry.path()))) {
                        found.push_back(entry.path());
                    }
                }
                std::sort(found.begin(), found.end());
            } else {
                found.emplace_back(input);
            }
            for (const fs::path& file : found) worst = std::max(worst, runCheckJob(file, out, err));
        }
        return worst;
    }
    std::string error;
    // A refused input list is a usage error, not a failed run.
    const auto files = expandInputs(command.inputs, command.outputDirectory, error);
    if (!files) {
        err << "kestro: " << error << '\n';
        return exitUsage;
    }

    std::error_code failure;
    // Only a single argument that names a file takes this path. A folder holding one .dat file
    // goes through the batch, which with a count of 1 starts no thread and shows no progress.
    const bool single = files->size() == 1 && !fs::is_directory(command.inputs.front(), failure);
    // These values fill DocumentOptions by position, so they must follow its member order: html,
    // svg, csv, json, pdf.
    DocumentOptions documents{command.html, command.svg, command.csv, command.json, command.pdf};
    documents.printed.appendix = command.pdfAppendix;
    if (single) {
        // The same verdict line as a batch prints.
        const JobResult result = runAnalysisJob(files->front(), command.outputDirectory, clock, err, documents,
                                                command.analysis);
        out << summaryLine(input::withControlBytesEscaped(files->front().string()), result) << '\n';
        if (command.summary) out << resultsSummary(result);
        return result.exitStatus;
    }

    // A batch: each file on an engine of its own; the summary lines come out in input order.
    const std::size_t count = files->size();
    // hardware_concurrency may answer 0, and the max keeps at least one worker. With 3 files, 8
    // cores and no -j there are 3 workers.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(count, command.jobs > 0 ? static_cast<std::size_t>(command.jobs) : cores);
    // results holds one slot per file. next hands out file indices. The mutex guards results,
    // printed, finished, worst and both output streams.
    std::vector<std::optional<JobResult>> results(count);
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    std::size_t printed = 0;
    std::size_t finished = 0;
    // The progress line is drawn only when err is the real std::cerr on a terminal. Captured or
    // redirected output therefore never carries escape codes.
    const bool progress = count > 1 && &err == &std::cerr && isTerminal(stderr);
    int worst = exitSolved;
    auto work = [&] {
        // Each next++ claims one index atomically, and a worker stops once its claim reaches
        // count. Each job writes its console text to its own string stream, so parallel runs
        // cannot interleave their text.
        for (std::size_t i = next++; i < count; i = next++) {
            std::ostringstream console;
            JobResult result = runAnalysisJob((*files)[i], command.outputDirectory, clock, console, documents,
                                              command.analysis);
            result.console = console.str();
            const std::lock_guard<std::mutex> lock(printing);
            results[i] = std::move(result);
            ++finished;
            // A carriage return then erase-to-end-of-line removes the previous progress line
            // before results are printed over it.
            if (progress) err << "\r\033[K";
            // printed advances over every consecutive finished slot. If files 0 and 2 are done but
            // 1 is not, only 0 is printed, and 2 waits until 1 finishes.
            for (; printed < count && results[printed]; ++printed) {
                const JobResult& done = *results[printed];
                err << done.console;
                out << summaryLine(input::withControlBytesEscaped((*files)[printed].string()), done) << '\n';
                if (command.summary) out << resultsSummary(done);
                worst = std::max(worst, done.exitStatus);
            }
            out.flush();
            // No newline follows the progress line, so the next carriage return overwrites it. It
            // is omitted after the last file.
            if (progress && finished < count) err << "  " << finished << " of " << count << " analysed" << std::flush;
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the workers, so the loop starts at 1. All threads are joined
    // before returning, which makes worst final and keeps the captured locals alive while the
    // workers use them.
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return worst;
}

}  // namespace kestro::app
