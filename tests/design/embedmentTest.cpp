// Tests of the embedment check by limit equilibrium against hand computations.
#include "design/embedment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro::design {
namespace {

// Dry sand, gamma 18 kN/m3, phi 30 deg (Ka = 1/3, Kp = 3), excavation 4 m, tip 8 m, widths 1 m.
// The driving pressure is Ka gamma z down to the excavation level and holds 24 kN/m below it,
// given at stations 0.5 m apart; the net resistance below the excavation level is
// (Kp - Ka) gamma (z - 4) = 48 (z - 4) kN/m.
ProblemResults sandWall(int tieBackCount) {
    ProblemResults r;
    r.problemNumber = 1;
    r.unitFlag = 2;
    r.solved = true;
    ProblemDescription& p = r.problem;
    p.unitFlag = 2;
    p.incrementCount = 16;
    p.incrementLength = 0.5;
    p.wallLength = 8.0;
    p.excavationDepth = 4.0;
    p.analysisWidth = 1.0;
    p.generatedEarthPressure = true;
    p.WA = p.WP = 1.0;
    p.waterTableBackfill = p.waterTableExcavation = 100.0;
    p.waterUnitWeight = 9.81;
    p.pressureLayers = {{.top = 0.0, .bottom = 4.0, .unitWeight = 18.0, .phi = 30.0, .drained = true, .Ka = 1.0 / 3.0, .KpRankine = 3.0},
                        {.top = 4.0, .bottom = 20.0, .unitWeight = 18.0, .phi = 30.0, .drained = true, .Ka = 1.0 / 3.0, .KpRankine = 3.0}};
    for (int i = 0; i <= 16; ++i) {
        const double z = 0.5 * i;
        r.drivingPressure.push_back({.station = i, .depth = z, .total = 6.0 * std::min(z, 4.0)});
    }
    for (int n = 1; n <= tieBackCount; ++n) {
        p.tieBacks.push_back({.number = n, .depth = 1.0 * n, .station = 2 * n, .stationDepth = 1.0 * n});
    }
    return r;
}

constexpr double exact = 1e-9;  // Simpson's rule is exact for the quadratic integrands of the pieces

TEST(EmbedmentCheck, CantileverTakesMomentsAboutTheTip) {
    const EmbedmentCheck check = checkEmbedment(sandWall(0));
    EXPECT_EQ(check.method, EmbedmentMethod::simplifiedFixedEarthSupport);
    // About the tip: M_driving = int_0^4 6 z (8 - z) dz + int_4^8 24 (8 - z) dz = 256 + 192;
    // M_passive = int_4^8 48 (z - 4)(8 - z) dz = 48 x 32/3 = 512.
    EXPECT_NEAR(check.drivingMoment, 448.0, 448.0 * exact);
    EXPECT_NEAR(check.passiveMoment, 512.0, 512.0 * exact);
    EXPECT_NEAR(check.factorOfSafety, 512.0 / 448.0, exact);
    EXPECT_DOUBLE_EQ(check.pivotDepth, 8.0);
    // F = 1 at embedment D: 8 D^3 = 12 D^2 + 48 D + 64 (the moments about a tip at 4 + D).
    ASSERT_TRUE(check.embedmentForUnitFactor);
    const double D = *check.embedmentForUnitFactor;
    EXPECT_NEAR(8 * D * D * D - (12 * D * D + 48 * D + 64), 0.0, 1e-6);
    ASSERT_TRUE(check.extendedEmbedment);
    EXPECT_DOUBLE_EQ(*check.extendedEmbedment, 1.2 * D);
}

TEST(EmbedmentCheck, OneTieBackTakesMomentsAboutTheTieBack) {
    const EmbedmentCheck check = checkEmbedment(sandWall(1));
    EXPECT_EQ(check.method, EmbedmentMethod::freeEarthSupport);
    // About the anchor at 1 m: M_driving = int_0^4 6 z (z - 1) dz + int_4^8 24 (z - 1) dz = 80 + 480;
    // M_passive = int_4^8 48 (z - 4)(z - 1) dz = 48 (64/3 + 24) = 2176.
    EXPECT_NEAR(check.drivingMoment, 560.0, 560.0 * exact);
    EXPECT_NEAR(check.passiveMoment, 2176.0, 2176.0 * exact);
    EXPECT_NEAR(check.factorOfSafety, 2176.0 / 560.0, exact);
    EXPECT_FALSE(check.extendedEmbedment);
    // F = 1 at embedment D: 48 (D^3/3 + 3 D^2/2) = 80 + 24 (3 D + D^2/2).
    ASSERT_TRUE(check.embedmentForUnitFactor);
    const double D = *check.embedmentForUnitFactor;
    EXPECT_NEAR(48 * (D * D * D / 3 + 1.5 * D * D) - (80 + 24 * (3 * D + D * D / 2)), 0.0, 1e-6);
}

TEST(EmbedmentCheck, WaterBelowTheExcavationLevelReducesTheResistance) {
    ProblemResults r = sandWall(0);
    r.problem.waterTableBackfill = r.problem.waterTableExcavation = 4.0;
    // Both sides submerged below 4 m: gamma' = 18 - 9.81, so r = (Kp - Ka) gamma' (z - 4).
    const double gammaEffective = 18.0 - 9.81;
    const double z = 6.0;
    EXPECT_NEAR(netResistance(r.problem, z), (3.0 - 1.0 / 3.0) * gammaEffective * (z - 4.0), 1e-12);
    // Cohesion adds 2 c sqrt(Kp) at every depth below the excavation level.
    r.problem.pressureLayers[1].cohesion = 5.0;
    EXPECT_NEAR(netResistance(r.problem, z), (3.0 - 1.0 / 3.0) * gammaEffective * 2.0 + 2.0 * 5.0 * std::sqrt(3.0), 1e-12);
}

TEST(EmbedmentCheck, SaysWhyItDoesNotApply) {
    struct Case {
        const char* name;
        ProblemResults results;
        const char* reason;
    };
    ProblemResults noLayers = sandWall(0);
    noLayers.problem.generatedEarthPressure = false;
    ProblemResults shallowTip = sandWall(0);
    shallowTip.problem.wallLength = 4.0;
    ProblemResults noPressure = sandWall(0);
    for (PressureAtStation& row : noPressure.drivingPressure) row.total = 0.0;
    const Case cases[] = {
        {"two tie-backs", sandWall(2), "two or more tie-backs: the wall is statically indeterminate"},
        {"specified pressure", noLayers, "the driving pressure is not generated from soil layers"},
        {"tip at the excavation level", shallowTip, "the tip does not reach below the excavation level"},
        {"no driving pressure", noPressure, "the driving pressure turns the wall towards the retained side, or is zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EmbedmentCheck check = checkEmbedment(c.results);
        EXPECT_EQ(check.method, EmbedmentMethod::notApplicable);
        EXPECT_EQ(check.reason, c.reason);
    }
}

}  // namespace
}  // namespace kestro::design
