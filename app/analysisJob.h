// One analysis of one input file by the kestro program, and the batch that runs many at once.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "kestro/engine.h"
#include "resultDocuments.h"

namespace kestro::app {

struct CommandLine;

// What one file's analysis came to.
struct JobResult {
    int exitStatus = 0;
    RunSummary summary;
    std::string console;  // what the run wrote to the console stream
};

// Analyses one input file on an engine of its own; it writes no scratch file. The report, plot
// file and log go to `outputDirectory` (empty: beside the input). Console text goes to `console`.
// With `documents`, the page, diagrams, CSV or JSON asked for follow beside the report once the
// run has ended (a run file that cannot be written makes the exit status 2). `versionText` is
// printed after "Version" in the report header (the golden tests print a fixed one).
JobResult runAnalysisJob(const std::filesystem::path& input, const std::filesystem::path& outputDirectory,
                         const Clock& clock, std::ostream& console, const DocumentOptions& documents = {},
                         const AnalysisOptions& analysis = {}, const std::string& versionText = KESTRO_VERSION);

// Reads and checks every problem of one input file without solving it; its run files go to a
// private folder that is removed afterwards. Errors and warnings go to `console`; the line that
// sums the file up goes to `out`. Returns 0 without errors (warnings allowed), 2 with.
int runCheckJob(const std::filesystem::path& input, std::ostream& out, std::ostream& console);

// The results of a file in short, a few lines per solved problem: verdict and iterations, the
// largest deflection and moment with their depths (ft or m), the force of each tie-back anchor.
std::string resultsSummary(const JobResult& result);

// One line that says how the analysis of a file ended, with the figures of each problem.
std::string summaryLine(const std::string& name, const JobResult& result);

// The input files the arguments stand for: files as given, folders as their .dat files in name
// order. Returns nothing, with `error` set, when a folder holds no .dat file or two inputs would
// write the same output files.
std::optional<std::vector<std::filesystem::path>> expandInputs(const std::vector<std::string>& inputs,
                                                               const std::string& outputDirectory,
                                                               std::string& error);

// Runs what the command line asks for and returns the exit status.
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);

}  // namespace kestro::app
