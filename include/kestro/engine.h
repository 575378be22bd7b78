// The analysis engine as a C++ object: one set of problem records, one run at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "kestro/runFiles.h"

namespace kestro {

// Local date and time of day, as the report header prints it.
struct LocalDateTime {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

using Clock = std::function<LocalDateTime()>;

// The local date and time of the machine.
LocalDateTime systemLocalTime();

// How a run ended, worst outcome of all its problems.
enum class RunOutcome {
    solved,            // every problem was solved and its results reported
    noSolution,        // at least one problem ended without a solution (not a stop)
    stopped,           // a stop ended the run through "END OF ANALYSIS" (bad input included)
    startUpFailed,     // the hand-off file could not be read: no run file was opened
    processStop,       // a consistency check ended the run with a stop code on the console stream
    workArrayFailure,  // the work arrays could not be obtained or released: the run ended at once
};

// What a run takes from outside.
struct RunEnvironment {
    std::filesystem::path workingDirectory;  // where NAMES.dat is read and relative paths start
    Clock clock;                             // date and time for the report header
    std::ostream* console = nullptr;         // the console stream: start-up message, warnings, stop codes
};

// What one problem of a run came to, for summaries.
struct ProblemSummary {
    int problemNumber = 0;
    int unitFlag = 0;                 // 1 English (in, lb), 2 SI (m, kN)
    bool solved = false;              // results were reported
    const char* verdict = "";         // "converged", "linear", "limit reached", "deflection exceeded", ...
    int iterations = 0;
    double maxDeflection = 0.0;       // largest |deflection|, in or m, with its sign
    double maxDeflectionDepth = 0.0;  // in or m
    double maxMoment = 0.0;           // largest |moment|, with its sign
    double maxMomentDepth = 0.0;
};

struct RunSummary {
    RunOutcome outcome = RunOutcome::solved;
    std::vector<ProblemSummary> problems;  // in run order; a problem ended by a stop is not listed
};

struct ProblemData;

// One engine object holds the problem records of its runs; the records of a run stay in memory
// for the next run on the same object. Two objects can run side by side in one process; one
// object runs one analysis at a time.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads NAMES.dat in the working directory, then runs the files it names.
    RunOutcome runHandOff(const RunEnvironment& environment);

    // Runs the analysis of the given files.
    RunOutcome run(const RunFiles& files, const RunEnvironment& environment);

    // What the last run of this object came to.
    const RunSummary& lastRunSummary() const;

private:
    std::unique_ptr<ProblemData> data_;
};

}  // namespace kestro
