// The hinge option: no bending stiffness at the tie-backs below the top one.
#include "wall/applyHinge.h"

namespace kestro {

void applyHinge(StationTable& table, std::span<const TieBack> tieBacks) {
    for (std::size_t n = 1; n < tieBacks.size(); ++n) {
        const int station = tieBacks[n].station;
        if (table.holds(station)) table.at(table.EI, station) = 0.0;
    }
}

}  // namespace kestro
