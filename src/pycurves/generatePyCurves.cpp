// The p-y generation driver: profile, curve set, curve assignment and dispatch by soil type.
#include "pycurves/generatePyCurves.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "model/problemData.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr double degreesPerRadian = 57.2958f;

// Gives each layer the curve numbers whose depths lie within it, walking the depths in order.
void assignCurves(PySoilProfile& profile) {
    const int M = profile.curveCount();
    int next = 1;
    int previousLast = 0;
    for (PySoilLayer& layer : profile.layers) {
        if (M == 0 || layer.ZBOT <= profile.curveDepth(1) || next > M) {
            layer.firstCurve = 0;
            layer.lastCurve = previousLast;
            continue;
        }
        layer.firstCurve = next;
        while (next <= M && profile.curveDepth(next) <= layer.ZBOT) ++next;
        layer.lastCurve = next - 1;
        previousLast = layer.lastCurve;
    }
}

std::unique_ptr<SoilModel> modelOf(SoilType type) {
    switch (type) {
        case SoilType::softClay: return softClayModel();
        case SoilType::stiffClayWithFreeWater: return stiffClayWithFreeWaterModel();
        case SoilType::stiffClayWithoutFreeWater: return stiffClayWithoutFreeWaterModel();
        case SoilType::sand: return sandModel();
        case SoilType::silt: return siltModel();
        case SoilType::rock: return rockModel();
        case SoilType::weakRock: return weakRockModel();
    }
    return softClayModel();
}

// The curves of layer k at the depths of its curve range.
void generateLayer(PyGeneration& gen, int k) {
    const PySoilLayer& layer = gen.profile.layer(k);
    std::vector<double> depths;
    for (int m = layer.firstCurve; m <= layer.lastCurve; ++m) depths.push_back(gen.profile.curveDepth(m));
    const std::unique_ptr<SoilModel> model = modelOf(soilTypeOf(layer.soilType));
    generateLayerCurves(gen, k, depths, *model);
}

// The generation up to its end or its stop.
void generate(PyGeneration& gen) {
    const PyGenerationInput& input = gen.input;
    PyGenerationResult& result = gen.result;
    gen.profile = buildPyProfile(input);
    gen.isStatic = input.soilProfile.loadingFlag == 1;
    result.isStatic = gen.isStatic;
    result.english = input.unitFlag != 2;
    result.cycleCount = input.soilProfile.cycleCount;
    if (!gen.isStatic && result.cycleCount < 1.0e-6f) result.cycleCount = 100.0;

    const int K = gen.profile.layerCount();
    // Per layer the count announces five curves, also for a layer that gets none; at every station
    // it announces the curves made.
    const int generatedCount = gen.everyStation() ? gen.profile.curveCount() : curvesPerPyLayer * K;
    result.userCurveCount = static_cast<int>(input.userCurves.size());
    result.curves = PyCurveSet{result.userCurveCount + generatedCount, {}};
    // The user curves head the set as given: their records carry every value exactly.
    for (const UserPyCurve& curve : input.userCurves) {
        result.curves.curves.push_back({static_cast<double>(curve.station), curve.multiplied});
    }

    const EarthPressureSetting& setting = input.earthPressure;
    gen.b = setting.WP;
    result.b = gen.b;
    gen.spacingRatio = 1.0;
    if (setting.WP > 0.0) gen.spacingRatio = std::max(1.0, setting.WA / setting.WP);
    gen.unitWidth = input.unitWidth;
    gen.excavationSlope = setting.excavationSlope / degreesPerRadian;

    assignCurves(gen.profile);
    int previousLast = 0;
    for (int k = 1; k <= K; ++k) {
        const PySoilLayer& layer = gen.profile.layer(k);
        const bool hasCurves = layer.firstCurve != 0 && layer.lastCurve != previousLast;
        previousLast = layer.lastCurve;
        if (!hasCurves) continue;
        // Every formula divides by the width: without one no curve exists.
        if (!(gen.b > 0.0)) {
            stopUncomputableCurve(k, gen.profile.freeHeight + gen.profile.curveDepth(layer.firstCurve),
                                  "THE WIDTH FOR SOIL RESISTANCE WP MUST BE GREATER THAN 0.");
        }
        generateLayer(gen, k);
    }
}

}  // namespace

PyGenerationInput pyGenerationInput(const ProblemData& data, int userCurveCount) {
    const auto layerCount = static_cast<std::size_t>(
        std::clamp(data.soilProfile.layerCount, 0, static_cast<int>(data.soilLayers.size())));
    const auto userCount = static_cast<std::size_t>(
        std::clamp(userCurveCount, 0, static_cast<int>(data.userPyCurves.size())));
    return {.wall = data.wall,
            .earthPressure = data.earthPressure,
            .soilProfile = data.soilProfile,
            .soilLayers = std::span<const SoilLayerInput>(data.soilLayers).first(layerCount),
            .factors = data.pyFactors,
            .userCurves = std::span<const UserPyCurve>(data.userPyCurves).first(userCount),
            .unitFlag = data.control.unitFlag,
            .unitWidth = data.unitWidth,
            .curves = data.options.curves,
            .softClayJ = data.options.softClayJ};
}

PyGenerationResult generatePyCurves(const PyGenerationInput& input) {
    PyGeneration gen(input);
    try {
        generate(gen);
    } catch (PyGenerationStop& stop) {
        gen.result.stop = std::move(stop);
    }
    return std::move(gen.result);
}

}  // namespace kestro::pycurves
