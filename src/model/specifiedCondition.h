// A specified deflection, slope or both at one station.
#pragma once

namespace kestro {

struct SpecifiedCondition {
    int caseCode = 0;         // 2: slope; 3 or more: deflection and slope; otherwise deflection
    int station = 0;          // station number of the point
    double deflection = 0.0;  // in or m, positive towards the excavation side
    double slope = 0.0;       // radians
};

}  // namespace kestro
