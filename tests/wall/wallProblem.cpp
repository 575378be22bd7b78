// Wall problems for tests, built directly in their records, with string streams as the run files.
#include "wall/wallProblem.h"

#include <algorithm>
#include <span>

#include "output/printResults.h"
#include "output/writeIteration.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace kestro::testing {

WallProblem::WallProblem(int incrementCount, double incrementLength, double EI, int unitFlag) {
    data.runState.problemNumber = 1;
    data.runState.title = "TEST WALL";
    data.runState.runTitle = "TEST WALL";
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
    data.wallSections = {{0.0, unitFlag == 1 ? length / 12.0 : length, 1}};
    CrossSection section;
    section.EItop = section.EIbottom = EI;
    data.crossSections = {section};
}

void WallProblem::prepare() {
    data.control.specifiedPointCount = static_cast<int>(data.specifiedConditions.size());
    data.control.tieBackCount = static_cast<int>(data.tieBacks.size());
    prepareStationTable(data.stations, data.wall.incrementCount, data.specifiedConditions);
}

namespace {

template <class T>
std::span<const T> firstOf(const std::vector<T>& list, int count) {
    return std::span<const T>(list).first(std::min(list.size(), static_cast<std::size_t>(std::max(count, 0))));
}

}  // namespace

WallIterationInput WallProblem::iterationInput() const {
    const ControlParameters& control = data.control;
    return {.wall = data.wall,
            .specifiedConditions = data.specifiedConditions,
            .nodes = firstOf(data.specifiedConditions, control.specifiedPointCount),
            .wallSections = firstOf(data.wallSections, control.wallSectionCount),
            .crossSections = data.crossSections,
            .units = control.unitSystem(),
            .hinged = control.hingeOption == 1,
            .tieBacks = firstOf(data.tieBacks, control.tieBackCount),
            .restraints = data.stiffnessAndLoad.restraints,
            .appliedCouples = data.stiffnessAndLoad.appliedCouples,
            .curves = data.pyCurves};
}

WallSolution WallProblem::solve() {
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
    for (PyPoint& point : curve.points) point.p *= data.wall.incrementLength;
    data.pyCurves.curves.push_back(curve);
}

}  // namespace kestro::testing
