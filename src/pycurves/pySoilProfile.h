// The soil profile of the p-y curves: built from the soil layers, echoed, and looked up by depth.
#pragma once

#include <iosfwd>

#include "model/pySoilLayer.h"

namespace kestro {
struct ProblemData;
}
namespace kestro::report {
struct UnitLabels;
}

namespace kestro::pycurves {

// Builds the p-y layers below the excavation surface, the unit-weight and strength profiles and
// the curve depths from the soil layers of the problem. Layers reaching below the model bottom
// (two increments below the wall tip) are cut there, and the layers below the first cut one are
// left out. A water table inside the last layer, which ends the unit-weight profile above the
// strength profile, is followed by the buoyant weight down to the last strength point.
PySoilProfile buildPyProfile(const ProblemData& data);

// "SOIL LAYERS AND STRENGTH DATA": the layers, then both profiles.
void echoPyProfile(std::ostream& report, const PySoilProfile& profile, const ProblemData& data,
                   const report::UnitLabels& units);

// The depth lookups of the soil models; z is a depth below the excavation surface.

// S at z. At an interface the lower layer's value (unless it is zero). Below the profile: the
// strength warning twice on the console stream, then a process stop with code 1.
double strengthAt(const PySoilProfile& profile, double z, std::ostream& console);

// The friction angle (radians) at z; at an interface the mean of both sides, or the one that is
// not zero. Below the profile: the friction-angle warning twice on the console stream, then a
// process stop without a code.
double frictionAngleAt(const PySoilProfile& profile, double z, std::ostream& console);

// e50 (krm for weak rock) at z, by the interface rule of the friction angle; below the profile
// the last point's value.
double e50At(const PySoilProfile& profile, double z);

// The sixth value of the layer records (RQD for weak rock) at z, by the same rule as e50.
double sixthValueAt(const PySoilProfile& profile, double z);

// The mean strength between the top of layer k and z, taking S linear within the layer.
double averageStrengthInLayer(const PySoilProfile& profile, double z, int k, std::ostream& report,
                              std::ostream& console);

// The mean effective unit weight between the top of the first p-y layer and z. Below the
// unit-weight profile: a process stop with code 4.
double averageUnitWeight(const PySoilProfile& profile, double z);

// The vertical stress at X on the backfill side, from the input layers and the surface pressure;
// sand below the water table counts with its buoyant weight. Below the last input layer: the
// unit-weight warning in the report, then a process stop with code 4.
double backfillVerticalStress(const ProblemData& data, const PySoilProfile& profile, double X,
                              std::ostream& report);

}  // namespace kestro::pycurves
