// Rejects stiffness and load data placed on the stations beyond the tip of the wall.
#pragma once

namespace kestro {

struct StationTable;

// True when EI, Q, S, T, R or P at station N + 1, or EI, T, R or P at station N + 2, is not zero.
// Checked after the stiffness and load data and the driving pressure have been spread: such data
// ends the run.
bool hasDataBeyondTip(const StationTable& table);

}  // namespace kestro
