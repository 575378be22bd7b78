// The analysis engine as a C++ object: one set of problem records, one run at a time.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestro/cancellation.h"
#include "kestro/problemDescription.h"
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
    writeFailed,       // a write or close of the report, plot file or log failed: the run's files were
                       // not kept, the old ones stay as they were
};

// Choices of the analysis that the input data file does not carry. The defaults are the deck's:
// a run without options gives the reports the deck has always given.
struct AnalysisOptions {
    CurveDensity curves = CurveDensity::perLayer;
    // J of the soft clay p-y curves, in the bearing factor Np = 3 + gamma' x / c + J x / b: 0.5 as
    // the deck has it, 0.25 where tests on the clay support it (0.25 to 0.5). The model file sets it.
    double softClayJ = 0.5;
    // How the stages of a staged run follow each other; independent as the deck has it. A model
    // file's [options] staging chooses for its stages.
    Staging staging = Staging::independent;
    // Capacities for the design checks that the input text cannot hold, by problem in run order
    // (a model file gives them); empty for a deck. Problem K's records take entry K - 1 in full.
    std::vector<GivenCapacities> capacities;
    // Ends the run early when asked: by the caller's flag or at a deadline. The default never does.
    Cancellation cancellation;
    // The longest a run may take, from its start; 0: no limit. A run past it stops as cancelled.
    std::chrono::milliseconds timeLimit{0};
};

// What a run takes from outside.
struct RunEnvironment {
    std::filesystem::path workingDirectory;  // where NAMES.dat is read and relative paths start
    Clock clock;                             // date and time for the report header
    std::ostream* console = nullptr;         // the console stream: start-up message, warnings, stop codes
    bool checkOnly = false;                  // reads and checks every problem without solving it
    bool convertedInput = false;             // the input text was converted from a model file: its
                                             // line numbers are not the user's, and warnings leave them out
    AnalysisOptions analysis;                // choices beyond the input data file
    std::string* reportText = nullptr;       // when set, a file-based run keeps here the report as it
                                             // writes it, for writers that show it (the results page)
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

    // The wall as a free body in its last solution, forces summed over the stations 0 ... N (force
    // in the direction of positive deflection). In equilibrium the four add up to zero.
    double appliedForce = 0.0;   // loads, driving pressure and tie-back prestress (the Q column)
    double springForce = 0.0;    // tie-backs and transverse restraints, -S y
    double soilForce = 0.0;      // soil springs and loads of the p-y curves
    double reactionForce = 0.0;  // at specified deflections and slopes: net force less the loads there
};

// The results of one problem for diagrams and machine-readable output, in the problem's internal
// units (in and lb, or m and kN; depths not converted to feet). Deflection is positive towards the
// excavation side.
struct StationResult {
    int station = 0;
    double depth = 0.0;
    double deflection = 0.0;
    double slope = 0.0;         // radians
    double moment = 0.0;        // force x length
    double shear = 0.0;         // force
    double soilReaction = 0.0;  // force per unit length, of the last iteration
    double netForce = 0.0;      // force per station
    double EI = 0.0;            // force x length^2
};

struct TieBackOutcome {
    int number = 0;
    int station = 0;
    double depth = 0.0;            // station depth, in or m
    double horizontalForce = 0.0;  // H, per station
    double tendonForce = 0.0;      // F, per station
    double anchorForce = 0.0;      // of one anchor
};

// One station of a lateral or rotational restraint record.
struct RestraintOutcome {
    int record = 0;  // restraint record, from 1 in input order
    int station = 0;
    double depth = 0.0;
    double force = 0.0;   // S y
    double moment = 0.0;  // R slope
};

// The net force at a station of a specified deflection or slope.
struct NodeReaction {
    int number = 0;
    int station = 0;
    double depth = 0.0;
    double force = 0.0;
};

// The driving pressure at a station, force per unit length of wall, and its components.
struct PressureAtStation {
    int station = 0;
    double depth = 0.0;
    double total = 0.0;
    double earth = 0.0;
    double water = 0.0;
    double uniformSurcharge = 0.0;  // the share of the uniform surcharge pressure
    double listSurcharges = 0.0;    // the point, line and strip surcharges
    double apparent = 0.0;          // the apparent earth pressure
    // The water on each side as the analysis applies it; `water` is the first less the second. In
    // a drained layer the pore water acts in full; in an undrained (clay) layer it is part of the
    // total stress, and `earth` is the total less the water, negative where the clay stands alone.
    double waterBackfill = 0.0;     // pore water pressure of the retained side
    double waterExcavation = 0.0;   // water pressure of the excavation side
};

// A row of the driving-pressure profile: the pressure on the wall at one depth, between which it
// varies linearly.
struct PressureProfileRow {
    double depth = 0.0;     // in or m
    double pressure = 0.0;  // force per unit length of wall
};

