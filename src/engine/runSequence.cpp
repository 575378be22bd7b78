// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#include "engine/runSequence.h"

#include <ostream>
#include <string>

#include "engine/openRunFiles.h"
#include "model/runStop.h"
#include "input/controlRecord.h"
#include "input/laterRecords.h"
#include "input/specifiedConditions.h"
#include "input/wallRecord.h"
#include "model/problemData.h"
#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "report/reportHeader.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace kestro::engine {
namespace {

using report::writeLine;

// Everything one run works with.
struct Run {
    ProblemData& data;
    const RunFiles& files;
    const RunEnvironment& environment;
    OpenRunFiles& open;
    std::ostream& console;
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

void writeProblemLine(Run& run, std::ostream& out) {
    const RunState& state = run.data.runState;
    const ControlParameters& control = run.data.control;
    if (control.isStaged()) {
        writeLine(out, "/,6X,'Stage No :',I2,2X,A70", state.problemNumber, state.runTitle);
    } else if (state.problemNumber == 1) {
        writeLine(out, "/,6X,A70", state.title);
    } else {
        writeLine(out, "/,6X,'Long Term :',2X,A70", state.runTitle);
    }
}

// Records 3 to 15 of a problem: the wall, its sections, stiffness, loads, soil and curves.
void readProblemData(Run& run) {
    ProblemData& data = run.data;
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
        writeLine(run.report(), "/,20X");
    } else {
        data.wallSections = take(input::readWallSections(in, control.wallSectionCount));
        input::echoWallSections(run.report(), data.wallSections, *data.units);
        take(input::walkStiffnessAndSoilRecords(in, control));
        if (control.earthPressureOption == 0) report::writeListRecord(run.open.plot, 0);
    }
    if (take(input::walkUserPyCurves(in, run.report(), control)) ==
        input::UserCurveOutcome::tooMuchData) {
        throw RunStopped{};
    }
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
    writeProblemLine(run, run.report());
    writeProblemLine(run, run.open.iterationLog);

    if (data.control.unitFlag == 1) data.units = &report::selectUnitLabels(1);
    if (data.control.unitFlag == 2) data.units = &report::selectUnitLabels(-1);
    input::echoControlParameters(run.report(), data.control);
    take(input::checkControlParameters(data.control, in, controlLine));

    readProblemData(run);

    // The wall solution and its results report are not part of this build yet: the problem
    // counts as solved.
    state.noSolution = 0;

    int continuationCode = 0;
    take(in.read("continuation record", continuationCode));
    state.continuationCode = continuationCode;
    return continuationCode != 0 && continuationCode != data.control.stageCount;
}

void endRun(Run& run) {
    writeLine(run.report(), "//,'     END OF ANALYSIS                             '");
    writeLine(run.open.iterationLog, "//,'     END OF ANALYSIS                             '");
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
    Run run{data, files, environment, *open, console};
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
                if (data.runState.noSolution != 0) run.anyNoSolution = true;
            }
            if (data.runState.noSolution != 0) run.anyNoSolution = true;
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
    closeRunFiles(*open);
    return outcome;
}

}  // namespace kestro::engine
