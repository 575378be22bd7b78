// Rejects stiffness and load data placed on the stations beyond the tip of the wall.
#include "wall/checkDataBeyondTip.h"

#include "model/stationTable.h"

namespace kestro {

bool hasDataBeyondTip(const StationTable& table) {
    const int N = table.incrementCount;
    for (const auto* column : {&table.EI, &table.Q, &table.S, &table.T, &table.R, &table.P}) {
        if (table.at(*column, N + 1) != 0.0) return true;
    }
    // Q and S at N + 2 are left out: the equations reach N + 2 only through F, T, R and P.
    for (const auto* column : {&table.EI, &table.T, &table.R, &table.P}) {
        if (table.at(*column, N + 2) != 0.0) return true;
    }
    return false;
}

}  // namespace kestro