// Where a soil spring stands on its p-y curve at the end of a stage of a cumulative run.
enum class SpringState {
    none,       // no curve acts at the station, or the stages do not carry their state
    loading,    // on the curve: loaded as far as it has ever been
    unloading,  // inside what it reached before: on the unloading line of the curve's initial stiffness
    ultimate,   // on the curve, at the largest resistance of the curve's side
};

// The soil spring of a station in the last iteration.
struct SpringAtStation {
    int station = 0;
    double depth = 0.0;
    int curve = 0;              // p-y curve number, 0 where no curve acts
    int pairedCurve = 0;        // the second curve of an interpolated pair, else 0
    double secantStiffness = 0.0;  // resistance over deflection, force per unit length per length
    double resistance = 0.0;       // force per unit length
    double mobilisation = 0.0;     // resistance over the largest resistance of that curve side
    SpringState state = SpringState::none;  // cumulative stages only
};

// One layer of the earth pressure generation: its coefficients and the resultant forces, per unit
// width of wall, of its part above the excavation level (zero below it).
struct PressureLayerResult {
    int layer = 0;             // as the report numbers it, from 1
    double top = 0.0;          // depth of the top below the top of the wall, in or m
    double thickness = 0.0;    // in or m
    double Ka = 0.0;           // active coefficient
    double Kp = 0.0;           // passive coefficient
    double K0 = 0.0;           // at-rest coefficient
    double activeForce = 0.0;  // PA1 + PA2 + PA3 + PA4, force per unit width of wall
    double waterForce = 0.0;   // PW1 + PW2 as printed (positive towards the excavation), force per unit width
};

struct PyCurvePoint {
    double y = 0.0;  // deflection, in or m; positive towards the excavation
    double p = 0.0;  // soil resistance, force per unit length of wall
};

// One p-y curve as the wall analysis used it.
struct PyCurveResult {
    enum class Source {
        user,                  // given in the input
        generated,             // generated from the soil layers: both sides, the backfill side at negative y
        pressureDisplacement,  // earth pressure option 4: the retained soil above the excavation level
    };
    int number = 0;        // curve number, from 1
    Source source = Source::generated;
    int firstStation = 0;  // station range the curve stands for
    int lastStation = 0;
    double depth = 0.0;    // in or m
    std::vector<PyCurvePoint> points;
};

struct ProblemResults {
    int problemNumber = 0;
    int unitFlag = 0;                 // 1 English (in, lb), 2 SI (m, kN)
    int stageNumber = 0;              // 0 when the run is not staged
    // How the stage was analysed: from the undeflected wall, or from the state of the stage before.
    Staging staging = Staging::independent;
    // Cumulative stages: the deflection gained in the stage at stations 0 ... N (the total less the
    // deflection the stage started from); empty otherwise.
    std::vector<double> deflectionGained;
    bool longTerm = false;
    std::string title;
    bool solved = false;
    std::string verdict;
    int iterations = 0;
    std::vector<double> deflectionChanges;  // largest deflection change of every iteration
    double excavationDepth = 0.0;
    double incrementLength = 0.0;
    std::vector<StationResult> stations;    // 0 ... N, when solved
    std::vector<TieBackOutcome> tieBacks;
    std::vector<RestraintOutcome> restraints;
    std::vector<NodeReaction> nodeReactions;
    std::vector<PressureAtStation> drivingPressure;  // empty without a driving pressure
    // The driving-pressure profile at the depths the plot file lists: every row of a specified
    // table; of a generated profile every row up to 50 rows, else every 6th (English) or 4th (SI)
    // and the last. Empty without a driving pressure.
    std::vector<PressureProfileRow> pressureProfile;
    std::vector<SpringAtStation> springs;
    ProblemDescription problem;  // the input and derived data the design checks and the drawing take
    std::vector<PressureLayerResult> pressureLayers;  // empty where the problem generates no earth pressure
    std::vector<PyCurveResult> pyCurves;              // in curve order, user curves first
};

// A message of a run as a value: a warning about the input, the fault of bad input, or what ended
// the run. The console shows the same messages as text.
struct RunMessage {
    enum class Kind {
        warning,     // the input reads, but a value is unlikely to be meant; nothing changes
        inputError,  // bad input: the run stopped at it
        stop,        // the run, or the process, stopped for another reason
    };
    Kind kind = Kind::warning;
    int problemNumber = 0;  // 0 outside a problem
    int line = 0;           // the line of the input the message names; 0 when none
    std::string text;       // what is wrong, in lower case ("a negative number of user p-y curves (-1) means none")
    // Bad input only:
    std::string record;     // the record as the user knows it: "wall record", "wall section 2 of 3"
    int valueNumber = 0;    // the value's position in its record, from 1; 0 for the record as a whole
    std::string found;      // the text read, unchanged
    std::string expected;   // what belongs there
};

