// Builds the soil profile of the p-y curves.
#include "pycurves/pySoilProfile.h"

#include <algorithm>

#include "model/pyCurveSet.h"

namespace kestro::pycurves {
namespace {

constexpr double pi = 3.1416f;
constexpr double clipTolerance = 1.0e-8f;

double interpolate(double top, double bottom, double fraction) { return top + (bottom - top) * fraction; }

// A curve depth at every station at or below the excavation surface, within the layers: a station
// on an interface belongs to the layer above. A depth on a layer's top or bottom is moved inside it,
// where the lookups give the layer's own values, by DX or a quarter increment if that is less, so
// that the curve stays at its station; the depths stay strictly increasing.
std::vector<double> everyStationCurveDepths(const PySoilProfile& profile, int incrementCount, double h) {
    std::vector<double> depths;
    const double DX = std::min(profile.depthOffset, 0.25 * h);
    for (int station = 0; station <= incrementCount; ++station) {
        const double z = station * h - profile.freeHeight;
        for (std::size_t k = 0; k < profile.layers.size(); ++k) {
            const PySoilLayer& layer = profile.layers[k];
            const bool inside = (k == 0 ? z >= layer.ZTOP : z > layer.ZTOP) && z <= layer.ZBOT;
            if (!inside) continue;
            const double depth = layer.ZBOT - layer.ZTOP > 2.0 * DX
                                     ? std::clamp(z, layer.ZTOP + DX, layer.ZBOT - DX)
                                     : 0.5 * (layer.ZTOP + layer.ZBOT);
            if (depths.empty() || depth > depths.back()) depths.push_back(depth);
            break;
        }
    }
    return depths;
}

}  // namespace

PySoilProfile buildPyProfile(const PyGenerationInput& input) {
    PySoilProfile profile;
    const bool si = input.unitFlag == 2;
    profile.waterUnitWeight = si ? 9.81f : 0.036f;
    profile.depthOffset = si ? 0.01f : 0.1f;
    const double XT = input.earthPressure.freeHeight;
    const double XW = input.earthPressure.waterTableBackfill;
    const double HW = profile.waterUnitWeight;
    const double DX = profile.depthOffset;
    profile.freeHeight = XT;

    // The model reaches two increments below the wall tip.
    const double h = input.wall.incrementLength;
    const double zmax = h * input.wall.incrementCount + 2.0 * h - XT;

    int clippedIndex = 0;     // 2k of the first layer cut at zmax
    double Xtop = 0.0;        // X of the top of the input layer
    double previousBottomPointX = 0.0;  // X of the previous layer's lower unit-weight point
    for (const SoilLayerInput& given : input.soilLayers) {
        const double Xbot = given.bottomDepth;
        const bool first = profile.layers.empty();
        if (first && Xbot <= XT) {  // wholly above the excavation surface
            Xtop = Xbot;
            continue;
        }
        const double topX = first ? XT : Xtop;
        const double zt = topX - XT;
        const double zb = Xbot - XT;
        const int k = profile.layerCount() + 1;

        // Effective unit weight: below the water table the weight less that of water. A water
        // table strictly inside the layer moves its lower point up to the water table with the
        // total weight; the next layer's values then carry on below it.
        const double gamma = given.top.unitWeight;
        const double gammaEffective = gamma - HW;
        const double topPointX = first ? topX : std::min(topX, previousBottomPointX);
        profile.unitWeights.push_back({topPointX - XT, XW <= topX ? gammaEffective : gamma});
        if (topPointX < XW && XW < Xbot) {
            profile.unitWeights.push_back({XW - XT, gamma});
            previousBottomPointX = XW;
        } else {
            profile.unitWeights.push_back({zb, XW < Xbot ? gammaEffective : gamma});
            previousBottomPointX = Xbot;
        }

        StrengthPoint top{zt, given.top.strength, given.top.phi, given.top.e50, given.top.KPY,
                          given.top.sixthValue};
        StrengthPoint bottom{zb, given.bottom.strength, given.bottom.phi, given.bottom.e50,
                             given.top.KPY, given.bottom.sixthValue};
        double ZBOT = zb;
        if (zmax < zb + clipTolerance) {
            const double fraction = zb > zt ? (zmax - zt) / (zb - zt) : 0.0;
            bottom.z = zmax;
            bottom.S = interpolate(given.top.strength, given.bottom.strength, fraction);
            bottom.phi = interpolate(given.top.phi, given.bottom.phi, fraction);
            bottom.e50 = interpolate(given.top.e50, given.bottom.e50, fraction);
            bottom.sixthValue = interpolate(given.top.sixthValue, given.bottom.sixthValue, fraction);
            ZBOT = zmax;
            if (clippedIndex == 0) clippedIndex = 2 * k;
        }
        profile.strengths.push_back(top);
        profile.strengths.push_back(bottom);
        profile.layers.push_back({.soilType = given.soilType, .ZTOP = zt, .ZBOT = ZBOT, .KPY = given.top.KPY});

        const double t = ZBOT - zt;
        for (double depth : {zt + DX, zt + 0.25 * t, zt + 0.5 * t, zt + 0.75 * t, ZBOT - DX}) {
            profile.curveDepths.push_back(depth);
        }
        Xtop = Xbot;
    }

    // Layers below the first cut one lie below the model and are left out; the unit-weight
    // profile keeps them.
    if (clippedIndex > 0 && clippedIndex < 2 * profile.layerCount()) {
        const auto K = static_cast<std::size_t>(clippedIndex / 2);
        profile.layers.resize(K);
        profile.strengths.resize(2 * K);
        profile.curveDepths.resize(curvesPerPyLayer * K);
    }
    if (input.curves == CurveDensity::everyStation) {
        profile.curveDepths = everyStationCurveDepths(profile, input.wall.incrementCount, h);
    }
    for (StrengthPoint& point : profile.strengths) point.phi *= pi / 180.0;

    // A water table inside the last layer ends the unit-weight profile above the strength
    // profile: the profile goes on with the buoyant weight down to the last strength point.
    if (!profile.unitWeights.empty() && !profile.strengths.empty() &&
        profile.unitWeights.back().z < profile.strengths.back().z) {
        const UnitWeightPoint last = profile.unitWeights.back();
        profile.unitWeights.push_back({last.z, last.weight - HW});
        profile.unitWeights.push_back({profile.strengths.back().z, last.weight - HW});
    }
    return profile;
}

}  // namespace kestro::pycurves
