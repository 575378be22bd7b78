// The hinge option: no bending stiffness at the tie-backs below the top one.
#pragma once

#include <span>

#include "model/tieBack.h"
#include "model/stationTable.h"

namespace kestro {

// Sets EI to zero at the stations of tie-backs 2 ... NTB in input order, so that the moment there
// comes out zero; the first tie-back is taken as the top one and keeps its stiffness. Stations
// outside the table are passed over.
void applyHinge(StationTable& table, std::span<const TieBack> tieBacks);

}  // namespace kestro