struct RunSummary {
    RunOutcome outcome = RunOutcome::solved;
    std::vector<ProblemSummary> problems;  // in run order; a problem ended by a stop is not listed
    std::vector<ProblemResults> results;   // of the same problems, in the same order
    std::vector<RunMessage> messages;      // warnings, bad input and stops, in the order they arose
    std::string writeFailure;              // writeFailed: the file and the system's reason
    // The problem a stop ended, with what it had made before the stop: its problem number and
    // units, its driving-pressure profile and p-y curves once made; no station results. Absent
    // when no stop ended the run.
    std::optional<ProblemResults> stoppedProblem;
};

// A scratch file of a run: the driving-pressure profile or the generated p-y curves, written as the
// steps once handed them to each other. Only a caller that names one passes it (the hand-off file
// NAMES.dat names two); each problem that makes its data writes it anew, and the run never reads
// it back.
class ScratchFile {
public:
    virtual ~ScratchFile() = default;
    // Starts the file anew; null when it cannot be written.
    virtual std::ostream* start() = 0;
    // Ends the file; false when it could not be written in full.
    virtual bool finish() = 0;
    // The file as the report's stop line names it.
    virtual std::string shownName() const = 0;
};

// Streams a run writes its texts to as it goes, in place of keeping them in the result: the
// file-based run passes its files. A report, plot-file or log stream that has gone bad ends the run
// after the problem in hand, with the outcome writeFailed.
struct RunOutputs {
    std::ostream* report = nullptr;          // in place of RunResult::report
    std::ostream* plotFile = nullptr;        // in place of RunResult::plotFile
    std::ostream* iterationLog = nullptr;    // in place of RunResult::iterationLog
    std::ostream* console = nullptr;         // in place of RunResult::console
    ScratchFile* pyCurveScratch = nullptr;   // the scratch p-y file; none is written when null
    ScratchFile* pressureScratch = nullptr;  // the scratch pressure file; likewise
};

// What an in-memory run takes besides its input text. The names are only shown: in the report
// header and in messages; no file of these names is opened.
struct RunOptions {
    std::string inputName = "input.dat";  // the input in messages ("walls.dat:17: ...") and the header
    std::string reportName = "output.out";  // the report and the plot file in the report header
    std::string plotName = "output.plt";
    std::string versionText;              // printed after "Version" in the report header, at most 12 characters
    Clock clock = systemLocalTime;        // date and time for the report header
    bool keepReport = false;              // return the report text in RunResult::report
    bool keepPlotFile = false;            // ... the plot file in RunResult::plotFile
    bool keepIterationLog = false;        // ... the iteration log in RunResult::iterationLog
    AnalysisOptions analysis;             // choices beyond the input text
    bool checkOnly = false;               // reads and checks every problem without solving it
    bool convertedInput = false;          // the input text was converted from a model file: its line
                                          // numbers are not the user's, and messages leave them out
    bool inputNotFound = false;           // the input data file the caller names does not exist: the
                                          // run says so in its report and ends; the text is not read
    RunOutputs outputs;                   // where the texts go as they are written, in place of keeping them
};

// What an in-memory run came to.
struct RunResult {
    RunOutcome outcome = RunOutcome::solved;  // solved, noSolution, stopped, processStop, workArrayFailure,
                                              // or writeFailed when a stream of RunOptions::outputs went bad
    std::vector<ProblemSummary> problems;     // in run order; a problem ended by a stop is not listed
    std::vector<ProblemResults> results;      // of the same problems, in the same order
    std::vector<RunMessage> messages;         // warnings, bad input and stops, in the order they arose
    std::optional<ProblemResults> stoppedProblem;  // as RunSummary::stoppedProblem
    std::string console;       // what the run has to say outside its report: warnings, the message of a
                               // stop or of bad input, one line each, as the program prints them
    std::string report;        // the report, byte for byte as the file-based run writes it (when kept)
    std::string plotFile;      // the plot file (when kept)
    std::string iterationLog;  // the iteration log (when kept)
};

struct ProblemData;

// One engine object holds the problem records of its runs. Each run starts from fresh records,
// so the same input gives the same results however often and after whatever it runs. Two objects
// can run side by side in one process; one object runs one analysis at a time.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Analyses the problems of `inputText`, the text of an input data file, in memory: opens,
    // reads and writes no file. Bad input and stops come back in the result, as in a file-based
    // run; the call throws only when memory runs out.
    RunResult run(std::string_view inputText, const RunOptions& options = {});

    // Reads NAMES.dat in the working directory, then runs the files it names.
    RunOutcome runHandOff(const RunEnvironment& environment);

    // Runs the analysis of the given files: reads the input data file and hands its text to
    // run(inputText, options), which writes the report, plot file, log and the scratch files the
    // run names into the files as it goes.
    RunOutcome run(const RunFiles& files, const RunEnvironment& environment);

    // What the last file-based run of this object came to.
    const RunSummary& lastRunSummary() const;

private:
    std::unique_ptr<ProblemData> data_;
};

}  // namespace kestro
