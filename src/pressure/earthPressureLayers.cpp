// Earth pressure layers: the soil cut at the excavation level and the water table, overburden and coefficients.
#include "pressure/earthPressureLayers.h"

#include <algorithm>
#include <cmath>

namespace kestro::pressure {
namespace {

constexpr double degreesPerRadian = 57.2958f;
constexpr double smallestOptionalK = 1.0E-7f;  // a user coefficient above this replaces Ka
constexpr int buildingSlotCount = earthPressureLayerCapacity + 1;

bool same(double a, double b) { return std::abs(a - b) < sameDepth; }

// The properties a soil layer hands to the earth pressure layers cut from it.
EarthPressureLayer copyOf(const SoilLayerInput& soil, double modFactor) {
    const SoilType type = soilTypeOf(soil.soilType);
    EarthPressureLayer layer;
    layer.cohesion = soil.top.strength;
    layer.phi = soil.top.phi;
    layer.unitWeight = soil.top.unitWeight;
    layer.drained = isDrained(soil);
    layer.optionalK = type == SoilType::rock || type == SoilType::weakRock ? 0.0 : soil.top.sixthValue;
    layer.modFactor = modFactor;
    return layer;
}

// The depths that cut the soil: the excavation level and the backfill water table, each once, in
// increasing depth; those at or above the surface are left out.
std::vector<double> cuttingDepths(const EarthPressureSetting& setting) {
    double D[3] = {setting.freeHeight, setting.waterTableBackfill, setting.freeHeight};
    std::sort(D, D + 3);
    int count = 3;
    if (same(D[0], D[1])) --count;
    if (same(D[1], D[2])) --count;
    if (same(D[0], D[1])) D[1] = D[2];
    std::vector<double> cuts;
    for (int j = 0; j < count; ++j) {
        if (D[j] >= sameDepth) cuts.push_back(D[j]);
    }
    return cuts;
}

}  // namespace

EarthPressureLayers buildEarthPressureLayers(const std::vector<SoilLayerInput>& soil, int soilLayerCount,
                                             const EarthPressureSetting& setting) {
    EarthPressureLayers result;
    result.setting = setting;
    const std::vector<double> cuts = cuttingDepths(setting);
    std::size_t cut = 0;
    double top = 0.0;  // top of the layer being built
    const int inputCount = std::min(soilLayerCount, static_cast<int>(soil.size()));

    // Closes the layer being built with its bottom at `bottom`; false when the layer that would
    // start there is one too many.
    auto close = [&](EarthPressureLayer layer, double bottom) {
        layer.ZTOP = top;
        layer.thickness = bottom - top;
        result.layers.push_back(layer);
        top = bottom;
        return static_cast<int>(result.layers.size()) + 1 <= buildingSlotCount;
    };

    double previousBottom = 0.0;
    bool room = true;
    for (int i = 1; i <= inputCount && room; ++i) {
        const SoilLayerInput& input = soil[static_cast<std::size_t>(i - 1)];
        const double thickness = input.bottomDepth - previousBottom;
        previousBottom = input.bottomDepth;
        if (!(thickness > 0.0)) break;
        const EarthPressureLayer properties = copyOf(input, setting.modFactor);
        const double B = top + thickness;
        while (room) {
            if (cut < cuts.size()) {
                const double Dj = cuts[cut];
                if (same(B, Dj)) {  // the cut falls on the bottom: the layer is not cut
                    ++cut;
                    continue;
                }
                if (B > Dj) {
                    room = close(properties, Dj);
                    ++cut;
                    continue;
                }
            }
            room = close(properties, B);
            break;
        }
    }
    result.tooManyLayers = !room;
    result.layerCount = static_cast<int>(result.layers.size());
    result.bottom = top;

    for (int k = 1; k <= result.layerCount; ++k) {
        if (same(result.layer(k).ZTOP, setting.freeHeight)) result.excavationLayer = k;
        if (same(result.layer(k).ZTOP, setting.waterTableBackfill)) result.waterTableLayer = k;
    }
    return result;
}

void setSubmergedFlags(EarthPressureLayers& layers) {
    const double WTB = layers.setting.waterTableBackfill;
    for (EarthPressureLayer& layer : layers.layers) {
        layer.submerged = same(layer.ZTOP, WTB) || layer.ZTOP > WTB;
    }
}

std::vector<OverburdenRow> computeOverburdenStress(EarthPressureLayers& layers) {
    const EarthPressureSetting& setting = layers.setting;
    const int n = layers.layerCount;
    if (n >= 1) layers.layer(1).sigmaV = setting.uniformPressure;
    for (int k = 1; k <= n - 1; ++k) {
        layers.layer(k + 1).sigmaV = layers.layer(k).sigmaV + layers.layer(k).thickness * layers.layer(k).unitWeight;
    }
    std::vector<OverburdenRow> table;
    table.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 1; k <= n; ++k) {
        EarthPressureLayer& layer = layers.layer(k);
        if (layer.submerged) layer.sigmaV -= (layer.ZTOP - setting.waterTableBackfill) * setting.waterUnitWeight;
        table.push_back({layer.ZTOP, layer.sigmaV});
    }
    // A submerged clay layer with a user coefficient is loaded by that coefficient times its total stress.
    for (EarthPressureLayer& layer : layers.layers) {
        if (layer.submerged && !layer.drained && layer.optionalK > smallestOptionalK) {
            layer.sigmaV += (layer.ZTOP - setting.waterTableBackfill) * setting.waterUnitWeight;
        }
    }
    return table;
}

