// The forces of a tie-back after the solution, from the deflection at its station.
#pragma once

#include "model/controlParameters.h"
#include "model/tieBack.h"

namespace kestro {

// Forces are positive when they push the wall towards the excavation side.
struct TieBackForce {
    double horizontal = 0.0;  // H = FH - K y, horizontal force per station, lb or kN
    double tendon = 0.0;      // F = H / cos(angle), force along the tendon per station
    double anchor = 0.0;      // force of one anchor: F s / W (English: F 12 s / W, s in ft, W in in)
};

// The forces of the tie-back at deflection y of its station; W is the wall width the analysis
// represents. A zero width gives a zero anchor force.
TieBackForce tieBackForces(const TieBack& tieBack, double y, double analysisWidth, UnitSystem units);

}  // namespace kestro
