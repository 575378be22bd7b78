// Rejects stiffness and load data placed on the stations beyond the tip of the wall.
#pragma once

namespace kestro {

struct ProblemContext;
struct StationTable;

// True when EI, Q, S, T, R or P at station N + 1, or EI, T, R or P at station N + 2, is not zero.
bool hasDataBeyondTip(const StationTable& table);

// After the stiffness and load data and the driving pressure have been spread: with data beyond
// the tip, writes the stop line to the report and throws RunStopped.
void checkDataBeyondTip(ProblemContext& context);

}  // namespace kestro
