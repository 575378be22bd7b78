// Sets up the station columns of a problem before its stiffness and load data are spread.
#pragma once

#include <vector>

#include "model/specifiedCondition.h"
#include "model/stationTable.h"

namespace kestro {

// Sizes every column to N + 7 positions and zeroes EI, Q, S, T, R and P (the other columns too),
// sets every station code to 1, then writes the codes of the specified conditions in list order
// (a later entry overwrites an earlier one): slope at m gives 3 at m - 1 and 5 at m + 1; deflection
// and slope gives 3, 4, 5 at m - 1, m, m + 1; deflection alone gives 2 at m. Codes that would fall
// outside the table are not written.
void prepareStationTable(StationTable& table, int incrementCount,
                         const std::vector<SpecifiedCondition>& conditions);

}  // namespace kestro
