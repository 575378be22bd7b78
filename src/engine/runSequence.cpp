// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#include "engine/runSequence.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/describeProblem.h"
#include "engine/stepTimes.h"
#include "engine/wallIterationInput.h"
#include "model/runStop.h"
#include "input/controlRecord.h"
#include "input/crossSections.h"
#include "input/earthPressureRecords.h"
#include "input/inputStop.h"
#include "input/laterRecordCounts.h"
#include "input/modelFileWarnings.h"
#include "input/plausibilityWarnings.h"
#include "input/pressureTable.h"
#include "input/pyFactorRecords.h"
#include "input/stiffnessAndLoadTable.h"
#include "input/userPyCurves.h"
#include "input/specifiedConditions.h"
#include "input/wallRecord.h"
#include "model/problemData.h"
#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "report/reportHeader.h"
#include "output/crossSectionEcho.h"
#include "output/drivingPressureBlocks.h"
#include "output/earthPressureBlocks.h"
#include "output/inputEcho.h"
#include "output/pressureScratchFile.h"
#include "output/printResults.h"
#include "output/stiffnessAndLoadEcho.h"
#include "output/userPyCurveEcho.h"
#include "output/pyCurveBlocks.h"
#include "output/writeIteration.h"
#include "output/writePressureToPlot.h"
#include "output/writePyCurvesToPlot.h"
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
#include "wall/stationResults.h"

namespace kestro::engine {
namespace {

using report::writeLine;

// The report's stop lines are in upper case; the reasons are written in lower case.
std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Everything one run works with.
struct Run {
    ProblemData& data;
    const RunFiles& files;
    const RunOptions& options;
    RunStreams& streams;
    bool anyNoSolution = false;
    int failedCumulativeStage = 0;  // a cumulative stage without a solution: the later ones are not analysed

