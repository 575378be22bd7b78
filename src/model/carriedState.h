// What a stage of a cumulative run leaves for the stage after it.
#pragma once

#include <vector>

namespace kestro {

// How far a soil spring has been loaded on its curve, on each side of the undeflected wall.
// Resistances are per station (force), as the curve table holds them; deflections are lengths.
struct SpringMemory {
    double yPlus = 0.0;   // the furthest deflection towards the excavation reached, 0 or more
    double pPlus = 0.0;   // the curve's resistance there
    double yMinus = 0.0;  // the furthest deflection towards the retained side reached, 0 or less
    double pMinus = 0.0;
};

// The state of the wall at the end of a stage. Columns hold stations -3 ... N + 3 at the positions
// of the station table (StationTable::position).
struct CarriedState {
    int incrementCount = 0;        // N of the stage: the next stage must have the same stations
    double incrementLength = 0.0;  // h
    std::vector<double> y;                 // deflection, the end stations extrapolated
    std::vector<double> supportStiffness;  // S of the stage: tie-backs and restraints
    std::vector<double> supportPosition;   // the deflection at which the station's supports carry no
                                           // force beyond their prestress: where they were installed
    std::vector<SpringMemory> springs;     // of the soil spring at each station
    std::vector<std::vector<double>> curves;  // the curve at each station as the stage built it (its
                                              // parts, weights and points), to see where it changes
};

}  // namespace kestro