CoefficientTable computeCoefficients(EarthPressureLayers& layers, int earthPressureOption) {
    const double beta = layers.setting.backfillSlope;
    const bool sloping = std::abs(beta) > 0.0;
    const double cb = std::cos(beta / degreesPerRadian);
    CoefficientTable table;
    for (int j = 1; j <= layers.layerCount; ++j) {
        EarthPressureLayer& layer = layers.layer(j);
        const double phi = layer.phi / degreesPerRadian;
        const double tanA = std::tan((45.0 - layer.phi / 2.0) / degreesPerRadian);
        layer.Ka = tanA * tanA;
        layer.sqrtKa = tanA;
        bool slopeWarning = false;
        if (sloping && layer.phi <= std::abs(beta)) {
            // No active wedge is stable on a backfill steeper than phi: the layer keeps Rankine.
            slopeWarning = layer.ZTOP < layers.setting.freeHeight;
        } else if (sloping) {
            const double cosPhi = std::cos(phi);
            const double r = std::sqrt(cb * cb - cosPhi * cosPhi);
            layer.Ka = cb * (cb - r) / (cb + r);
            layer.sqrtKa = std::sqrt(layer.Ka);
            // A friction angle beyond 90 degrees under a slope near the vertical leaves the root
            // without a real value: the coefficient would carry NaN into every pressure of the layer.
            if (!std::isfinite(layer.sqrtKa)) {
                table.stop = NonFiniteActiveCoefficient{j, layer.phi, beta};
                return table;
            }
        }
        const double tanP = std::tan((45.0 + layer.phi / 2.0) / degreesPerRadian);
        layer.sqrtKp = tanP;
        layer.Kp = tanP * tanP;
        layer.K0 = 1.0 - std::sin(phi);
        table.rows.push_back({j, layer.Ka, layer.Kp, layer.optionalK, slopeWarning});
        // The user coefficient acts without a cohesion term; option 5 takes it in every layer.
        if (layer.optionalK > smallestOptionalK) {
            layer.Ka = layer.optionalK;
            layer.sqrtKa = 0.0;
        }
        if (earthPressureOption == 5) layer.Ka = layer.optionalK;
    }
    return table;
}

}  // namespace kestro::pressure
