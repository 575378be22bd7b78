// Wall problems for tests, built directly in their records, with string streams as the run files.
#include "wall/wallProblem.h"

#include "engine/wallIterationInput.h"
#include "output/printResults.h"
#include "output/writeIteration.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace kestro::testing {

WallProblem::WallProblem(int incrementCount, double incrementLength, double EI, int unitFlag) {
    data.runState.problemNumber = 1;
    data.runState.title = "TEST WALL";
    data.runState.runTitle = "TEST WALL";
    // Only unitFlag 1 selects the first label set; any other value selects the second.
    data.units = &report::selectUnitLabels(unitFlag == 1 ? 1 : -1);
    data.control.unitFlag = unitFlag;
    data.control.wallSectionCount = 1;
    data.control.crossSectionCount = 1;
    data.control.stageCount = 1;
    data.wall.incrementCount = incrementCount;
    data.wall.incrementLength = incrementLength;
    data.wall.maxDeflection = 1.0e30;
    data.wall.closureTolerance = 1.0e-9;
    data.wall.maxIterations = 100;
    data.wall.analysisWidth = 1.0;
    const double length = incrementCount * incrementLength;
    // The single wall section covers the whole wall, from depth 0 to its full length. For unitFlag
    // 1 that length is divided by 12 so the depth is given in the unit sections are read in.
    data.wallSections = {{0.0, unitFlag == 1 ? length / 12.0 : length, 1}};
    CrossSection section;
    section.EItop = section.EIbottom = EI;
    data.crossSections = {section};
}

void WallProblem::prepare() {
    // The counts are taken from the vectors at this call. Conditions or tie-backs added afterwards
    // go uncounted and miss the station table setup.
    data.control.specifiedPointCount = static_cast<int>(data.specifiedConditions.size());
    data.control.tieBackCount = static_cast<int>(data.tieBacks.size());
    prepareStationTable(data.stations, data.wall.incrementCount, data.specifiedConditions);
}

WallIterationInput WallProblem::iterationInput() const { return wallIterationInput(data); }

WallSolution WallProblem::solve() {
    // The iteration input is rebuilt from data on every call, so edits made to data between solves
    // take effect.
    WallSolution solution = solveProblem(data.stations, iterationInput());
    writeIteration(report, log, data.runState, data.control, solution, *data.units);
    data.results = solution.results;
    return solution;
}

void WallProblem::printResults() {
    kestro::printResults(report, data.results, data.control.unitSystem(), *data.units);
}

void WallProblem::addUserCurve(int station, std::initializer_list<PyPoint> pointsPerUnitLength,
                               int interpolateWithNext) {
    PyCurveTableEntry curve;
    curve.firstStation = curve.lastStation = station;
    curve.interpolateWithNext = interpolateWithNext;
    curve.plotPoints = pointsPerUnitLength;
    curve.points = pointsPerUnitLength;
    // The table points hold p per station: the per-unit-length value times the increment length,
    // so p = 10 with h = 0.5 becomes 5. plotPoints keep the values as given.
    for (PyPoint& point : curve.points) point.p *= data.wall.incrementLength;
    data.pyCurves.curves.push_back(curve);
}

}  // namespace kestro::testing
