// The direct solution of the station equations: forward recursion and backward substitution.
#pragma once

#include <vector>

#include "model/specifiedCondition.h"
#include "wall/stationTable.h"

namespace kestro {

// What one solution tells the iteration about the deflections of stations 0 ... N.
struct SolutionFigures {
    double maxChange = 0.0;  // largest |y new - y old|, length
    int nTol = 0;            // stations whose change is strictly greater than the closure tolerance
    int nMax = 0;            // stations whose |y| is strictly greater than the allowable deflection
};

// Solves the five-term difference equation written at stations -1 ... N + 1 with EI, Stotal,
// Qtotal, T, R and P of the table, and the specified conditions through the station codes
// (`conditions` is the list the codes were written from, consumed in list order). Overwrites y of
// stations -1 ... N + 1 and the recursion columns A, B and C; y of stations -3, -2, N + 2 and N + 3
// is read as it stands and not changed. A zero pivot gives the station a zero recursion row instead
// of an error, so an all-zero model comes out with zero deflections.
SolutionFigures solveStationTable(StationTable& table, double incrementLength,
                                  const std::vector<SpecifiedCondition>& conditions,
                                  double closureTolerance, double maxDeflection);

// Fills the unsolved stations -2 and N + 2 by linear extrapolation, for the results.
void extrapolateEndDeflections(StationTable& table);

}  // namespace kestro
