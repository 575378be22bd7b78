// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#include "engine/runSequence.h"

#include <cmath>
#include <ostream>
#include <string>

#include "engine/openRunFiles.h"
#include "model/runStop.h"
#include "input/controlRecord.h"
#include "input/crossSections.h"
#include "input/earthPressureRecords.h"
#include "input/laterRecordCounts.h"
#include "input/pyFactorRecords.h"
#include "input/stiffnessAndLoadTable.h"
#include "input/userPyCurves.h"
#include "input/specifiedConditions.h"
#include "input/wallRecord.h"
#include "model/problemData.h"
#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "report/reportHeader.h"
#include "model/problemContext.h"
#include "output/printResults.h"
#include "output/writeProblemToPlot.h"
#include "pressure/generateEarthPressure.h"
#include "pressure/workArrays.h"
#include "pycurves/generatePyCurves.h"
#include "report/problemLine.h"
#include "report/unitLabels.h"
#include "wall/checkDataBeyondTip.h"
#include "wall/drivingPressure.h"
#include "wall/prepareStationTable.h"
#include "wall/readPyCurves.h"
#include "wall/solveProblem.h"

namespace kestro::engine {
namespace {

using report::writeLine;

// Everything one run works with.
struct Run {
    ProblemData& data;
    const RunFiles& files;
    const RunEnvironment& environment;
    OpenRunFiles& open;
    ProblemContext context;
    bool anyNoSolution = false;

