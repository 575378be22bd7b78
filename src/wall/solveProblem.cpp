// The analysis of one problem: the iteration on soil springs and flexural stiffness to a verdict.
#include "wall/solveProblem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/runStop.h"
#include "wall/applyHinge.h"
#include "wall/assignSoilSprings.h"
#include "wall/oscillationDamping.h"
#include "wall/solveStationTable.h"
#include "wall/stageSprings.h"
#include "wall/stationResults.h"
#include "wall/updateStationEI.h"

namespace kestro {
namespace {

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

// A spring on its curve stands at its ultimate once it carries this share of the largest
// resistance of the curve's side.
constexpr double fullyMobilised = 0.999;

void updateStiffness(StationTable& table, const WallIterationInput& input) {
    updateStationEI(table, input.wallSections, input.crossSections, input.wall.incrementLength, input.units);
}

// True when something can carry a lateral load on the wall: a spring or tie-back on a station, a
// p-y curve with resistance acting on the wall, or a specified deflection. A rotational restraint
// or a specified slope alone carries no force.
bool wallHasSupport(const StationTable& table, const PyCurveTable& curves) {
    const int N = table.incrementCount;
    for (int I = 0; I <= N; ++I) {
        if (table.at(table.S, I) != 0.0) return true;
        const int code = table.stationCode[StationTable::position(I)];
        if (code == 2 || code == 4) return true;
    }
    for (const PyCurveTableEntry& curve : curves.curves) {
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

// The verdict of a deflection beyond the allowable one, with the largest deflection and where.
IterationVerdict exceededVerdict(const StationTable& table, double h, int iterationCount, const SolutionFigures& figures) {
    IterationVerdict verdict{Verdict::deflectionExceeded, iterationCount, figures.nMax, figures.nTol};
    const double* y = StationTable::zero(table.y);
    for (int I = 0; I <= table.incrementCount; ++I) {
        if (!(std::fabs(y[I]) <= std::fabs(verdict.largestDeflection))) {
            verdict.largestDeflection = y[I];
            verdict.largestDeflectionDepth = I * h;
        }
    }
    return verdict;
}

// The verdict of a solution that rounding swamps. Rounding is blamed only where the arithmetic,
// not the wall, is the limit: the same iteration at a coarse mesh, within the increment count the
// wall allows, must stay within the allowable deflection. Where it does not, the wall cannot stand
// and the verdict says so with the coarse solution's largest deflection. A wall that no increment
// count solves is not held.
IterationVerdict swampedVerdict(const StationTable& table, const WallIterationInput& input,
                                const SolutionFigures& figures, int iterationCount) {
    const int N = table.incrementCount;
    const int allowed = std::max(figures.largestIncrementCount, fewestIncrementsOfAHeldWall);
    const int factor = (N + allowed - 1) / allowed;
    if (input.wall.maxIterations > 0 && factor >= 2 && N / factor >= 2) {
        const CoarseSolution coarse =
            solveCoarsened(table, input.wall.incrementLength, input.specifiedConditions, factor);
        if (coarse.trusted && !(std::fabs(coarse.largestDeflection) <= input.wall.maxDeflection)) {
            IterationVerdict verdict{Verdict::deflectionExceeded, iterationCount, std::max(figures.nMax, 1),
                                     figures.nTol};
            verdict.largestDeflection = coarse.largestDeflection;
            verdict.largestDeflectionDepth = coarse.depth;
            return verdict;
        }
    }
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
SolutionFigures solveOnce(StationTable& table, const WallIterationInput& input, const SoilSpringWalk& walk,
                          const StageSprings* stage) {
    assignSoilSprings(table, input.curves, walk, input.wall.incrementLength);
    if (stage != nullptr) applyStageSprings(table, *stage, input.curves, walk, input.wall.incrementLength);
    return solveStationTable(table, input.wall.incrementLength, input.specifiedConditions,
                             input.wall.closureTolerance, input.wall.maxDeflection);
}

// The iteration to its verdict; the monitoring rows go to the history of the solution.
IterationVerdict iterate(StationTable& table, const WallIterationInput& input, const SoilSpringWalk& walk,
                         const StageSprings* stage, WallSolution& solution, SolutionFigures& figures) {
    const int N = table.incrementCount;
    const int maxIterations = input.wall.maxIterations;
    const double tolerance = input.wall.closureTolerance;
    const double* y = StationTable::zero(table.y);

    IterationHistory history;
    history.yPrev1.assign(y, y + N + 1);
    int it = 1;
    while (true) {
        // A deck may ask for 10^9 iterations with a tolerance of 0: only the caller can end that.
        if (input.cancellation != nullptr && input.cancellation->requested())
            throw RunCancelled{input.cancellation->reason()};
        figures = solveOnce(table, input, walk, stage);
        if (figures.accuracy == SolutionAccuracy::untrusted) return swampedVerdict(table, input, figures, it);
        solution.history.push_back({it, figures.nTol, figures.maxChange, {y[0], y[1], y[2], y[3]}});
        if (figures.nMax > 0) return exceededVerdict(table, input.wall.incrementLength, it, figures);

        int nTol = 0;
        for (int I = 0; I <= N; ++I) {
            if (std::fabs(y[I] - history.yPrev1[static_cast<std::size_t>(I)]) > tolerance) ++nTol;
        }
        // The first two iterations are never accepted: the springs of iteration 1 were taken at zero
        // deflection.
        if (it > 2 && nTol == 0) return {Verdict::converged, it, figures.nMax, nTol};
        if (it >= firstDampedIteration) dampOscillation(table, history, tolerance);
        shiftHistory(history, table, it);

        updateStiffness(table, input);
        if (input.hinged && !input.tieBacks.empty()) applyHinge(table, input.tieBacks);

        ++it;
        if (it > maxIterations) return {Verdict::limitReached, maxIterations, figures.nMax, nTol};
    }
}

// A length as the console shows it: four significant digits and the unit.
std::string lengthText(double value, UnitSystem units) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4g %s", value, units == UnitSystem::si ? "m" : "in");
    return text;
}

// The reason a problem has no solution, in the console's words; empty for the verdicts of the
// iteration that the report alone states.
std::string refusalReason(const IterationVerdict& verdict, int incrementCount, const WallModel& wall,
                          UnitSystem units) {
    switch (verdict.verdict) {
        case Verdict::deflectionExceeded:
            return "the wall cannot stand: its deflection reaches " + lengthText(verdict.largestDeflection, units) +
                   " at a depth of " + lengthText(verdict.largestDeflectionDepth, units) +
                   ", beyond the allowable " + lengthText(wall.maxDeflection, units) +
                   "; check the embedment, the soil's strength and its units, and the supports";
        case Verdict::noSupport:
            return "the wall has no support: no spring, tie-back, p-y curve or specified deflection carries its load";
        case Verdict::notInEquilibrium:
            return "equilibrium is not met: the supports of the wall cannot hold its load";
        case Verdict::roundingSwamped:
            return "rounding swamps the solution with " + std::to_string(incrementCount) +
                   " increments; this wall allows at most " + std::to_string(verdict.largestIncrementCount);
        default: return {};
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

WallSolution solveProblem(StationTable& table, const WallIterationInput& input) {
    WallSolution solution;
    solution.maxIterations = input.wall.maxIterations;
    solution.incrementCount = table.incrementCount;
    const double wallLength = input.wall.incrementLength * table.incrementCount;

    updateStiffness(table, input);
    std::fill(table.y.begin(), table.y.end(), 0.0);
    if (input.previous != nullptr && input.previous->y.size() == table.y.size()) table.y = input.previous->y;
    // The curve pairs of the soil springs: the same in every iteration.
    const SoilSpringWalk walk = walkSoilSprings(input.curves);
    std::optional<StageSprings> stage;
    if (input.withMemory && !walk.stationsNotInOrder) {
        stage = prepareStageSprings(table, input.curves, walk, input.wall.incrementLength, input.previous);
    }
    const StageSprings* springs = stage ? &*stage : nullptr;

    // A wall with nothing to carry its load is not solved; otherwise the first solution finds the
    // curves' stations out of order before anything else, and the iteration stops there.
    const bool solvable = wallHasSupport(table, input.curves) || !wallIsLoaded(table);
    solution.linear = solvable && solution.maxIterations == 0;
    if (solvable && walk.stationsNotInOrder) {
        solution.stationsNotInOrder = true;
        return solution;
    }

    IterationVerdict verdict;
    if (!solvable) {
        verdict = {.verdict = Verdict::noSupport};
    } else if (solution.linear) {
        const SolutionFigures figures = solveOnce(table, input, walk, springs);
        verdict = figures.accuracy == SolutionAccuracy::untrusted
                      ? swampedVerdict(table, input, figures, 0)
                      : checkedForEquilibrium({Verdict::linear, 0, figures.nMax, figures.nTol}, figures, wallLength);
    } else {
        SolutionFigures figures;
        verdict = checkedForEquilibrium(iterate(table, input, walk, springs, solution, figures), figures, wallLength);
    }
    extrapolateEndDeflections(table);
    solution.verdict = verdict;
    solution.refusal = refusalReason(verdict, table.incrementCount, input.wall, input.units);
    solution.springs = lastSprings(table, input.curves, input.wall.incrementLength);
    solution.results = computeResults(table, {.incrementLength = input.wall.incrementLength,
                                              .appliedCouples = input.appliedCouples,
                                              .tieBacks = input.tieBacks,
                                              .restraints = input.restraints,
                                              .nodes = input.nodes,
                                              .analysisWidth = input.wall.analysisWidth,
                                              .units = input.units,
                                              .supportPosition = springs ? std::span<const double>(springs->supportPosition)
                                                                         : std::span<const double>{}});
    if (stage && !verdict.failed()) {
        StageEnd end = endStage(table, input.curves, walk, input.wall.incrementLength, std::move(*stage));
        for (SpringAtStation& spring : solution.springs) {
            const auto i = static_cast<std::size_t>(spring.station);
            if (i >= end.springStates.size()) continue;
            spring.state = end.springStates[i];
            if (spring.state == SpringState::loading && spring.mobilisation >= fullyMobilised) {
                spring.state = SpringState::ultimate;
            }
        }
        solution.carried = std::move(end.state);
    }
    return solution;
}

}  // namespace kestro
