// A soil layer as the input gives it, shared by the earth pressure and p-y subsystems.
#pragma once

#include "kestro/problemDescription.h"

namespace kestro {

// Values at the top or the bottom of a layer, in the order of the input record.
struct SoilLayerValues {
    double unitWeight = 0.0;   // total unit weight, force/length^3
    double strength = 0.0;     // S: undrained shear strength or cohesion; compressive strength for rock
    double phi = 0.0;          // friction angle, degrees
    double e50 = 0.0;          // strain at 50 % of the strength (krm for weak rock)
    double KPY = 0.0;          // modulus of subgrade reaction
    double sixthValue = 0.0;   // earth pressure coefficient of the layer; RQD in percent for weak rock
};

struct SoilLayerInput {
    int soilType = 0;          // 1 soft clay, 2 stiff clay with free water, 3 stiff clay without free
                               // water, 4 sand, 5 silt, 6 rock, 7 weak rock; others are soft clay
    double bottomDepth = 0.0;  // depth of the layer bottom below the top of the wall, in or m
    double thickness = 0.0;    // bottomDepth less the previous layer's bottomDepth
    SoilLayerValues top;       // at the top of the layer
    SoilLayerValues bottom;    // at the bottom; its unit weight and KPY are read and not used
    Drainage drainage = Drainage::byType;  // the deck has no field for it: a model file sets it
};

// Soil type codes of the input.
enum class SoilType { softClay = 1, stiffClayWithFreeWater = 2, stiffClayWithoutFreeWater = 3, sand = 4,
                      silt = 5, rock = 6, weakRock = 7 };

// Any code outside 1 ... 7 is generated as soft clay.
constexpr SoilType soilTypeOf(int code) {
    return code >= 1 && code <= 7 ? static_cast<SoilType>(code) : SoilType::softClay;
}

// The clays (soft, stiff with and without free water) are undrained unless said otherwise.
constexpr bool isClay(int code) {
    const SoilType type = soilTypeOf(code);
    return type == SoilType::softClay || type == SoilType::stiffClayWithFreeWater ||
           type == SoilType::stiffClayWithoutFreeWater;
}

// Whether the earth pressure takes the layer as drained: the given drainage, else by its type.
constexpr bool isDrained(const SoilLayerInput& layer) {
    if (layer.drainage != Drainage::byType) return layer.drainage == Drainage::drained;
    return !isClay(layer.soilType);
}

// The soil count record.
struct SoilProfileInput {
    int layerCount = 0;        // at most 10
    int loadingFlag = 0;       // 1 static, 0 cyclic
    double cycleCount = 0.0;   // number of load cycles
};

}  // namespace kestro
