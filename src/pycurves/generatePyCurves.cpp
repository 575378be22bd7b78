// The p-y generation driver: profile, curve set, curve assignment and dispatch by soil type.
#include "pycurves/generatePyCurves.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/soilModel.h"
#include "report/listWriter.h"
#include "report/unitLabels.h"

namespace kestro::pycurves {
namespace {

using report::writeLine;

constexpr double degreesPerRadian = 57.2958f;

// The user curves head the set as given: their records carry every value exactly.
void handOffUserCurves(PyGeneration& gen, std::span<const UserPyCurve> curves) {
    for (const UserPyCurve& curve : curves) {
        gen.curves.curves.push_back({static_cast<double>(curve.station), curve.multiplied});
        if (gen.scratch == nullptr) continue;
        report::writeListRecord(*gen.scratch, curve.station, curve.multiplied.size());
        int number = 0;
        for (const PyPoint& point : curve.multiplied) report::writeListRecord(*gen.scratch, ++number, point.p, point.y);
    }
}

void writeReductionFactors(std::ostream& report, const PyFactors& factors) {
    // clang-format off
    writeLine(report, "/,9X,'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS'");
    writeLine(report, "7X,33X");
    writeLine(report, "7X,'      DEPTH     P-FACTOR     Y-FACTOR        ',/");
    for (const PyFactorRow& row : factors.rows) {
        writeLine(report, "12X,F7.2,4X,F6.2,6X,F6.2", row.depth, row.pFactor, row.yFactor);
    }
    // clang-format on
}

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

}  // namespace

void generatePyCurves(PyGeneration& gen, int userCurveCount) {
    ProblemData& data = gen.data;
    writeLine(gen.console, "' READ SOIL DATA....'");
    gen.profile = buildPyProfile(data);
    gen.isStatic = data.soilProfile.loadingFlag == 1;
    gen.cycleCount = data.soilProfile.cycleCount;
    if (!gen.isStatic && gen.cycleCount < 1.0e-6f) gen.cycleCount = 100.0;
    echoPyProfile(gen.report, gen.profile, data, gen.units);

    const auto userCurves = std::span<const UserPyCurve>(data.userPyCurves)
                                .first(static_cast<std::size_t>(
                                    std::clamp(userCurveCount, 0, static_cast<int>(data.userPyCurves.size()))));
    const int K = gen.profile.layerCount();
    // Per layer the count announces five curves, also for a layer that gets none; at every station
    // it announces the curves made.
    const int generatedCount = data.options.curves == CurveDensity::everyStation ? gen.profile.curveCount()
                                                                                   : curvesPerPyLayer * K;
    gen.curves = PyCurveSet{static_cast<int>(userCurves.size()) + generatedCount, {}};
    if (gen.scratch != nullptr) report::writeListRecord(*gen.scratch, gen.curves.announcedCount);
    handOffUserCurves(gen, userCurves);

    if (!data.pyFactors.rows.empty()) writeReductionFactors(gen.report, data.pyFactors);
    writeLine(gen.report, "//,8X,'P-Y CURVES DATA',/");

    const EarthPressureSetting& setting = data.earthPressure;
    gen.b = setting.WP;
    gen.spacingRatio = 1.0;
    if (setting.WP > 0.0) gen.spacingRatio = std::max(1.0, setting.WA / setting.WP);
    gen.unitWidth = data.unitWidth;
    gen.excavationSlope = setting.excavationSlope / degreesPerRadian;
    gen.english = data.control.unitFlag != 2;

    assignCurves(gen.profile);
    int previousLast = 0;
    for (int k = 1; k <= K; ++k) {
        const PySoilLayer& layer = gen.profile.layer(k);
        const bool hasCurves = layer.firstCurve != 0 && layer.lastCurve != previousLast;
        previousLast = layer.lastCurve;
        if (!hasCurves) continue;
        // Every formula divides by the width: without one no curve exists.
        if (!(gen.b > 0.0)) {
            stopUncomputableCurve(gen, k, gen.profile.freeHeight + gen.profile.curveDepth(layer.firstCurve),
                                  "THE WIDTH FOR SOIL RESISTANCE WP MUST BE GREATER THAN 0.");
        }
        generateLayer(gen, k);
    }
}

PyGenerationResult generatePyCurves(ProblemContext& ctx, int userCurveCount) {
    std::ofstream scratch;
    const bool named = !ctx.files.pyScratchPath.empty();
    auto stopUnwritable = [&] {
        writeLine(ctx.report, "//,'     ERROR STOP -- THE SCRATCH P-Y FILE CANNOT BE WRITTEN: ',A",
                  ctx.pyScratchPath().string());
        throw RunStopped{"the scratch p-y file '" + ctx.pyScratchPath().string() + "' cannot be written"};
    };
    if (named) {
        scratch.open(ctx.pyScratchPath(), std::ios::out | std::ios::trunc);
        if (!scratch) stopUnwritable();
    }
    PyGeneration gen{ctx.data, ctx.data.pyProfile, ctx.report, ctx.console, named ? &scratch : nullptr,
                     *ctx.data.units};
    generatePyCurves(gen, userCurveCount);
    if (named) {
        scratch.close();
        if (!scratch) stopUnwritable();
    }
    return {std::move(gen.curves), gen.cycleCount};
}

}  // namespace kestro::pycurves
