// The soil profile of the p-y curves: built from the soil layers and looked up by depth.
#pragma once

#include <vector>

#include "model/pySoilLayer.h"
#include "pycurves/pyGeneration.h"

namespace kestro::pycurves {

// Builds the p-y layers below the excavation surface, the unit-weight and strength profiles and
// the curve depths from the soil layers of the problem. Layers reaching below the model bottom
// (two increments below the wall tip) are cut there, and the layers below the first cut one are
// left out. A water table inside the last layer, which ends the unit-weight profile above the
// strength profile, is followed by the buoyant weight down to the last strength point.
PySoilProfile buildPyProfile(const PyGenerationInput& input);

// The depth lookups of the soil models; z is a depth below the excavation surface.

// The lookups end the generation below their profile by throwing its stop (PyGenerationStop).

// S at z. At an interface the lower layer's value (unless it is zero). Below the profile: the
// strength stop (the console warns twice, then a process stop with code 1).
double strengthAt(const PySoilProfile& profile, double z);

// The friction angle (radians) at z; at an interface the mean of both sides, or the one that is
// not zero. Below the profile: the friction-angle stop (the console warns twice, then a process
// stop without a code).
double frictionAngleAt(const PySoilProfile& profile, double z);

// e50 (krm for weak rock) at z, by the interface rule of the friction angle; below the profile
// the last point's value.
double e50At(const PySoilProfile& profile, double z);

// The sixth value of the layer records (RQD for weak rock) at z, by the same rule as e50.
double sixthValueAt(const PySoilProfile& profile, double z);

// The mean strength between the top of layer k and z, taking S linear within the layer. A z below
// the strength profile is added to `beyondProfile` (the report warns of it), and the mean goes on.
double averageStrengthInLayer(const PySoilProfile& profile, double z, int k, std::vector<double>& beyondProfile);

// The mean effective unit weight between the top of the first p-y layer and z. Below the
// unit-weight profile: a stop that prints nothing, then a process stop with code 4.
double averageUnitWeight(const PySoilProfile& profile, double z);

// The vertical stress at X on the backfill side, from the input layers and the surface pressure;
// sand below the water table counts with its buoyant weight. Below the last input layer: the
// unit-weight stop (the report warns, then a process stop with code 4).
double backfillVerticalStress(const PyGenerationInput& input, const PySoilProfile& profile, double X);

}  // namespace kestro::pycurves
