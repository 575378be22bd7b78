// The direct solution of the station equations: forward recursion and backward substitution, with
// a check of its accuracy, iterative refinement and the free-body balance of the solved wall.
#pragma once

#include <vector>

#include "model/specifiedCondition.h"
#include "model/stationTable.h"

namespace kestro {

// How far the solution of the station equations can be trusted.
enum class SolutionAccuracy {
    direct,     // the direct solution is accurate as it stands
    refined,    // the direct solution was improved by iterative refinement until it is accurate
    untrusted,  // rounding swamps the solution and refinement does not recover it
};

// What one solution tells the iteration about the deflections of stations 0 ... N.
struct SolutionFigures {
    double maxChange = 0.0;  // largest |y new - y old|, length
    int nTol = 0;            // stations whose change is strictly greater than the closure tolerance
    int nMax = 0;            // stations whose |y| is strictly greater than the allowable deflection

    SolutionAccuracy accuracy = SolutionAccuracy::direct;
    int refinementCount = 0;        // refinement steps applied
    double directError = 0.0;       // estimated error of the direct solution, relative to the largest |y|
    int largestIncrementCount = 0;  // untrusted: the largest N for which this wall's solution stays
                                    // accurate, estimated from the N^4 growth of the error

    // The free body of the solved wall: the forces and moments that no load, spring, soil or
    // specified condition accounts for. Zero when the wall is held and the equations are solved;
    // a station that the zero-pivot rule pinned carries its load here.
    double unbalancedForce = 0.0;   // force
    double unbalancedMoment = 0.0;  // force x length, about the top of the wall
    double loadScale = 0.0;         // sum of |loads| and |spring forces| of the stations, force
};

// Solves the five-term difference equation written at stations -1 ... N + 1 with EI, Stotal,
// Qtotal, T, R and P of the table, and the specified conditions through the station codes
// (`conditions` is the list the codes were written from, consumed in list order). Overwrites y of
// stations -1 ... N + 1 and the recursion columns A, B and C; y of stations -3, -2, N + 2 and N + 3
// is read as it stands and not changed. A zero pivot gives the station a zero recursion row instead
// of an error, so an all-zero model comes out with zero deflections.
//
// The residual of the equations at the direct solution is formed in double-double arithmetic and
// solved for a correction with the same recursion. A correction below one millionth of the largest
// deflection leaves the direct solution as it is; a larger one is applied, and refinement goes on
// until the correction is that small. When the corrections stop shrinking the solution is marked
// untrusted and the figures name the largest increment count the wall allows. The change counts
// compare the final deflections with those the table held before.
SolutionFigures solveStationTable(StationTable& table, double incrementLength,
                                  const std::vector<SpecifiedCondition>& conditions,
                                  double closureTolerance, double maxDeflection);

// The wall as the table holds it in the current iteration (stiffness, springs and loads) solved
// again with every `factor` stations taken as one: what the wall does where rounding cannot swamp it.
struct CoarseSolution {
    bool trusted = false;            // the coarse solution is accurate (directly or refined)
    int incrementCount = 0;          // N of the coarse wall
    double largestDeflection = 0.0;  // largest |y| of stations 0 ... N, with its sign, length
    double depth = 0.0;              // where it is, length below the top of the wall
};
CoarseSolution solveCoarsened(const StationTable& table, double incrementLength,
                              const std::vector<SpecifiedCondition>& conditions, int factor);

// Fills the unsolved stations -2 and N + 2 by linear extrapolation, for the results.
void extrapolateEndDeflections(StationTable& table);

}  // namespace kestro
