// The analysis of one problem: the iteration on soil springs and flexural stiffness to a verdict.
#include "wall/solveProblem.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"
#include "wall/applyHinge.h"
#include "wall/assignSoilSprings.h"
#include "wall/oscillationDamping.h"
#include "wall/solveStationTable.h"
#include "wall/updateStationEI.h"

namespace kestro {
namespace {

using report::writeLine;

// Damping is tried only once the iteration has had its chance to settle.
constexpr int firstDampedIteration = 41;

// A solved wall is in equilibrium when the force and the moment that nothing holds are below this
// share of its loads and spring forces (the moment measured with the wall's length as lever arm).
// A held wall balances to rounding, some 1e-12; a station pinned by a zero pivot carries a share of
// the load near one.
constexpr double equilibriumTolerance = 1.0e-6;

// A wall whose equations cannot be solved accurately even with this few increments is singular:
// its supports leave it free to move.
constexpr int fewestIncrementsOfAHeldWall = 10;

// The first `count` entries of a list; fewer when the list holds fewer.
template <class T>
std::span<const T> firstOf(const std::vector<T>& list, int count) {
    return std::span<const T>(list).first(std::min(list.size(), static_cast<std::size_t>(std::max(count, 0))));
}

void updateStiffness(ProblemData& data) {
    updateStationEI(data.stations, firstOf(data.wallSections, data.control.wallSectionCount),
                    data.crossSections, data.wall.incrementLength, data.control.unitSystem());
}

// The problem line once more, so that it stands right before the results.
void writeProblemLine(std::ostream& report, const ProblemData& data) {
    const RunState& state = data.runState;
    if (data.control.isStaged()) {
        writeLine(report, "/,6X,'Stage No :',I2,2X,A70", state.problemNumber, state.runTitle);
    } else if (state.problemNumber == 1) {
        writeLine(report, "/,6X,A70", state.title);
    } else {
        writeLine(report, "/,6X,'Long Term :',2X,A70", state.runTitle);
    }
}

void writeMonitoringHeader(std::ostream& log) {
    // clang-format off
    writeLine(log, "//,'     ITERATION MONITORING',/,"
                   "'     --------------------',//,"
                   "'    ITER     NODES      MAX. CHANGE     DEF.  ','      DEF.        DEF.        DEF. ',/,"
                   "'            EXC. TOL.    DEFLECTION    NODE 0 ','     NODE 1      NODE 2      NODE 3',/,"
                   "'    ----    ---------   -----------    ------ ','     ------      ------      ------'");
    // clang-format on
}

// True when something can carry a lateral load on the wall: a spring or tie-back on a station, a
// p-y curve with resistance acting on the wall, or a specified deflection. A rotational restraint
// or a specified slope alone carries no force.
bool wallHasSupport(const ProblemData& data) {
    const StationTable& table = data.stations;
    const int N = table.incrementCount;
    for (int I = 0; I <= N; ++I) {
        if (table.at(table.S, I) != 0.0) return true;
        const int code = table.stationCode[StationTable::position(I)];
        if (code == 2 || code == 4) return true;
    }
    for (const PyCurveTableEntry& curve : data.pyCurves.curves) {
        if (curve.firstStation > N || curve.lastStation < 0) continue;
        for (const PyPoint& point : curve.points) {
            if (point.p != 0.0) return true;
        }
    }
    return false;
}

// True when the wall carries a load or a couple.
bool wallIsLoaded(const StationTable& table) {
    for (int I = 0; I <= table.incrementCount; ++I) {
        if (table.at(table.Q, I) != 0.0 || table.at(table.T, I) != 0.0) return true;
    }
    return false;
}

// The verdict of a solution that rounding swamps; a wall that no increment count solves is not held.
IterationVerdict swampedVerdict(const SolutionFigures& figures, int iterationCount) {
    if (figures.largestIncrementCount < fewestIncrementsOfAHeldWall) {
        return {.verdict = Verdict::notInEquilibrium, .iterationCount = iterationCount, .nMax = figures.nMax,
                .nTol = figures.nTol, .unbalancedForce = figures.unbalancedForce, .loadScale = figures.loadScale};
    }
    return {.verdict = Verdict::roundingSwamped, .iterationCount = iterationCount, .nMax = figures.nMax,
            .nTol = figures.nTol, .largestIncrementCount = figures.largestIncrementCount};
}

// A solution that stands as a result is checked once more as a free body: the force and the moment
// that no load, spring, soil or specified condition accounts for must vanish against the loads.
IterationVerdict checkedForEquilibrium(const IterationVerdict& verdict, const SolutionFigures& figures,
                                       double wallLength) {
    if (verdict.failed()) return verdict;
    const double allowed = equilibriumTolerance * figures.loadScale;
    if (std::fabs(figures.unbalancedForce) <= allowed &&
        std::fabs(figures.unbalancedMoment) <= allowed * wallLength) {
        return verdict;
    }
    IterationVerdict unbalanced = verdict;
    unbalanced.verdict = Verdict::notInEquilibrium;
    unbalanced.unbalancedForce = figures.unbalancedForce;
    unbalanced.loadScale = figures.loadScale;
    return unbalanced;
}

// Soil springs at the current deflections, then one direct solution.
SolutionFigures solveOnce(ProblemContext& context) {
    ProblemData& data = context.data;
    if (assignSoilSprings(data.stations, data.pyCurves, data.wall.incrementLength) ==
        SoilSpringOutcome::stationsNotInOrder) {
        writeLine(context.report, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
        throw RunStopped{"the stations of the p-y curves are not in order"};
    }
    return solveStationTable(data.stations, data.wall.incrementLength, data.specifiedConditions,
                             data.wall.closureTolerance, data.wall.maxDeflection);
}

IterationVerdict iterate(ProblemContext& context, int maxIterations, SolutionFigures& figures) {
    ProblemData& data = context.data;
    StationTable& table = data.stations;
    const int N = table.incrementCount;
    const double tolerance = data.wall.closureTolerance;
    const double* y = StationTable::zero(table.y);
    const bool hinged = data.control.hingeOption == 1;
    const auto tieBacks = firstOf(data.tieBacks, data.control.tieBackCount);

    IterationHistory history;
    history.yPrev1.assign(y, y + N + 1);
    int it = 1;
    while (true) {
        figures = solveOnce(context);
        if (figures.accuracy == SolutionAccuracy::untrusted) return swampedVerdict(figures, it);
        writeLine(context.iterationLog, "3X,I4,6X,I4,6X,1P,5E12.3", it, figures.nTol, figures.maxChange,
                  y[0], y[1], y[2], y[3]);
        data.problemResults.deflectionChanges.push_back(figures.maxChange);
        if (figures.nMax > 0) return {Verdict::deflectionExceeded, it, figures.nMax, figures.nTol};

        int nTol = 0;
        for (int I = 0; I <= N; ++I) {
            if (std::fabs(y[I] - history.yPrev1[static_cast<std::size_t>(I)]) > tolerance) ++nTol;
        }
        // The first two iterations are never accepted: the springs of iteration 1 were taken at zero
        // deflection.
        if (it > 2 && nTol == 0) return {Verdict::converged, it, figures.nMax, nTol};
        if (it >= firstDampedIteration) dampOscillation(table, history, tolerance);
        shiftHistory(history, table, it);

        updateStiffness(data);
        if (hinged && !tieBacks.empty()) applyHinge(table, tieBacks);

        ++it;
        if (it > maxIterations) return {Verdict::limitReached, maxIterations, figures.nMax, nTol};
    }
}

// The reason a problem has no solution, in the console's words; empty for the verdicts of the
// iteration that the report alone states.
std::string refusalReason(const IterationVerdict& verdict, const ProblemData& data) {
    switch (verdict.verdict) {
        case Verdict::noSupport:
            return "the wall has no support: no spring, tie-back, p-y curve or specified deflection carries its load";
        case Verdict::notInEquilibrium:
            return "equilibrium is not met: the supports of the wall cannot hold its load";
        case Verdict::roundingSwamped:
            return "rounding swamps the solution with " + std::to_string(data.stations.incrementCount) +
                   " increments; this wall allows at most " + std::to_string(verdict.largestIncrementCount);
        default: return {};
    }
}

void writeVerdict(ProblemContext& context, const IterationVerdict& verdict, int maxIterations) {
    writeLine(context.report, "//,'     RESULTS',/,'     -------',/,'     NUMBER OF ITERATIONS : ',I3",
              verdict.iterationCount);
    const report::UnitLabels& units = *context.data.units;
    for (std::ostream* out : {&context.report, &context.iterationLog}) {
        switch (verdict.verdict) {
            case Verdict::noSupport:
                writeLine(*out, "/,'     ***** NO SOLUTION: THE WALL HAS NO SUPPORT *****',/,"
                                "'     ***** NO SPRING, TIE-BACK, P-Y CURVE OR SPECIFIED DEFLECTION CARRIES ITS LOAD *****'");
                break;
            case Verdict::notInEquilibrium:
                writeLine(*out, "/,'     ***** NO SOLUTION: EQUILIBRIUM IS NOT MET *****',/,"
                                "'     ***** UNBALANCED FORCE',1P,E11.3,1X,A3,', LOADS AND SPRING FORCES',1P,E11.3,1X,A3,' *****'",
                          verdict.unbalancedForce, units.force3, verdict.loadScale, units.force3);
                break;
            case Verdict::roundingSwamped:
                writeLine(*out, "/,'     ***** NO SOLUTION: ROUNDING SWAMPS THE SOLUTION WITH',I8,' INCREMENTS *****',/,"
                                "'     ***** THIS WALL ALLOWS AT MOST',I8,' INCREMENTS *****'",
                          context.data.stations.incrementCount, verdict.largestIncrementCount);
                break;
            default: break;
        }
    }
    if (const std::string reason = refusalReason(verdict, context.data); !reason.empty()) {
        context.console << context.input.fileName() << ": problem " << context.data.runState.problemNumber
                        << ": no solution: " << reason << '\n';
    }
    if (maxIterations == 0) return;
    for (std::ostream* out : {&context.report, &context.iterationLog}) {
        if (verdict.verdict == Verdict::deflectionExceeded) {
            writeLine(*out, "/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****'",
                      verdict.nMax);
        } else if (verdict.verdict == Verdict::limitReached && verdict.nTol > 0) {
            writeLine(*out, "/,'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',/,"
                            "'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED',' TOLERANCE *****'");
        }
    }
}

// The largest resistance, per unit length, of a curve on the side of deflection y.
double largestResistance(const PyCurveTableEntry& curve, double y) {
    double largest = 0.0;
    for (const PyPoint& point : curve.plotPoints) {
        if ((y >= 0.0) == (point.y >= 0.0)) largest = std::max(largest, std::fabs(point.p));
    }
    return largest;
}

// The soil springs of the last iteration: the curve or the interpolated pair that covers each
// station, the secant stiffness and the mobilisation of its resistance.
std::vector<SpringAtStation> lastSprings(const StationTable& table, const PyCurveTable& curves, double h) {
    std::vector<SpringAtStation> springs;
    const auto& list = curves.curves;
    for (int I = 0; I <= table.incrementCount; ++I) {
        SpringAtStation spring{.station = I, .depth = I * h};
        spring.resistance = table.at(table.soilReaction, I);
        const double y = table.at(table.y, I);
        double largest = 0.0;
        for (std::size_t c = 0; c < list.size(); ++c) {
            const PyCurveTableEntry& curve = list[c];
            if (I >= curve.firstStation && I <= curve.lastStation) {
                spring.curve = static_cast<int>(c) + 1;
                largest = largestResistance(curve, y);
                break;
            }
            if (curve.interpolateWithNext != 0 && c + 1 < list.size() && I > curve.lastStation &&
                I < list[c + 1].firstStation) {
                const PyCurveTableEntry& next = list[c + 1];
                const double ratio = static_cast<double>(I - curve.lastStation) / (next.firstStation - curve.lastStation);
                spring.curve = static_cast<int>(c) + 1;
                spring.pairedCurve = static_cast<int>(c) + 2;
                largest = largestResistance(curve, y) + ratio * (largestResistance(next, y) - largestResistance(curve, y));
                break;
            }
        }
        if (y != 0.0 && spring.resistance != 0.0) spring.secantStiffness = -spring.resistance / y;
        if (largest > 0.0) spring.mobilisation = std::fabs(spring.resistance) / largest;
        springs.push_back(spring);
    }
    return springs;
}

}  // namespace

IterationVerdict solveProblem(ProblemContext& context) {
    ProblemData& data = context.data;
    StationTable& table = data.stations;
    const int maxIterations = data.wall.maxIterations;

    updateStiffness(data);
    std::fill(table.y.begin(), table.y.end(), 0.0);
    writeProblemLine(context.report, data);
    writeMonitoringHeader(context.iterationLog);

    IterationVerdict verdict;
    if (!wallHasSupport(data) && wallIsLoaded(table)) {
        verdict = {.verdict = Verdict::noSupport};
    } else if (maxIterations == 0) {
        writeLine(context.iterationLog, "/,20X");
        const SolutionFigures figures = solveOnce(context);
        verdict = figures.accuracy == SolutionAccuracy::untrusted
                      ? swampedVerdict(figures, 0)
                      : checkedForEquilibrium({Verdict::linear, 0, figures.nMax, figures.nTol}, figures,
                                              data.wall.incrementLength * table.incrementCount);
    } else {
        SolutionFigures figures;
        verdict = checkedForEquilibrium(iterate(context, maxIterations, figures), figures,
                                        data.wall.incrementLength * table.incrementCount);
    }
    extrapolateEndDeflections(table);
    data.problemResults.springs = lastSprings(table, data.pyCurves, data.wall.incrementLength);
    writeVerdict(context, verdict, maxIterations);
    return verdict;
}

}  // namespace kestro
