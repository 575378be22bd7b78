// Soft clay curves: hand-computed points, static and cyclic, both sides, and the report block.
#include <gtest/gtest.h>

#include <cmath>

#include "model/runStop.h"
#include "pyCurveFixture.h"
#include "pycurves/equivalentDepth.h"

namespace kestro::pycurves::testing {
namespace {

// c = 5 lb/in^2, gamma = 0.06 lb/in^3, e50 = 0.01 over the whole depth; b = 24 in, y50 = 0.6 in.
// Curve 2 lies at z = 96 in: D = 96 in on the excavation side (Np = 6.152, pu = 738.24 lb/in) and
// X = 216 in on the backfill side (Np = 10.092 > 9, pu = 9 c b = 1080 lb/in); xr = 182.74 in.
Generation softClay(bool isStatic) {
    // Layer type 1 holds c, gamma and e50 constant with depth. loadingFlag 1 gives the static
    // curve and 0 the cyclic one, as the two cyclic and static tests below show.
    Generation run(englishProblem({uniformLayer(1, 600.0, {.unitWeight = 0.06, .strength = 5.0, .e50 = 0.01})}));
    run.data.soilProfile.loadingFlag = isStatic ? 1 : 0;
    return run;
}

TEST(SoftClay, StaticCurveRisesAsTheCubeRootToPuAtEightY50) {
    Generation run = softClay(true);
    run.run();
    // Static points follow p = 0.5 pu (y/y50)^(1/3). Point 2, at y = 0.002 y50, gives 0.5 x 738.24
    // x 0.126 = 46.51 lb/in. Point 16 reaches pu at 8 y50 = 4.8 in, and point 17 at 9.6 y50 = 5.76
    // in stays there.
    expectPoints(run.half(2, WallSide::excavation), {{2, 0.0012000000569969418, 46.506203658894044},
                                                     {5, 0.0959999978542328, 200.38916098638973},
                                                     {11, 1.4400000572204592, 494.2021919126811},
                                                     {12, 1.9200000286102297, 543.9398916981866},
                                                     {16, 4.8, 738.240015250116},
                                                     {17, 5.760000228881837, 738.24}});
    // The backfill side has the same shape with pu capped at 9 c b = 1080, so point 2 is 0.5 x
    // 1080 x 0.126 = 68.04.
    expectPoints(run.half(2, WallSide::backfill), {{2, 0.0012000000569969418, 68.0357335712039},
                                                   {14, 3.1199998855590825, 935.5382376519287},
                                                   {16, 4.8, 1080.0000223099878},
                                                   {17, 5.760000228881837, 1080.0}});
    // Index 0 is point 1. It must be exactly zero, so it is compared without a tolerance.
    EXPECT_EQ(run.half(2, WallSide::excavation).p[0], 0.0);
}

TEST(SoftClay, JOfAQuarterLowersTheBearingFactorAndTheEquivalentDepthFollows) {
    // J = 0.25: at D = 96 in Np = 3 + 0.06 x 96 / 5 + 0.25 x 96 / 24 = 5.152, pu = 618.24 lb/in; the
    // last point carries pu.
    Generation run = softClay(true);
    // The fixture's Np of 6.152 at D = 96 in matches J = 0.5 (3 + 1.152 + 0.5 x 96/24). Setting
    // softClayJ to 0.25 removes 1.0 from Np.
    run.data.options.softClayJ = 0.25;
    run.run();
    // Index 16 is point 17, which holds pu. The tolerance is relative, 1e-9 of 618.24.
    EXPECT_NEAR(run.half(2, WallSide::excavation).p[16], 5.152 * 5.0 * 24.0, 1.0e-9 * 618.24);
    // The closed form of the equivalent depth integrates (3 c + gamma D) b + J c D: Fa of 3 ft of
    // the same clay above gives heq = 36 in for either J.
    for (double J : {0.25, 0.5}) {
        // Labels any failure inside the loop with the J being checked.
        SCOPED_TRACE(J);
        const double D = 36.0, b = 24.0, c = 5.0, gamma = 0.06;
        const double Fa = 3.0 * c * b * D + (gamma * b + J * c) * D * D / 2.0;
        // For J = 0.25: Fa = 12960 + (1.44 + 1.25) x 648 = 14703.12. For J = 0.5: Fa = 12960 +
        // 3.94 x 648 = 15513.12. Each must invert back to D = 36 in, which holds only if the
        // inversion uses the same J as this integrand.
        EXPECT_NEAR(softClayEquivalentDepth(Fa, b, c, gamma, true, J), D, 1.0e-9);
    }
}

TEST(SoftClay, CyclicCurveFallsTowardsPzAboveTheTransitionDepthAndStaysAtPcBelowIt) {
    Generation run = softClay(false);
    // pc = 0.72 x 738.24 = 531.53 and pz = pc D/xr = 279.23 lb/in. The line runs from 3 y50 to 15
    // y50, so at 8 y50 p = 531.53 - 252.30 x 5/12 = 426.41, and at 9.6 y50 p = 392.77. Point 11,
    // at 2.4 y50, is still before 3 y50 and equals the static value.
    run.run();
    // D = 96 in < xr: from 3 y50 the resistance falls linearly from pc towards pz; 9.6 y50 is
    // still on that line.
    expectPoints(run.half(2, WallSide::excavation), {{11, 1.4400000572204592, 494.2021919126811},
                                                     {12, 1.9200000286102297, 527.3278049115698},
                                                     {16, 4.8, 426.40744094390874},
                                                     {17, 5.760000228881837, 392.7673112667404}});
    // X = 216 in >= xr: every point beyond 3 y50 keeps 0.72 pu.
    expectPoints(run.half(2, WallSide::backfill), {{11, 1.4400000572204592, 722.987601952882},
                                                   {12, 1.9200000286102297, 777.6000308990479},
                                                   {17, 5.760000228881837, 777.6000308990479}});
}

TEST(SoftClay, ContinuousWallTakesPassiveResistanceAndTheUnitWidth) {
    Generation run = softClay(true);
    // WA is set to 1.05 times the 24 in diameter, 25.2 in, which is the continuous-wall case this
    // test names.
    run.data.earthPressure.WA = 1.05 * 24.0;
    run.run();
    // Excavation pu = (gamma z + 2c) b = 378.24; backfill pu = (2c + gamma X) b = 551.04;
    // y50 = 2.5 e50 x 12 in = 0.3 in, so the 16th point lies at 2.4 in.
    const CurveHalf& excavation = run.half(2, WallSide::excavation);
    const CurveHalf& backfill = run.half(2, WallSide::backfill);
    // Indexes start at zero, so y[15] is the 16th point, 8 x 0.3 = 2.4 in, with y50 now taken from
    // 12 in instead of 24.
    EXPECT_NEAR(excavation.y[15], 2.4, 1.0e-12);
    // (0.06 x 96 + 2 x 5) x 24 = 15.76 x 24 = 378.24, checked to the fixture's relative
    // handTolerance.
    EXPECT_NEAR(excavation.p[16], 378.24, 378.24 * handTolerance);
    // (2 x 5 + 0.06 x 216) x 24 = 22.96 x 24 = 551.04.
    EXPECT_NEAR(backfill.p[16], 551.04, 551.04 * handTolerance);
}

TEST(SoftClay, ExcavationSlopeReducesOnlyTheExcavationSide) {
    Generation flat = softClay(true);
    flat.run();
    Generation sloped = softClay(true);
    sloped.data.earthPressure.excavationSlope = 20.0;
    sloped.run();
    // 20 / 57.2958 turns the 20 degree slope into 0.349 rad. tan gives 0.364, so the factor is
    // 1/1.364 = 0.733 and pu drops to about 541.2 lb/in.
    const double factor = 1.0 / (1.0 + std::tan(20.0 / 57.295799255371094));
    EXPECT_NEAR(sloped.half(2, WallSide::excavation).p[16], 738.24 * factor, 738.24 * handTolerance);
    // The backfill pu must match the flat run bit for bit, so it is compared exactly.
    EXPECT_EQ(sloped.half(2, WallSide::backfill).p[16], flat.half(2, WallSide::backfill).p[16]);
}

TEST(SoftClay, ZeroE50StopsTheRunNamingTheLayerAndDepth) {
    // e50 is left out of the layer, which this test relies on leaving it at zero, so y50 = 2.5 e50
    // b would be zero.
    Generation run(englishProblem({uniformLayer(1, 600.0, {.unitWeight = 0.06, .strength = 5.0})}));
    // The run must end by throwing RunStopped rather than returning a curve.
    EXPECT_THROW(run.run(), RunStopped);
    const std::string warning =
        "\n"
        "                             **** WARNING ****\n"
        "     NO P-Y CURVE CAN BE GENERATED FOR LAYER  1 AT X =     10.01 FT:\n"
        "     E50 OF A CLAY MUST BE GREATER THAN 0.\n"
        "     PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.\n";
    // The same warning text must close both the report stream and the console stream.
    EXPECT_TRUE(run.report.str().ends_with(warning)) << run.report.str();
    EXPECT_TRUE(run.console.str().ends_with(warning)) << run.console.str();
    // No NaN may reach the report, so nothing computed from a zero y50 was printed before the
    // stop.
    EXPECT_EQ(run.report.str().find("NaN"), std::string::npos);
}

TEST(SoftClay, ReportBlockInEnglishUnits) {
    Generation run = softClay(true);
    run.run();
    // The Y column lists 0.002, 0.02, 0.06, 0.16, 0.32, 0.48, 0.8, 1.2, 1.8, 2.4, 3.2, 4, 5.2,
    // 6.4, 8 and 9.6 times y50 = 0.6 in. P follows the static cube-root curve up to pu = 738.24.
    EXPECT_EQ(run.reportLines("AT THE EXCAVATION SIDE", 26, 2),
        // clang-format off
        "         AT THE EXCAVATION SIDE\n"
        "\n"
        "         DEPTH BELOW GS       DIAM        C       GAMMA AVG      E50\n"
        "               FT             IN     LBS/IN**2  LBS/IN**3\n"
        "              8.00          24.000  5.0000E+00  6.0000E-02   1.0000E-02\n"
        "\n"
        "                                     Y,IN             P,LBS/IN\n"
        "                                    0.000               0.000\n"
        "                                    0.001              46.506\n"
        "                                    0.012             100.195\n"
        "                                    0.036             144.506\n"
        "                                    0.096             200.389\n"
        "                                    0.192             252.475\n"
        "                                    0.288             289.011\n"
        "                                    0.480             342.661\n"
        "                                    0.720             392.249\n"
        "                                    1.080             449.012\n"
        "                                    1.440             494.202\n"
        "                                    1.920             543.940\n"
        "                                    2.400             585.941\n"
        "                                    3.120             639.492\n"
        "                                    3.840             685.321\n"
        "                                    4.800             738.240\n"
        "                                    5.760             738.240\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(SoftClay, ReportBlockInSiUnits) {
    Generation run(siProblem({uniformLayer(1, 15.0, {.unitWeight = 18.0, .strength = 30.0, .e50 = 0.01})}));
    run.run();
    // With c = 30 and b = 0.6 m, Np at 5.4 m (3 + 3.24 + 4.5 = 10.74) exceeds 9, so pu = 9 c b =
    // 162 kN/m. y50 = 2.5 x 0.01 x 0.6 = 0.015 m, which puts the last rows at 0.12 and 0.144 m.
    // The smallest y values print as 0.000 at three decimals.
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 26, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "         DEPTH BELOW GS       DIAM        C       GAMMA AVG      E50\n"
        "                M              M      KN/ M**2   KN/ M**3\n"
        "              5.40           0.600  3.0000E+01  1.8000E+01   1.0000E-02\n"
        "\n"
        "                                     Y, M             P, KN/ M\n"
        "                                    0.000               0.000\n"
        "                                    0.000              10.205\n"
        "                                    0.000              21.987\n"
        "                                    0.001              31.710\n"
        "                                    0.002              43.974\n"
        "                                    0.005              55.403\n"
        "                                    0.007              63.421\n"
        "                                    0.012              75.194\n"
        "                                    0.018              86.075\n"
        "                                    0.027              98.532\n"
        "                                    0.036             108.448\n"
        "                                    0.048             119.363\n"
        "                                    0.060             128.579\n"
        "                                    0.078             140.331\n"
        "                                    0.096             150.387\n"
        "                                    0.120             162.000\n"
        "                                    0.144             162.000\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

}  // namespace
}  // namespace kestro::pycurves::testing