    input::FreeFieldReader& input() { return streams.input; }
    std::ostream& report() { return streams.report; }
};

// Records a message of the current problem as a value of the run, in the order it arose.
void addMessage(Run& run, RunMessage::Kind kind, int line, std::string text) {
    RunMessage message{kind, run.data.runState.problemNumber, line, std::move(text)};
    run.data.runSummary.messages.push_back(std::move(message));
}

// A write to the report, plot file or log failed: the run ends without keeping them.
struct WriteFailed {};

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
        case Verdict::noSupport: summary.verdict = "the wall has no support"; break;
        case Verdict::notInEquilibrium: summary.verdict = "equilibrium not met"; break;
        case Verdict::roundingSwamped: summary.verdict = "too many increments for an accurate solution"; break;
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
    if (summary.solved) {
        summary.appliedForce = results.appliedForce;
        summary.springForce = results.springForce;
        summary.soilForce = results.soilForce;
        summary.reactionForce = results.reactionForce;
    }
    return summary;
}

// The p-y curves of the problem as the wall analysis uses them, with where each came from.
std::vector<PyCurveResult> pyCurveResults(const ProblemData& data) {
    std::vector<PyCurveResult> curves;
    int number = 0;
    for (const PyCurveTableEntry& curve : data.pyCurves.curves) {
        ++number;
        PyCurveResult entry{.number = number,
                            .firstStation = curve.firstStation,
                            .lastStation = curve.lastStation,
                            .depth = curve.depth};
        if (number <= data.pyCurves.userCurveCount) {
            entry.source = data.control.earthPressureOption == 4 ? PyCurveResult::Source::pressureDisplacement
                                                                 : PyCurveResult::Source::user;
        }
        for (const PyPoint& point : curve.plotPoints) entry.points.push_back({point.y, point.p});
        curves.push_back(std::move(entry));
    }
    return curves;
}

// What the problem a stop ended had made before the stop.
ProblemResults stoppedProblemResults(ProblemData& data) {
    ProblemResults results = std::move(data.problemResults);
    data.problemResults = ProblemResults{};
    results.problemNumber = data.runState.problemNumber;
    results.unitFlag = data.control.unitFlag;
    return results;
}

// The results record of a problem once its report is written: what the iteration and the driving
// pressure left in it, with the station, restraint, tie-back and node results of a solved problem.
ProblemResults collectResults(ProblemData& data, const ProblemSummary& summary) {
    ProblemResults results = std::move(data.problemResults);
    data.problemResults = ProblemResults{};
    const ControlParameters& control = data.control;
    const double h = data.wall.incrementLength;
    results.problemNumber = summary.problemNumber;
    results.unitFlag = control.unitFlag;
    results.stageNumber = control.isStaged() ? data.runState.problemNumber : 0;
    results.longTerm = !control.isStaged() && data.runState.problemNumber > 1;
    results.title = data.runState.title.substr(0, data.runState.title.find_last_not_of(' ') + 1);
    results.solved = summary.solved;
    results.verdict = summary.verdict;
    results.iterations = summary.iterations;
    results.excavationDepth = data.wall.excavationDepth;
    results.incrementLength = h;
    results.problem = describeProblem(data);
    if (control.wallSectionCount > 0 && control.generatesEarthPressure()) {
        const EarthPressureLayers& layers = data.earthPressureLayers;
        for (int k = 1; k <= std::min(layers.layerCount, static_cast<int>(layers.layers.size())); ++k) {
            const EarthPressureLayer& layer = layers.layer(k);
            results.pressureLayers.push_back({k, layer.ZTOP, layer.thickness, layer.Ka, layer.Kp, layer.K0,
                                              layer.PA1 + layer.PA2 + layer.PA3 + layer.PA4,
                                              -(layer.PW1 + layer.PW2)});
        }
    }
    if (!summary.solved) return results;
    const ResultColumns& columns = data.results;
    const StationTable& table = data.stations;
    for (int I = 0; I <= table.incrementCount && I < static_cast<int>(columns.depth.size()); ++I) {
        const auto i = static_cast<std::size_t>(I);
        results.stations.push_back({I, columns.depth[i], columns.deflection[i], columns.slope[i], columns.moment[i],
                                    columns.shear[i], columns.soilReaction[i], columns.netForce[i], columns.EI[i]});
    }
    int n = 0;
    for (const TieBackResult& tieBack : columns.tieBacks) {
        results.tieBacks.push_back({++n, tieBack.tieBack.station, tieBack.tieBack.station * h, tieBack.force.horizontal,
                                    tieBack.force.tendon, tieBack.force.anchor});
    }
    results.restraints = columns.restraints;
    results.nodeReactions = columns.nodeReactions;
    return results;
}

// True when problem `problem` comes from a model file, whose warnings and notes a deck does not get.
bool fromModelFile(const ProblemData& data, int problem) {
    const std::vector<GivenCapacities>& given = data.options.capacities;
    return problem >= 1 && static_cast<std::size_t>(problem) <= given.size() &&
           given[static_cast<std::size_t>(problem - 1)].modelFile;
}

// The earth pressure of a problem with option 2 or more, after its earth pressure, surcharge and
// soil records: its blocks in the report, where it stops the end of the run, the scratch pressure
// file where the run names one, and the rows the wall analysis takes.
std::vector<ActivePressureRow> generateEarthPressure(Run& run) {
    ProblemData& data = run.data;
    pressure::EarthPressureResult result = pressure::generateEarthPressure(
        data.earthPressure, data.surcharges, data.soilLayers, data.soilProfile.layerCount,
        pressure::profileSettingsOf(data));
    data.earthPressureLayers = result.layers;
    writeEarthPressureBlocks(run.report(), run.streams.iterationLog, run.streams.console, result,
                             data.surcharges, data.control.unitSystem(), *data.units,
                             fromModelFile(data, data.runState.problemNumber));
    pressure::stopWhereLayersStopped(result);
    if (result.coefficients && result.coefficients->stop) throw nonFiniteCoefficientStop(*result.coefficients->stop);
    if (ScratchFile* const file = run.streams.pressureScratch) {
        std::ostream* const scratch = file->start();
        if (scratch != nullptr) writePressureScratchFile(*scratch, result.profile, result.announcedRowCount);
        if (scratch == nullptr || !file->finish()) {
            const std::string name = file->shownName();
            writeScratchPressureFileStop(run.report(), name);
            throw RunStopped{"cannot write the scratch pressure file '" + name + "'"};
        }
    }
    return pressure::handOffRows(result.profile, result.announcedRowCount);
}

// The p-y curves generated for the problem, with their report blocks, console lines and, where the
// caller names one, scratch p-y file; the run ends where the generation stopped, after what it made
// is written, or where the scratch file cannot be written.
pycurves::PyGenerationResult generateAndWritePyCurves(Run& run, int userCurveCount) {
    ScratchFile* const file = run.streams.pyCurveScratch;
    auto stopUnwritable = [&] {
        const std::string name = file->shownName();
        writeLine(run.report(), "//,'     ERROR STOP -- THE SCRATCH P-Y FILE CANNOT BE WRITTEN: ',A", name);
        throw RunStopped{"the scratch p-y file '" + name + "' cannot be written"};
    };
    std::ostream* scratch = nullptr;
    if (file != nullptr) {
        scratch = file->start();
        if (scratch == nullptr) stopUnwritable();
    }
    pycurves::PyGenerationResult generation =
        pycurves::generatePyCurves(pycurves::pyGenerationInput(run.data, userCurveCount));
    writePyGenerationReport(run.report(), generation, run.data.pyFactors, *run.data.units);
    writePyGenerationConsole(run.streams.console, generation, *run.data.units);
    if (scratch != nullptr) writePyScratchFile(*scratch, generation);
    if (generation.stop) std::visit([](const auto& end) { throw end; }, generation.stop->end);
    if (file != nullptr && !file->finish()) stopUnwritable();
    return generation;
}

// The spring of an inclined tie-back of the current problem: the model file's rule, else the deck's.
TieBackStiffness givenTieBackStiffness(const ProblemData& data) {
    const std::vector<GivenCapacities>& given = data.options.capacities;
    const int problem = data.runState.problemNumber;
    if (problem < 1 || static_cast<std::size_t>(problem) > given.size()) return TieBackStiffness::cosine;
    return given[static_cast<std::size_t>(problem - 1)].tieBackStiffness.value_or(TieBackStiffness::cosine);
}

// The drainage a model file gives the soil layers of problem `problem`, laid over the layers as
// read; a layer it gives none for is drained or not by its type.
void layGivenDrainage(ProblemData& data, int problem) {
    const std::vector<GivenCapacities>& given = data.options.capacities;
    const std::vector<Drainage>* drainage =
        problem >= 1 && static_cast<std::size_t>(problem) <= given.size()
            ? &given[static_cast<std::size_t>(problem - 1)].soilDrainage
            : nullptr;
    for (std::size_t i = 0; i < data.soilLayers.size(); ++i) {
        data.soilLayers[i].drainage =
            drainage != nullptr && i < drainage->size() ? (*drainage)[i] : Drainage::byType;
    }
}

// The driving pressure taken into the problem's records: the profile the plot block shows, the
// pressure at the stations for the results, the loads on the stations and, with option 4, the
// pressure-displacement curves in place of the user p-y curves.
void takeDrivingPressure(ProblemData& data, DrivingPressure driving) {
    data.pressureProfile = std::move(driving.profile);
    data.problemResults.drivingPressure = std::move(driving.atStations);
    addDrivingLoads(data.stations, driving.loads.loads);
    if (driving.loads.curvesFromPressure) {
        std::optional<std::vector<UserPyCurve>>& curves = driving.loads.pressureCurves;
        data.pressureCurveCount = curves ? static_cast<int>(curves->size()) : 0;
        if (curves) data.userPyCurves = std::move(*curves);
    }
}

// Records 3 to 15 of a problem and its driving pressure: the wall, its sections, stiffness, loads,
// pressure, soil and curves.
void readProblemData(Run& run) {
    ProblemData& data = run.data;
    input::FreeFieldReader& in = run.input();
    const ControlParameters& control = data.control;

    data.wall = take(input::readWallRecord(in));
    const int wallLine = in.lineNumber();
    echoWallRecord(run.report(), data.wall, control, *data.units);
    take(input::checkWallRecord(data.wall, in, wallLine));
    // A negative count or iteration limit is the deck's way to end the run here.
    if (data.wall.maxIterations < 0) {
        throw RunStopped{"the wall record's maximum number of iterations is " +
                         std::to_string(data.wall.maxIterations) + ": a negative value ends the run"};
    }

    const int pointCount = control.specifiedPointCount;
    input::SpecifiedConditionsRead points = input::readSpecifiedConditions(in, pointCount);
    echoSpecifiedConditions(run.report(), pointCount, points, *data.units);
    take(std::move(points.fault));
    data.specifiedConditions = std::move(points.conditions);
    switch (points.outcome) {
        case input::SpecifiedConditionsOutcome::read: break;
        case input::SpecifiedConditionsOutcome::negativeCount:
            throw RunStopped{"the control record's number of specified deflection points is " +
                             std::to_string(pointCount) + ": a negative value ends the run"};
        case input::SpecifiedConditionsOutcome::tooMuchData:
            throw RunStopped{"too much data for available storage: " + std::to_string(pointCount) +
                             " specified deflection points, at most " + std::to_string(specifiedPointCapacity)};
        case input::SpecifiedConditionsOutcome::stationsNotInOrder:
            throw RunStopped{"the stations of the specified deflections and slopes are not in order"};
    }
    prepareStationTable(data.stations, data.wall.incrementCount, data.specifiedConditions);
    if (control.wallSectionCount < 0) {
        throw RunStopped{"the control record's number of wall sections is " +
                         std::to_string(control.wallSectionCount) + ": a negative value ends the run"};
    }

    if (control.wallSectionCount == 0) {
        // Without wall sections the problem has no stiffness and load table and no driving pressure.
        writeLine(run.report(), "/,20X");
    } else {
        data.wallSections = take(input::readWallSections(in, control.wallSectionCount));
        echoWallSections(run.report(), data.wallSections, *data.units);
        input::CrossSectionsRead crossSections =
            input::readCrossSections(in, control, data.wall, data.wallSections, in.lineNumber(),
                                     std::move(data.crossSections), std::move(data.userEISets));
        echoCrossSections(run.report(), crossSections, control.userEISetCount, *data.units);
        data.crossSections = std::move(crossSections.sections);
        data.userEISets = std::move(crossSections.userEISets);
        take(std::move(crossSections.fault));
        input::StiffnessAndLoadTableRead stiffness = input::buildStiffnessAndLoadTable(
            in, control, data.wall, data.wallSections, data.crossSections, std::move(data.stations),
            std::move(data.stiffnessAndLoad), std::move(data.tieBacks), givenTieBackStiffness(data));
        echoStiffnessAndLoadTable(run.report(), stiffness, *data.units);
        data.stations = std::move(stiffness.stations);
        data.stiffnessAndLoad = std::move(stiffness.stiffnessAndLoad);
        data.tieBacks = std::move(stiffness.tieBacks);
        take(std::move(stiffness.fault));
        if (stiffness.stationsNotInOrder) {
            throw RunStopped{"the stations of the stiffness and load table are not in order"};
        }
        data.pyFactors = take(input::readPyFactors(in, control.pyFactorCount, std::move(data.pyFactors)));
        if (control.earthPressureOption == 0) report::writeListRecord(run.streams.plot, 0);
        ActivePressureProfile specifiedTable;
        if (control.earthPressureOption == 1) {
            ActivePressureProfile workArrays;
            if (!pressure::obtainWorkArrays(workArrays, pressure::specifiedTableRowCount)) throw WorkArrayFailure{};
            input::SpecifiedPressureTable pressureTable = input::readPressureTable(in, std::move(workArrays));
            writeSpecifiedPressureTable(run.report(), pressureTable, control.unitSystem(), *data.units);
            take(std::move(pressureTable.fault));
            specifiedTable = std::move(pressureTable.profile);
        }
        if (control.generatesEarthPressure() || control.generatesPyCurves()) {
            input::EarthPressureRecords records = take(input::readEarthPressureRecords(
                in, control,
                {data.earthPressure, data.surcharges, data.soilProfile, data.soilLayers, data.currentWidth,
                 data.unitWidth}));
            data.earthPressure = records.setting;
            data.surcharges = std::move(records.surcharges);
            data.soilProfile = records.soilProfile;
            data.soilLayers = std::move(records.soilLayers);
            layGivenDrainage(data, data.runState.problemNumber);
            data.currentWidth = records.currentWidth;
            data.unitWidth = records.unitWidth;
        }
        const StepClock clock(&StepTimes::pressure);
        std::vector<ActivePressureRow> generatedProfile;
        if (control.generatesEarthPressure()) generatedProfile = generateEarthPressure(run);
        if (control.earthPressureOption >= 1) {
            DrivingPressureInput drivingInput = drivingPressureInput(data);
            // The station at the excavation level keeps its driving pressure beside the retained
            // soil's curves above it: a deck's option 4 drops it, a model file's does not.
            drivingInput.excavationStationLoaded = fromModelFile(data, data.runState.problemNumber);
            DrivingPressure driving =
                applyDrivingPressure(drivingInput, std::move(specifiedTable), generatedProfile);
            writeDrivingPressureEcho(run.report(), driving.echo, control.unitSystem(), *data.units);
            takeDrivingPressure(data, std::move(driving));
            writePressureToPlot(run.streams.plot, data.pressureProfile, data.wall.incrementLength,
                                control.earthPressureOption, control.unitSystem());
            data.problemResults.pressureProfile =
                plottedPressureProfile(data.pressureProfile, data.wall.incrementLength,
                                       control.earthPressureOption, control.unitSystem());
        }
        if (hasDataBeyondTip(data.stations)) {
            writeDataBeyondTipStop(run.report());
            throw RunStopped{"stiffness and load data on stations beyond the tip of the wall"};
        }
    }

    // Soil resistance: user curves, generated curves, or both. With earth pressure option 4 the
    // pressure-displacement curves of the retained soil take the place of the user curves.
    const int userCurveCount =
        control.earthPressureOption == 4 && control.wallSectionCount > 0 ? data.pressureCurveCount
                                                                           : control.userPyCurveCount;
    const PyCurveSource source = input::pyCurveSource(control.pyOption, userCurveCount);
    input::UserPyCurvesRead userCurves =
        input::readUserPyCurves(in, control, data.wall, source, userCurveCount, std::move(data.userPyCurves));
    echoUserPyCurves(run.report(), userCurves, *data.units);
    data.userPyCurves = std::move(userCurves.userPart);
    if (userCurves.table) data.pyCurves = std::move(*userCurves.table);
    take(std::move(userCurves.fault));
    if (userCurves.tooMuchData) {
        throw RunStopped{"too much data for available storage: " + std::to_string(userCurveCount) +
                         " user p-y curves, at most " + std::to_string(userPyCurveCapacity)};
    }
    const StepClock clock(&StepTimes::pyGeneration);
    PyCurveSet generatedCurves;
    if (source == PyCurveSource::generatedOnly || source == PyCurveSource::userAndGenerated) {
        pycurves::PyGenerationResult generation =
            generateAndWritePyCurves(run, source == PyCurveSource::userAndGenerated ? userCurveCount : 0);
        generatedCurves = std::move(generation.curves);
        // The count the models used is what a later problem keeps when its soil count record
        // leaves the cycles out (a slash keeps the value held before).
        data.soilProfile.cycleCount = generation.cycleCount;
    }
    PyCurveTableResult curveTable = readPyCurves(source, userCurveCount, std::move(data.pyCurves), generatedCurves,
                                                 data.wall, data.options.curves);
    data.pyCurves = std::move(curveTable.table);
    writePyCurveTableNote(run.report(), curveTable);
    if (curveTable.stop) throw *curveTable.stop;
    writePyCurveBlock(run.streams.plot, control, source, userCurveCount, data.pyCurves);
    data.problemResults.pyCurves = pyCurveResults(data);
}

// The analysis choices a model file gives problem `problem` beside its deck text, in place of the
// run's for this problem alone (before its records are read: the p-y curves are made as the soil
// is read); curves asked for at every station by the run stay at every station, and stages asked
// to carry their state by the run carry it.
void layGivenChoices(ProblemData& data, int problem, const AnalysisOptions& runOptions) {
    data.options.curves = runOptions.curves;
    data.options.softClayJ = runOptions.softClayJ;
    data.options.staging = runOptions.staging;
    const std::vector<GivenCapacities>& given = data.options.capacities;
    if (problem < 1 || static_cast<std::size_t>(problem) > given.size()) return;
    const GivenCapacities& choices = given[static_cast<std::size_t>(problem - 1)];
    if (choices.curves && runOptions.curves != CurveDensity::everyStation) data.options.curves = *choices.curves;
    if (choices.softClayJ) data.options.softClayJ = *choices.softClayJ;
    if (choices.staging && runOptions.staging != Staging::cumulative) data.options.staging = *choices.staging;
}

// The capacities a model file gives beside its deck text, laid over the records of problem
// `problem` as read; a record the model gives none for has none.
void layGivenCapacities(ProblemData& data, int problem) {
    const std::vector<GivenCapacities>& given = data.options.capacities;
    if (problem < 1 || static_cast<std::size_t>(problem) > given.size()) return;
    const GivenCapacities& capacities = given[static_cast<std::size_t>(problem - 1)];
    for (std::size_t i = 0; i < data.crossSections.size(); ++i) {
        data.crossSections[i].capacity =
            i < capacities.crossSections.size() ? capacities.crossSections[i] : SectionCapacityInput{};
    }
    for (std::size_t i = 0; i < data.tieBacks.size(); ++i) {
        data.tieBacks[i].capacity = i < capacities.tieBacks.size() ? capacities.tieBacks[i] : std::nullopt;
    }
}

// The status of a problem's results block in the plot file: 0 when it failed, else the stage
// count, or 2 when a long-term problem follows.
int plotStatus(const ProblemData& data) {
    // A run stopped before any of its problems reached its results has none to show: the block
    // says so rather than repeat the results of an earlier run of the engine.
    if (data.results.depth.empty()) return 0;
    if (data.runState.noSolution != 0) return 0;
    if (data.runState.continuationCode == 9) return 2;
    return data.control.stageCount;
}

bool readContinuation(Run& run);

// Steps of one problem from its title to its continuation record. Returns true when another
// problem follows. A check reads, checks and warns, and solves nothing.
bool runProblem(Run& run) {
    ProblemData& data = run.data;
    RunState& state = data.runState;
    input::FreeFieldReader& in = run.input();
    if (data.options.cancellation.requested()) throw RunCancelled{data.options.cancellation.reason()};

    const std::string title = take(input::readTitle(in));
    state.title = title;
    ++state.problemNumber;
    in.setProblemNumber(state.problemNumber);
    if (state.problemNumber == 1) state.runTitle = title;
    state.continuationCode = 0;

    data.control = take(input::readControlRecord(in));
    const int controlLine = in.lineNumber();
    if (state.problemNumber >= 2) writeLine(run.report(), "/");
    report::writeReportHeader(run.report(), run.files, run.options.clock ? run.options.clock() : systemLocalTime());
    report::writeProblemLine(run.report(), state, data.control);
    report::writeProblemLine(run.streams.iterationLog, state, data.control);

    if (data.control.unitFlag == 1) data.units = &report::selectUnitLabels(1);
    if (data.control.unitFlag == 2) data.units = &report::selectUnitLabels(-1);
    echoControlParameters(run.report(), data.control);
    take(input::checkControlParameters(data.control, in, controlLine));
    take(input::checkLaterRecordCounts(data.control, in, controlLine));
    take(input::checkEarthPressureOption(data.control, in, controlLine));
    if (data.control.userPyCurveCount < 0) {
        // The deck's meaning stays: a negative count reads no user curve. It may also be a slip.
        std::string text =
            "a negative number of user p-y curves (" + std::to_string(data.control.userPyCurveCount) + ") means none";
        run.streams.console << input::withControlBytesEscaped(in.fileName()) << ":" << controlLine << ": problem "
                            << state.problemNumber << ", control record, value 8: warning: " << text << '\n';
        addMessage(run, RunMessage::Kind::warning, controlLine, std::move(text));
    }

    data.problemResults = ProblemResults{};
    layGivenChoices(data, state.problemNumber, run.options.analysis);
    readProblemData(run);
    layGivenCapacities(data, state.problemNumber);
    std::vector<input::InputWarning> warnings =
        input::plausibilityWarnings({data.control, data.wall, data.wallSections, data.crossSections, data.tieBacks,
                                     data.earthPressure, data.surcharges, data.soilLayers},
                                    in);
    const bool modelFile = fromModelFile(data, state.problemNumber);
    const input::CheckedRecords records{data.control,  data.wall,          data.wallSections, data.crossSections,
                                        data.tieBacks, data.earthPressure, data.surcharges,   data.soilLayers};
    if (modelFile) {
        for (input::InputWarning& warning : input::modelFileWarnings(records)) warnings.push_back(std::move(warning));
    }
    if (run.options.convertedInput) {
        for (input::InputWarning& warning : warnings) warning.line = 0;
    }
    for (const input::InputWarning& warning : warnings) {
        run.streams.console << warningMessage(warning, in.fileName(), state.problemNumber) << '\n';
        addMessage(run, RunMessage::Kind::warning, warning.line, warning.text);
    }
    if (modelFile) {
        // Where a tie-back acts is said in the report beside the warnings; it is not one.
        std::vector<input::InputWarning> block = warnings;
        for (input::InputWarning& note : input::tieBackStationNotes(records)) block.push_back(std::move(note));
        writeWarningsBlock(run.report(), block);
    } else {
        writeWarningsBlock(run.report(), warnings);
    }
    if (run.options.checkOnly) return readContinuation(run);

    const bool cumulative = data.options.staging == Staging::cumulative && data.control.isStaged();
    if (!cumulative || state.problemNumber == 1) data.carriedState.reset();
    if (cumulative && data.carriedState &&
        (data.carriedState->incrementCount != data.wall.incrementCount ||
         data.carriedState->incrementLength != data.wall.incrementLength)) {
        writeLine(run.report(), "//,'     ERROR STOP -- CUMULATIVE STAGES NEED THE SAME STATIONS IN EVERY STAGE'");
        auto stations = [](int count, double length) {
            char text[64];
            std::snprintf(text, sizeof text, "%d increments of %g", count, length);
            return std::string(text);
        };
        throw RunStopped{"cumulative stages need the same stations in every stage: this stage has " +
                         stations(data.wall.incrementCount, data.wall.incrementLength) + ", the stage before it " +
                         stations(data.carriedState->incrementCount, data.carriedState->incrementLength)};
    }
    WallSolution solution = [&] {
        const StepClock clock(&StepTimes::iteration);
        return solveProblem(data.stations, wallIterationInput(data));
    }();
    std::optional<CarriedState> startState = std::move(data.carriedState);
    data.carriedState = std::move(solution.carried);
    const StepClock writing(&StepTimes::writing);
    writeIteration(run.report(), run.streams.iterationLog, state, data.control, solution, *data.units);
    if (fromModelFile(data, state.problemNumber) && solution.verdict.verdict == Verdict::deflectionExceeded) {
        writeCannotStand(run.report(), solution.verdict, *data.units);
    }
    if (solution.stationsNotInOrder) throw RunStopped{"the stations of the p-y curves are not in order"};
    // A deck's wall beyond its allowable deflection keeps its console as it was: its report says so.
    if (!solution.refusal.empty() && (modelFile || solution.verdict.verdict != Verdict::deflectionExceeded)) {
        run.streams.console << in.fileName() << ": problem " << state.problemNumber
                            << ": no solution: " << solution.refusal << '\n';
    }
    const IterationVerdict verdict = solution.verdict;
    data.problemResults.deflectionChanges.reserve(solution.history.size());
    for (const IterationRow& row : solution.history) data.problemResults.deflectionChanges.push_back(row.maxChange);
    data.problemResults.springs = std::move(solution.springs);
    data.results = std::move(solution.results);
    if (!verdict.failed()) {
        refuseNonFiniteResults(data.results, data.stations.incrementCount);
        printResults(run.report(), data.results, data.control.unitSystem(), *data.units);
    }
    state.noSolution = verdict.failed() ? 1 : 0;
    if (state.noSolution != 0) run.anyNoSolution = true;
    data.runSummary.problems.push_back(summarise(data, verdict));
    data.runSummary.results.push_back(collectResults(data, data.runSummary.problems.back()));
    if (fromModelFile(data, state.problemNumber) && !verdict.failed() && data.control.generatesEarthPressure()) {
        std::vector<input::TieBackOutcomeForWarning> kept;
        for (const TieBackOutcome& t : data.runSummary.results.back().tieBacks) {
            const std::size_t index = static_cast<std::size_t>(t.number - 1);
            if (index < data.tieBacks.size()) kept.push_back({t.number, data.tieBacks[index].prestress, -t.anchorForce});
        }
        for (const input::InputWarning& warning :
             input::loadOnlySoilWarnings(data.control.earthPressureOption, kept, data.control.unitSystem())) {
            run.streams.console << warningMessage(warning, in.fileName(), state.problemNumber) << '\n';
            addMessage(run, RunMessage::Kind::warning, 0, warning.text);
        }
    }
    if (cumulative) {
        ProblemResults& results = data.runSummary.results.back();
        results.staging = Staging::cumulative;
        for (const StationResult& station : results.stations) {
            const double start = startState ? startState->y[StationTable::position(station.station)] : 0.0;
            results.deflectionGained.push_back(station.deflection - start);
        }
        if (verdict.failed()) run.failedCumulativeStage = state.problemNumber;
    }
    return readContinuation(run);
}

// The continuation record after a problem. Returns true when another problem follows.
bool readContinuation(Run& run) {
    ProblemData& data = run.data;
    RunState& state = data.runState;
    input::FreeFieldReader& in = run.input();
    int continuationCode = 0;
    take(in.read("continuation record", continuationCode));
    state.continuationCode = continuationCode;
    if (continuationCode == 0 || continuationCode == data.control.stageCount) return false;
    writeProblemToPlot(run.streams.plot, data.results, data.control.unitFlag, plotStatus(data));
    pressure::releaseWorkArrays(data.pressureProfile);
    return true;
}

// "walls.dat: problem 2: ", which opens the console line of a stop.
std::string stopPlace(Run& run) {
    std::string place = input::withControlBytesEscaped(run.input().fileName()) + ": ";
    const int problem = run.data.runState.problemNumber;
    if (problem > 0) place += "problem " + std::to_string(problem) + ": ";
    return place;
}

// Says on the console where and why the run stopped, and keeps the same text as a message of the run.
void sayStop(Run& run, std::string text) {
    run.streams.console << stopPlace(run) << text << '\n';
    addMessage(run, RunMessage::Kind::stop, 0, std::move(text));
}

void endRun(Run& run) {
    const StepClock clock(&StepTimes::writing);
    writeLine(run.report(), "//,'     END OF ANALYSIS                             '");
    writeLine(run.streams.iterationLog, "//,'     END OF ANALYSIS                             '");
    // The final block: after a stop it carries what the previous problem left.
    writeProblemToPlot(run.streams.plot, run.data.results, run.data.control.unitFlag, plotStatus(run.data));
}

}  // namespace

