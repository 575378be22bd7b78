// Earth pressure layers: the soil cut at the excavation level and the water table, overburden and coefficients.
#pragma once

#include <iosfwd>
#include <vector>

#include "model/controlParameters.h"
#include "model/earthPressureLayer.h"
#include "model/earthPressureSetting.h"
#include "model/soilLayerInput.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::pressure {

// Two depths closer than this are the same depth, in or m.
inline constexpr double sameDepth = 1.0E-5f;

// Unit weight of water, force/length^3: kN/m^3 in SI, lb/in^3 in English units.
inline constexpr double waterUnitWeightSi = 9.81f;
inline constexpr double waterUnitWeightEnglish = 0.036f;

// Builds the layers from the first `soilLayerCount` soil layers (a layer of zero or negative
// thickness ends the profile): each soil layer is copied, and cut where the excavation level or the
// backfill water table falls inside it (a depth at or above the surface cuts nothing, a depth at a
// layer boundary cuts nothing), then the excavation and water table layers are found. More than 20
// layers set `tooManyLayers`, with 21 layers built. `setting` is the working copy of the setting.
EarthPressureLayers buildEarthPressureLayers(const std::vector<SoilLayerInput>& soil, int soilLayerCount,
                                             const EarthPressureSetting& setting);

// A layer is submerged when its top lies at or below the backfill water table.
void setSubmergedFlags(EarthPressureLayers& layers);

// Vertical stress at the top of every layer: the total stress from the uniform surface pressure
// down, less the pore pressure in the submerged layers; prints the "EFFECTIVE OVERBURDEN STRESS"
// table, then gives the submerged clay layers with a user coefficient their total stress back (the
// user coefficient acts on the total stress).
void computeOverburdenStress(EarthPressureLayers& layers, std::ostream& report, UnitSystem units,
                             const report::UnitLabels& labels);

// Ka, Kp and K0 of every layer, Rankine or, under a sloping backfill, the sloping-backfill Ka; prints
// the coefficient table with the computed values, then puts the user coefficient in place of Ka
// (with option 5 in every layer). A backfill slope not flatter than phi on the retained side is
// warned of in the iteration log and the report, and the layer keeps the Rankine value.
void computeCoefficients(EarthPressureLayers& layers, int earthPressureOption, std::ostream& report,
                         std::ostream& iterationLog);

}  // namespace kestro::pressure
