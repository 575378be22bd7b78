// The forces of a tie-back after the solution, from the deflection at its station.
#pragma once

#include "model/controlParameters.h"
#include "model/tieBack.h"

namespace kestro {

// The forces of the tie-back at deflection y of its station; W is the wall width the analysis
// represents. A zero width gives a zero anchor force.
TieBackForce tieBackForces(const TieBack& tieBack, double y, double analysisWidth, UnitSystem units);

}  // namespace kestro