RunOutcome analyse(ProblemData& data, const RunFiles& files, RunStreams& streams, const RunOptions& options) {
    std::ostream& console = streams.console;
    Run run{data, files, options, streams};
    data.runState = RunState{};
    data.results = ResultColumns{};
    data.options = options.analysis;
    if (options.analysis.timeLimit.count() > 0)
        data.options.cancellation = data.options.cancellation.until(Cancellation::Clock::now() + options.analysis.timeLimit);
    RunOutcome outcome = RunOutcome::solved;
    try {
        try {
            if (options.inputNotFound) {
                // Nothing to analyse: the front end did not write the file it named.
                console << files.inputPath << ": the input data file does not exist\n";
                addMessage(run, RunMessage::Kind::stop, 0, "the input data file does not exist");
                writeLine(run.report(), "//,'     ERROR STOP -- INPUT DATA FILE NOT FOUND: ',A",
                          files.inputPath);
                throw RunStopped{};
            }
            while (runProblem(run)) {
                // A full disk ends the run at once: nothing more of it can be kept.
                if (streams.report.bad() || streams.plot.bad() || streams.iterationLog.bad()) throw WriteFailed{};
                if (run.failedCumulativeStage != 0) break;
            }
            if (run.failedCumulativeStage != 0 && data.runSummary.problems.size() <
                                                      static_cast<std::size_t>(std::max(data.control.stageCount, 0))) {
                // Each cumulative stage starts from the state of the one before: without it there is
                // nothing to start from.
                writeLine(run.report(), "//,'     THE LATER STAGES ARE NOT ANALYSED: EACH STARTS FROM THE STATE OF THE STAGE BEFORE'");
                sayStop(run, "stage " + std::to_string(run.failedCumulativeStage) +
                                 " has no solution: the later stages, which start from its state, are not analysed");
            }
            if (run.anyNoSolution) outcome = RunOutcome::noSolution;
        } catch (const InputStop& stop) {
            input::InputError error = stop.error;
            if (run.options.convertedInput) {
                // The deck made from a model file is not the user's: its lines and their
                // numbers would point at the wrong place. Problem, record and value remain.
                error.line = 0;
                error.recordLine = 0;
                error.quotedLines.clear();
                error.notes.clear();
            }
            RunMessage message{RunMessage::Kind::inputError, error.problemNumber, error.line, error.message()};
            message.record = error.record;
            message.valueNumber = error.valueNumber;
            message.found = error.found;
            message.expected = error.expected;
            data.runSummary.messages.push_back(std::move(message));
            console << error.fullMessage();
            writeLine(run.report(), "//,A", error.reportLine());
            for (const std::string& line : error.reportDetailLines()) writeLine(run.report(), "A", line);
            throw RunStopped{};
        } catch (const RunCancelled& cancelled) {
            writeLine(run.report(), "//,'     ANALYSIS STOPPED -- ',A", upperCase(cancelled.reason));
            throw RunStopped{cancelled.reason};
        } catch (const NumericStop& stop) {
            console << run.input().fileName() << ": problem " << run.data.runState.problemNumber << ", "
                    << stop.origin << ": " << stop.fault << '\n';
            addMessage(run, RunMessage::Kind::stop, 0, stop.origin + ": " + stop.fault);
            writeLine(run.report(), "//,A", stop.reportLine);
            throw RunStopped{};
        }
        endRun(run);
    } catch (const RunStopped& stop) {
        data.runSummary.stoppedProblem = stoppedProblemResults(data);
        if (!stop.reason.empty()) sayStop(run, stop.reason);
        endRun(run);
        outcome = RunOutcome::stopped;
    } catch (const ProcessStop& stop) {
        console << (stop.code.empty() ? "STOP" : "STOP " + stop.code) << '\n';
        sayStop(run, "stopped by a consistency check" + (stop.reason.empty() ? "" : ": " + stop.reason));
        outcome = RunOutcome::processStop;
    } catch (const WorkArrayFailure&) {
        sayStop(run, "the work arrays could not be obtained or released");
        outcome = RunOutcome::workArrayFailure;
    } catch (const WriteFailed&) {
        outcome = RunOutcome::writeFailed;
    }
    if (outcome != RunOutcome::workArrayFailure) pressure::releaseWorkArrays(data.pressureProfile);
    return outcome;
}

}  // namespace kestro::engine
