// The forces of a tie-back after the solution, from the deflection at its station.
#include "wall/tieBackForces.h"

#include <cmath>

namespace kestro {
namespace {

constexpr double pi = 3.1416f;

}  // namespace

TieBackForce tieBackForces(const TieBack& tieBack, double y, double analysisWidth, UnitSystem units) {
    TieBackForce force;
    force.horizontal = tieBack.prestressLoad - tieBack.stiffness * y;
    const double alpha = tieBack.angle * pi / 180.0;
    force.tendon = force.horizontal / std::cos(alpha);
    // One anchor carries the force of its spacing s out of the width W the stations stand for.
    const double spacing = units == UnitSystem::english ? 12.0 * tieBack.spacing : tieBack.spacing;
    force.anchor = analysisWidth != 0.0 ? force.tendon * spacing / analysisWidth : 0.0;
    return force;
}

}  // namespace kestro
