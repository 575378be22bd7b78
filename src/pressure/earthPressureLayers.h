// Earth pressure layers: the soil cut at the excavation level and the water table, overburden and coefficients.
#pragma once

#include <optional>
#include <vector>

#include "model/controlParameters.h"
#include "model/earthPressureLayer.h"
#include "model/earthPressureSetting.h"
#include "model/soilLayerInput.h"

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

// A row of the "EFFECTIVE OVERBURDEN STRESS" table.
struct OverburdenRow {
    double depth = 0.0;   // ZTOP of the layer, in or m
    double stress = 0.0;  // effective vertical stress at the top, force/length^2
};

// Vertical stress at the top of every layer: the total stress from the uniform surface pressure
// down, less the pore pressure in the submerged layers, which the table shows (one row per layer);
// then the submerged clay layers with a user coefficient get their total stress back (the user
// coefficient acts on the total stress).
std::vector<OverburdenRow> computeOverburdenStress(EarthPressureLayers& layers);

// A row of the coefficient table: the coefficients as computed, before the user coefficient takes
// the place of Ka.
struct CoefficientRow {
    int layer = 0;
    double Ka = 0.0;
    double Kp = 0.0;
    double optionalK = 0.0;
    bool slopeWarning = false;  // a backfill slope not flatter than phi above the excavation level,
                                // warned of before the row
};

// A layer whose sloping-backfill Ka is not a finite number: a friction angle beyond 90 degrees
// under a slope near the vertical leaves the root without a real value.
struct NonFiniteActiveCoefficient {
    int layer = 0;
    double phi = 0.0;            // friction angle, degrees
    double backfillSlope = 0.0;  // degrees
};

// The coefficient table. A stop leaves the rows of the layers before the one that stopped.
struct CoefficientTable {
    std::vector<CoefficientRow> rows;
    std::optional<NonFiniteActiveCoefficient> stop;
};

// Ka, Kp and K0 of every layer, Rankine or, under a sloping backfill, the sloping-backfill Ka; then
// the user coefficient takes the place of Ka (with option 5 in every layer). A backfill slope not
// flatter than phi on the retained side is warned of, and the layer keeps the Rankine value.
CoefficientTable computeCoefficients(EarthPressureLayers& layers, int earthPressureOption);

}  // namespace kestro::pressure
