// Equivalent depth: the closed forms of the clays, and layered profiles worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pyCurveFixture.h"
#include "pycurves/equivalentDepth.h"

namespace kestro::pycurves::testing {
namespace {

TEST(EquivalentDepth, SoftClayFollowsTheWedgeUpToXrAndTheFlowBelow) {
    // b = 24 in, c = 5 lb/in^2, gamma = 0.06 lb/in^3: xr = 720 / 3.94 in and, static,
    // Fr = xr (3 b c + (0.5 b gamma + 0.25 c) xr).
    const double xr = 720.0 / 3.94;
    const double Fr = xr * (360.0 + 1.97 * xr);
    const struct {
        const char* name;
        double Fa;
        double heq;
    } cases[] = {
        {"nothing above", 0.0, 0.0},
        {"exactly Fr", Fr, xr},
        {"beyond Fr", Fr + 1080.0 * 10.0, xr + 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(softClayEquivalentDepth(c.Fa, 24.0, 5.0, 0.06, true), c.heq, 1.0e-9);
    }
}

TEST(EquivalentDepth, StiffClayWithoutFreeWaterHasNoDepthWithoutResistanceAbove) {
    EXPECT_EQ(stiffClayWithoutFreeWaterEquivalentDepth(0.0, 24.0, 10.0, 10.0, 0.065), 0.0);
}

TEST(EquivalentDepth, SoftClayUnderSoftClay) {
    // The upper layer (c = 5 lb/in^2) gathers F = sum of pu dz over its curves = 78517.12 lb;
    // the lower one (c = 8 lb/in^2) would gather that down to heq = 94.3117 in (the quadratic,
    // as F < Fr). Its first curve then lies at D = 0.1 + heq.
    SoilLayerInput lower = uniformLayer(1, 600.0, {.unitWeight = 0.06, .strength = 8.0, .e50 = 0.01});
    Generation run(englishProblem({uniformLayer(1, 240.0, {.unitWeight = 0.06, .strength = 5.0, .e50 = 0.01}), lower}));
    run.run();
    EXPECT_NEAR(run.profile.layer(1).cumulativeResistance, 78517.1193978715, 1.0e-6);
    EXPECT_NEAR(run.profile.layer(2).equivalentDepth, 94.3117046086999, 1.0e-9);
    EXPECT_NEAR(run.half(6, WallSide::excavation).p[16], 1089.5996730794336, 1.0e-8);
}

TEST(EquivalentDepth, SandUnderSand) {
    // The upper sand (phi = 30 degrees) gathers F = 108593.53 lb, trapezoidal between its curves
    // and carried down to its bottom; the lower one (36 degrees) steps its own wedge resistance
    // down to heq = 95.6032 in.
    const SoilLayerValues upper{.unitWeight = 0.065, .phi = 30.0, .KPY = 100.0};
    const SoilLayerValues lower{.unitWeight = 0.065, .phi = 36.0, .KPY = 100.0};
    Generation run(englishProblem({uniformLayer(4, 240.0, upper), uniformLayer(4, 600.0, lower)}));
    run.run();
    EXPECT_NEAR(run.profile.layer(1).cumulativeResistance, 108593.52748672484, 1.0e-6);
    EXPECT_NEAR(run.profile.layer(2).equivalentDepth, 95.6031643393606, 1.0e-9);
    EXPECT_NEAR(run.half(6, WallSide::excavation).p[16], 2171.3790343338756, 1.0e-8);
}


TEST(EquivalentDepth, UniformClayOrSiltCutIntoLayersGivesTheCurvesOfOneLayerAtEveryStation) {
    // Each soil from the surface to X = 15 m (excavation at 3 m), whole or cut into 2, 5 or 10
    // layers at equal steps from the excavation to 12 m: with curves at every station the finely integrated
    // resistance of the layers above and equivalent depths give each lower layer the curves of the
    // uniform soil within 0.5 %.
    const struct {
        const char* name;
        int soilType;
        SoilLayerValues values;
    } soils[] = {
        {"soft clay", 1, {.unitWeight = 17.0, .strength = 20.0, .e50 = 0.01}},
        {"stiff clay with free water", 2, {.unitWeight = 19.0, .strength = 80.0, .e50 = 0.005, .KPY = 100000.0}},
        {"stiff clay without free water", 3, {.unitWeight = 19.0, .strength = 80.0, .e50 = 0.005}},
        {"silt", 5, {.unitWeight = 18.0, .strength = 10.0, .phi = 30.0, .KPY = 20000.0}},
    };
    auto halvesOf = [](int soilType, const SoilLayerValues& values, int cuts) {
        std::vector<SoilLayerInput> layers;
        for (int i = 1; i <= cuts; ++i) {
            layers.push_back(uniformLayer(soilType, i < cuts ? 3.0 + 9.0 * i / cuts : 15.0, values));
        }
        Generation run(siProblem(std::move(layers)));
        run.data.options.curves = CurveDensity::everyStation;
        run.run();
        return run.halves;
    };
    for (const auto& soil : soils) {
        SCOPED_TRACE(soil.name);
        const std::vector<WrittenHalf> whole = halvesOf(soil.soilType, soil.values, 1);
        ASSERT_EQ(whole.size(), 2u * 31u);
        for (int cuts : {2, 5, 10}) {
            SCOPED_TRACE(cuts);
            const std::vector<WrittenHalf> cut = halvesOf(soil.soilType, soil.values, cuts);
            ASSERT_EQ(cut.size(), whole.size());
            int compared = 0;
            for (std::size_t c = 0; c < whole.size(); ++c) {
                // A station on an interface has its curve DX inside the layer above.
                if (cut[c].X != whole[c].X) continue;
                ++compared;
                const CurveHalf& a = whole[c].curve;
                const CurveHalf& b = cut[c].curve;
                for (std::size_t i = 0; i < a.p.size(); ++i) {
                    EXPECT_NEAR(b.p[i], a.p[i], 5.0e-3 * std::fabs(a.p[i])) << "curve " << c << " point " << i;
                }
            }
            EXPECT_EQ(compared, 2 * (31 - (cuts - 1)));
        }
    }
}

}  // namespace
}  // namespace kestro::pycurves::testing
