// Damping of a solution that oscillates between two states late in the iteration.
#pragma once

#include <vector>

#include "model/stationTable.h"

namespace kestro {

// The deflections of stations 0 ... N after the last three iterations (station I at index I), and
// the damping steps applied so far in this problem.
struct IterationHistory {
    std::vector<double> yPrev1;
    std::vector<double> yPrev2;
    std::vector<double> yPrev3;
    int dampingCount = 0;
};

// The weight of the new solution at damping step c (0 for the first step): 0.5, then 0.25, 0.75,
// 0.125, 0.375, 0.625, 0.875, 1/16, 3/16, ...: each round halves the step G and visits the odd
// multiples of 1/(2G), so that the segment between the two states is probed ever more finely.
double dampingWeight(int dampingCount);

// When every station's deflection is within the tolerance of the one two iterations back, and
// the last one within the tolerance of the one three iterations back, the solution oscillates
// between two states: the deflections are moved to w y + (1 - w) yPrev1 with the next damping
// weight. Returns true when it damped.
bool dampOscillation(StationTable& table, IterationHistory& history, double closureTolerance);

// Shifts the history after iteration `iteration`: yPrev3 from iteration 4 on, yPrev2 from iteration 3
// on, and always yPrev1, from the deflections of the table.
void shiftHistory(IterationHistory& history, const StationTable& table, int iteration);

}  // namespace kestro
