// The earth pressure layers: the soil cut at the excavation level and the backfill water table.
#pragma once

#include <cassert>
#include <vector>

#include "model/earthPressureSetting.h"

namespace kestro {

// A profile that completes has at most 20 layers; while it is built one more slot holds the layer
// whose start shows that there are too many.
inline constexpr int earthPressureLayerCapacity = 20;

// One layer of the earth pressure profile. Lengths in inches (unit flag 1) or metres, forces in
// pounds or kilonewtons, angles in degrees; depths are measured down from the top of the backfill.
// Pressures and forces are positive towards the excavation.
struct EarthPressureLayer {
    // Copied from the soil layer the layer is cut from.
    double thickness = 0.0;   // layer thickness
    double cohesion = 0.0;    // cohesion or undrained shear strength, force/length^2
    double phi = 0.0;         // friction angle, degrees
    double unitWeight = 0.0;  // total unit weight, force/length^3
    bool drained = false;     // effective stress with the pore water added; by the soil layer's
                              // drainage, else true for sand, silt and rock, false for the clays
    double optionalK = 0.0;   // earth pressure coefficient given by the user (0 for rock and weak rock)
    double modFactor = 1.0;   // modification factor for the active earth pressure of the layer

    // Derived from the profile.
    double ZTOP = 0.0;         // depth of the top of the layer
    bool submerged = false;    // the top lies at or below the backfill water table
    double sigmaV = 0.0;       // vertical stress at the top: effective, except that a submerged clay
                               // layer with a user coefficient carries the total stress
    double Ka = 0.0;           // active coefficient (the user coefficient where one is given)
    double sqrtKa = 0.0;       // factor on the cohesion term of the active pressure (0 with a user coefficient)
    double Kp = 0.0;           // passive coefficient, Rankine
    double sqrtKp = 0.0;       // square root of Kp
    double K0 = 0.0;           // at-rest coefficient 1 - sin(phi)

    // Resultants per unit width of wall of a layer above the excavation level; lever depths below
    // the top of the backfill.
    double PA1 = 0.0;            // rectangular part: overburden at the top times the thickness, plus surcharge
    double Z1 = -1000.0;         // depth of PA1: top + thickness/2
    double PA2 = 0.0;            // triangular part from the layer's own weight
    double Z2 = -1000.0;         // depth of PA2: top + 2 thickness/3
    double PA3 = 0.0;            // cohesion part, zero or negative
    double PA4 = 0.0;            // positive part left below a tension crack
    double Z3 = -1.0E-5;         // depth of PA4: bottom less a third of crackHeight
    double crackHeight = 0.0;    // height of the positive pressure zone above the layer bottom
    double PW1 = 0.0;            // water force, rectangular part, stored negative
    double PW2 = 0.0;            // water force, triangular part, stored negative
};

// The layers with the indices of the profile. Layer numbers are those printed in the report.
struct EarthPressureLayers {
    EarthPressureSetting setting;       // the working copy of the setting, with the unit weight of water
    std::vector<EarthPressureLayer> layers;  // layer k at index k - 1
    double bottom = 0.0;                // depth of the bottom of the last layer
    int layerCount = 0;
    int excavationLayer = 0;            // the layer whose top lies at the excavation level; 0: none
    int waterTableLayer = 0;            // the layer whose top lies at the backfill water table; 0: none
    bool tooManyLayers = false;         // the soil gives more than 20 layers; layerCount is then 21

    EarthPressureLayer& layer(int k) {
        assert(k >= 1 && k <= static_cast<int>(layers.size()));
        return layers[static_cast<std::size_t>(k - 1)];
    }
    const EarthPressureLayer& layer(int k) const {
        assert(k >= 1 && k <= static_cast<int>(layers.size()));
        return layers[static_cast<std::size_t>(k - 1)];
    }
    // Depth of the top of layer k, the bottom of the profile for k = layerCount + 1.
    double top(int k) const { return k == layerCount + 1 ? bottom : layer(k).ZTOP; }
};

}  // namespace kestro