    input::FreeFieldReader& input() { return *open.input; }
    std::ostream& report() { return open.report; }
};

// Takes the record a reader returned, or ends the run on its fault.
template <class T>
T take(input::ReadResult<T> result) {
    if (!result) throw InputStop{result.error()};
    return std::move(result.value());
}

void take(std::optional<input::InputError> fault) {
    if (fault) throw InputStop{*fault};
}

// The figures of a solved problem for the run summary.
ProblemSummary summarise(const ProblemData& data, const IterationVerdict& verdict) {
    ProblemSummary summary;
    summary.problemNumber = data.runState.problemNumber;
    summary.unitFlag = data.control.unitFlag;
    summary.solved = !verdict.failed();
    summary.iterations = verdict.iterationCount;
    switch (verdict.verdict) {
        case Verdict::linear: summary.verdict = "linear solution"; break;
        case Verdict::converged: summary.verdict = "converged"; break;
        case Verdict::deflectionExceeded: summary.verdict = "maximum allowable deflection exceeded"; break;
        case Verdict::limitReached:
            summary.verdict = verdict.failed() ? "not closed within the iteration limit" : "iteration limit reached, closed";
            break;
    }
    const ResultColumns& results = data.results;
    for (std::size_t i = 0; i < results.deflection.size() && i < results.moment.size(); ++i) {
        if (std::fabs(results.deflection[i]) > std::fabs(summary.maxDeflection)) {
            summary.maxDeflection = results.deflection[i];
            summary.maxDeflectionDepth = results.depth[i];
        }
        if (std::fabs(results.moment[i]) > std::fabs(summary.maxMoment)) {
            summary.maxMoment = results.moment[i];
            summary.maxMomentDepth = results.depth[i];
        }
    }
    return summary;
}

// Records 3 to 15 of a problem and its driving pressure: the wall, its sections, stiffness, loads,
// pressure, soil and curves.
void readProblemData(Run& run) {
    ProblemData& data = run.data;
    ProblemContext& context = run.context;
    input::FreeFieldReader& in = run.input();
    const ControlParameters& control = data.control;

    data.wall = take(input::readWallRecord(in));
    const int wallLine = in.lineNumber();
    input::echoWallRecord(run.report(), data.wall, control, *data.units);
    take(input::checkWallRecord(data.wall, in, wallLine));
    if (data.wall.maxIterations < 0) throw RunStopped{};

    switch (take(input::readSpecifiedConditions(in, run.report(), *data.units,
                                                control.specifiedPointCount,
                                                data.specifiedConditions))) {
        case input::SpecifiedConditionsOutcome::read: break;
        default: throw RunStopped{};
    }
    prepareStationTable(data.stations, data.wall.incrementCount, data.specifiedConditions);
    if (control.wallSectionCount < 0) throw RunStopped{};

    if (control.wallSectionCount == 0) {
        // Without wall sections the problem has no stiffness and load table and no driving pressure.
        writeLine(run.report(), "/,20X");
    } else {
        data.wallSections = take(input::readWallSections(in, control.wallSectionCount));
        input::echoWallSections(run.report(), data.wallSections, *data.units);
        input::readCrossSections(context);
        input::buildStiffnessAndLoadTable(context);
        input::readPyFactors(context);
        if (control.earthPressureOption == 0) report::writeListRecord(run.open.plot, 0);
        if (control.earthPressureOption == 1) readPressureTable(context);
        if (control.generatesEarthPressure() || control.generatesPyCurves()) input::readEarthPressureRecords(context);
        if (control.generatesEarthPressure()) pressure::generateEarthPressure(context);
        if (control.earthPressureOption >= 1) applyDrivingPressure(context);
        checkDataBeyondTip(context);
    }

    // Soil resistance: user curves, generated curves, or both. With earth pressure option 4 the
    // pressure-displacement curves of the retained soil take the place of the user curves.
    const int userCurveCount =
        control.earthPressureOption == 4 && control.wallSectionCount > 0 ? data.pressureCurveCount
                                                                           : control.userPyCurveCount;
    const PyCurveSource source = input::pyCurveSource(control.pyOption, userCurveCount);
    input::readUserPyCurves(context, source, userCurveCount);
    if (source == PyCurveSource::generatedOnly || source == PyCurveSource::userAndGenerated) {
        pycurves::generatePyCurves(context, source == PyCurveSource::userAndGenerated ? userCurveCount : 0);
    }
    readPyCurves(context, source, userCurveCount);
}

// The status of a problem's results block in the plot file: 0 when it failed, else the stage
// count, or 2 when a long-term problem follows.
int plotStatus(const ProblemData& data) {
    if (data.runState.noSolution != 0) return 0;
    if (data.runState.continuationCode == 9) return 2;
    return data.control.stageCount;
}

// Steps of one problem from its title to its continuation record. Returns true when another
// problem follows.
bool runProblem(Run& run) {
    ProblemData& data = run.data;
    RunState& state = data.runState;
    input::FreeFieldReader& in = run.input();

    const std::string title = take(input::readTitle(in));
    state.title = title;
    ++state.problemNumber;
    in.setProblemNumber(state.problemNumber);
    if (state.problemNumber == 1) state.runTitle = title;
    state.continuationCode = 0;

    data.control = take(input::readControlRecord(in));
    const int controlLine = in.lineNumber();
    if (state.problemNumber >= 2) writeLine(run.report(), "/");
    report::writeReportHeader(run.report(), run.files, run.environment.clock());
    report::writeProblemLine(run.report(), state, data.control);
    report::writeProblemLine(run.open.iterationLog, state, data.control);

    if (data.control.unitFlag == 1) data.units = &report::selectUnitLabels(1);
    if (data.control.unitFlag == 2) data.units = &report::selectUnitLabels(-1);
    input::echoControlParameters(run.report(), data.control);
    take(input::checkControlParameters(data.control, in, controlLine));
    take(input::checkLaterRecordCounts(data.control, in, controlLine));
    take(checkEarthPressureOption(data.control, in, controlLine));

    readProblemData(run);

    const IterationVerdict verdict = solveProblem(run.context);
    printResults(run.context, verdict);
    state.noSolution = verdict.failed() ? 1 : 0;
    if (state.noSolution != 0) run.anyNoSolution = true;
    data.runSummary.problems.push_back(summarise(data, verdict));

    int continuationCode = 0;
    take(in.read("continuation record", continuationCode));
    state.continuationCode = continuationCode;
    if (continuationCode == 0 || continuationCode == data.control.stageCount) return false;
    writeProblemToPlot(run.context, plotStatus(data));
    pressure::releaseWorkArrays(data);
    return true;
}

void endRun(Run& run) {
    writeLine(run.report(), "//,'     END OF ANALYSIS                             '");
    writeLine(run.open.iterationLog, "//,'     END OF ANALYSIS                             '");
    // The final block: after a stop it carries what the previous problem left.
    writeProblemToPlot(run.context, plotStatus(run.data));
}

}  // namespace

RunOutcome runAnalysis(ProblemData& data, const RunFiles& files, const RunEnvironment& environment) {
    std::ostream& console = *environment.console;
    std::string failure;
    auto open = openRunFiles(files, environment.workingDirectory, failure);
    if (!open) {
        console << " " << failure << '\n';
        return RunOutcome::startUpFailed;
    }
    Run run{data, files, environment, *open,
            ProblemContext{data, *open->input, open->report, open->plot, open->iterationLog, console, files,
                           environment.workingDirectory}};
    data.runState = RunState{};
    RunOutcome outcome = RunOutcome::solved;
    try {
        try {
            if (open->inputMissing) {
                // Nothing to analyse: the front end did not write the file it named.
                console << files.inputPath << ": the input data file does not exist\n";
                writeLine(run.report(), "//,'     ERROR STOP -- INPUT DATA FILE NOT FOUND: ',A",
                          files.inputPath);
                throw RunStopped{};
            }
            while (runProblem(run)) {
            }
            if (run.anyNoSolution) outcome = RunOutcome::noSolution;
        } catch (const InputStop& stop) {
            console << stop.error.message() << '\n';
            writeLine(run.report(), "//,A", stop.error.reportLine());
            throw RunStopped{};
        }
        endRun(run);
    } catch (const RunStopped&) {
        endRun(run);
        outcome = RunOutcome::stopped;
    } catch (const ProcessStop& stop) {
        console << (stop.code.empty() ? "STOP" : "STOP " + stop.code) << '\n';
        outcome = RunOutcome::processStop;
    } catch (const WorkArrayFailure&) {
        outcome = RunOutcome::workArrayFailure;
    }
    if (outcome != RunOutcome::workArrayFailure) pressure::releaseWorkArrays(data);
    closeRunFiles(*open);
    return outcome;
}

}  // namespace kestro::engine
