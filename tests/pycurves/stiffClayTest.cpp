// Stiff clay curves with and without free water: the As and Ac tables, hand-computed points static
// and cyclic, and the report blocks.
#include <gtest/gtest.h>

#include "pyCurveFixture.h"
#include "pycurves/coefficientTables.h"

namespace kestro::pycurves::testing {
namespace {

TEST(StiffClayCoefficients, HalfwayAtHalfAWidthAndFlatBeyondTheTables) {
    // The table entries are compared as widened float literals, so the expected values use
    // double{...f} to match to 1e-12. At z/b = 0.5, each coefficient is the mean of the two
    // entries around it.
    EXPECT_NEAR(stiffClayAs(0.5), (double{0.223f} + double{0.46f}) / 2.0, 1.0e-12);
    EXPECT_NEAR(stiffClayAc(0.5), (double{0.20f} + double{0.29f}) / 2.0, 1.0e-12);
    // Beyond the last table row the coefficients stay flat: As at 0.60 and Ac at 0.30.
    EXPECT_NEAR(stiffClayAs(7.0), double{0.60f}, 1.0e-12);
    EXPECT_NEAR(stiffClayAc(7.0), double{0.30f}, 1.0e-12);
}

// c = ca = 10 lb/in^2, gamma = 0.04 lb/in^3, e50 = 0.005, k = 500 lb/in^3, b = 24 in: y50 = 0.12 in.
// At z = 96 in the flow resistance 11 c b = 2640 lb/in governs; As = 0.60, Ac = 0.30.
Generation withFreeWater(bool isStatic) {
    // KPY = 500 lb/in^3 gives kH = 500 x 96 = 48000 lb/in^2, far above the curve (48000 x 0.036 =
    // 1728 against 722.99 at point 2). The wedge 2 ca b + gamma b H + 2.83 ca H = 480 + 92.16 +
    // 2716.8 = 3288.96 exceeds 11 c b, so 2640 is pc.
    Generation run(englishProblem(
        {uniformLayer(2, 600.0, {.unitWeight = 0.04, .strength = 10.0, .e50 = 0.005, .KPY = 500.0})}));
    run.data.soilProfile.loadingFlag = isStatic ? 1 : 0;
    return run;
}

TEST(StiffClayWithFreeWater, StaticCurvePeaksAndSoftensToItsResidual) {
    Generation run = withFreeWater(true);
    // Below As y50 = 0.072 in, p = 0.5 pc sqrt(y/y50): 0.5 x 2640 x sqrt(0.6) = 1022.47 at point
    // 3. Points 2 to 13 are the multiples of 0.036 in up to 6 As y50 = 0.432 in. Points 14 to 16
    // step by 0.288 in to 18 As y50 = 1.296 in, falling 0.0625 pc/y50 x 0.288 = 396 lb/in per
    // step. Point 17, at 0.6 b = 14.4 in, keeps the residual.
    run.run();
    // 6 As y50 (point 13) still belongs to the softening branch that starts at As y50; the last
    // point keeps pc (1.225 sqrt(As) - 0.75 As - 0.411).
    expectPoints(run.half(2, WallSide::backfill), {{2, 0.03600000143051147, 722.9937902714148},
                                                   {3, 0.07200000286102294, 1022.467623713364},
                                                   {4, 0.10800000429153442, 1191.212898890269},
                                                   {13, 0.4320000171661377, 1418.9007473297315},
                                                   {14, 0.7200000286102294, 1023.4839056303464},
                                                   {16, 1.296000051498413, 231.48387415909406},
                                                   {17, 14.400000572204588, 231.48387415909383}});
}

TEST(StiffClayWithFreeWater, ExcavationSlopeReducesTheWedgeBelowTheFlowResistance) {
    Generation run = withFreeWater(true);
    run.data.earthPressure.excavationSlope = 30.0;
    // The 30 degree slope divides the wedge by 1 + tan 30 = 1.577, so pc = 2085.117. Point 3
    // becomes 0.5 x 2085.117 x sqrt(0.6) = 807.56, and the residual keeps the same fraction of pc
    // as the flat case: 2085.117 x 231.48/2640 = 182.83.
    run.run();
    // pct = 3288.96 / (1 + tan 30) = 2085.117 < 11 c b.
    expectPoints(run.half(2, WallSide::excavation), {{3, 0.07200000286102294, 807.5624968780918},
                                                     {13, 0.4320000171661377, 1120.6721892809912},
                                                     {14, 0.7200000286102294, 808.3651737975133},
                                                     {17, 14.400000572204588, 182.82994108313926}});
}

TEST(StiffClayWithFreeWater, CyclicCurvePeaksAtAcPcAndDropsAfterIt) {
    Generation run = withFreeWater(false);
    run.run();
    // yp = 4.1 As y50 = 4.1 x 0.6 x 0.12 = 0.2952 in. Points 1 to 10 split 0.45 yp = 0.13284 in
    // into nine steps, where p peaks at Ac pc = 0.3 x 2640 = 792. Point 2 is 792 x (1 - (8/9)^2.5)
    // = 202.01. Point 13 is at 0.6 yp, 14 at yp, 16 at 1.8 yp, and 17 at 20 yp keeps the residual.
    expectPoints(run.half(2, WallSide::excavation), {{2, 0.014760000463128078, 202.01106874870644},
                                                     {10, 0.13283999866962412, 792.0000314712524},
                                                     {13, 0.1771200099563598, 741.1931721156449},
                                                     {14, 0.2952000048637387, 520.5024283493044},
                                                     {16, 0.5313599946784965, 78.88324275055072},
                                                     {17, 5.904000097274774, 78.88322262153679}});
}

TEST(StiffClayWithFreeWater, InitialLineBoundsTheCurve) {
    Generation run = withFreeWater(true);
    // Only the top value of the first layer changes; with a uniform layer that sets k for the
    // whole depth used here.
    run.data.soilLayers[0].top.KPY = 0.5;  // kH = 48 lb/in^2 at z = 96 in
    run.run();
    const CurveHalf& half = run.half(2, WallSide::excavation);
    // Point 2 from the sqrt curve would be 722.99 against 48 x 0.036 = 1.73 on the line, so the
    // lower line sets p. The exact equality at point 12 shows it still does near the peak.
    EXPECT_DOUBLE_EQ(half.p[2], 48.0 * half.y[2]);
    EXPECT_DOUBLE_EQ(half.p[12], 48.0 * half.y[12]);
}

TEST(StiffClayWithFreeWater, ReportBlockInEnglishUnits) {
    Generation run = withFreeWater(true);
    run.run();
    // These rows equal the backfill static points above, since both sides have pc = 11 c b = 2640
    // and As = 0.60. The peak falls near 0.324 in at 1473.874 before softening. This block has no
    // Y and P heading rows, unlike the other reports.
    EXPECT_EQ(run.reportLines("AT THE EXCAVATION SIDE", 25, 2),
        // clang-format off
        "         AT THE EXCAVATION SIDE\n"
        "\n"
        "\n"
        "         DEPTH BELOW GS      DIAM        C         CAVG    GAMMA AVG      E50\n"
        "               FT             IN     LBS/IN**2  LBS/IN**2  LBS/IN**3\n"
        "               8.00         24.000   1.00E+01   1.00E+01   4.00E-02  5.0000E-03\n"
        "                                    0.000               0.000\n"
        "                                    0.036             722.994\n"
        "                                    0.072            1022.468\n"
        "                                    0.108            1191.213\n"
        "                                    0.144            1300.788\n"
        "                                    0.180            1375.628\n"
        "                                    0.216            1425.620\n"
        "                                    0.252            1456.413\n"
        "                                    0.288            1471.653\n"
        "                                    0.324            1473.874\n"
        "                                    0.360            1464.932\n"
        "                                    0.396            1446.238\n"
        "                                    0.432            1418.901\n"
        "                                    0.720            1023.484\n"
        "                                    1.008             627.484\n"
        "                                    1.296             231.484\n"
        "                                   14.400             231.484\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(StiffClayWithFreeWater, ReportBlockInSiUnits) {
    Generation run(siProblem(
        {uniformLayer(2, 15.0, {.unitWeight = 9.0, .strength = 100.0, .e50 = 0.005, .KPY = 150000.0})}));
    run.run();
    // At 5.4 m with b = 0.6 m, 11 c b = 660 kN/m is below the wedge (120 + 29.16 + 1528.2 =
    // 1677.36), so pc = 660. y50 = 0.005 x 0.6 = 0.003 m, As y50 = 0.0018 m, and the third row is
    // 0.5 x 660 x sqrt(0.6) = 255.62. The last row, at 0.6 b = 0.36 m, keeps 660 x 231.48/2640 =
    // 57.87.
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 25, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "\n"
        "         DEPTH BELOW GS      DIAM        C         CAVG    GAMMA AVG      E50\n"
        "                M              M      KN/ M**2   KN/ M**2   KN/ M**3\n"
        "               5.40          0.600   1.00E+02   1.00E+02   9.00E+00  5.0000E-03\n"
        "                                    0.000               0.000\n"
        "                                    0.001             180.748\n"
        "                                    0.002             255.617\n"
        "                                    0.003             297.803\n"
        "                                    0.004             325.197\n"
        "                                    0.005             343.907\n"
        "                                    0.005             356.405\n"
        "                                    0.006             364.103\n"
        "                                    0.007             367.913\n"
        "                                    0.008             368.469\n"
        "                                    0.009             366.233\n"
        "                                    0.010             361.560\n"
        "                                    0.011             354.725\n"
        "                                    0.018             255.871\n"
        "                                    0.025             156.871\n"
        "                                    0.032              57.871\n"
        "                                    0.360              57.871\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

// c = ca = 10 lb/in^2, gamma = 0.065 lb/in^3, e50 = 0.005, b = 24 in: y50 = 0.3 in.
// At z = 96 in pu = (0.5 H + 3 b) ca + gamma H b = 1349.76 lb/in; at X = 216 in, 2136.96 lb/in,
// both below 9 c b = 2160 lb/in.
Generation withoutFreeWater(bool isStatic) {
    // Layer type 3 has no KPY, so no initial line enters these curves. The fixture's pu splits as
    // 1200 + 149.76 = 1349.76 at 96 in and 1800 + 336.96 = 2136.96 at 216 in.
    Generation run(englishProblem({uniformLayer(3, 600.0, {.unitWeight = 0.065, .strength = 10.0, .e50 = 0.005})}));
    run.data.soilProfile.loadingFlag = isStatic ? 1 : 0;
    return run;
}

TEST(StiffClayWithoutFreeWater, StaticCurveReachesPuAtSixteenY50AndEndsAtTwentyY50) {
    Generation run = withoutFreeWater(true);
    // A count of 100 together with static loading checks that static runs reduce the count to one,
    // as asserted at the end.
    run.data.soilProfile.cycleCount = 100.0;
    run.run();
    // Static p = 0.5 pu (y/y50)^(1/4). Point 2, at 1.6e-4 y50, gives 0.5 x 1349.76 x 0.1125 =
    // 75.90. pu is reached at 16 y50 = 4.8 in and held at 18 and 20 y50.
    expectPoints(run.half(2, WallSide::excavation), {{2, 4.799999878741801e-05, 75.90258222952743},
                                                     {8, 0.0479999989271164, 426.83158707377976},
                                                     {14, 2.4, 1135.0083454528537},
                                                     {15, 4.8, 1349.76},
                                                     {16, 5.4, 1349.76},
                                                     {17, 6.0, 1349.76}});
    // The backfill points scale with pu: 426.83 x 2136.96/1349.76 = 675.77 at point 8.
    expectPoints(run.half(2, WallSide::backfill), {{8, 0.0479999989271164, 675.7660830912047},
                                                   {15, 4.8, 2136.96}});
    EXPECT_EQ(run.cycleCount, 1.0);  // static loading is a single cycle
}

TEST(StiffClayWithoutFreeWater, CyclicCurveStretchesWithTheNumberOfCycles) {
    Generation run = withoutFreeWater(false);
    run.data.soilProfile.cycleCount = 100.0;
    // Below pu every cyclic p is the static one at the same y times (1/2.2)^(1/4) = 0.8211: 75.90
    // x 0.8211 = 62.32 at point 2, and 1135.01 x 0.8211 = 931.95 at point 14.
    run.run();
    // yc = 1.25 y50 (16 + 9.6 log10 100) = 44 y50; at 16 y50, p = 0.5 pu (16 / 2.2)^(1/4).
    expectPoints(run.half(2, WallSide::excavation), {{2, 4.799999878741801e-05, 62.323362767000425},
                                                     {14, 2.4, 931.9516514381905},
                                                     {15, 4.8, 1108.2835347288321},
                                                     {16, 9.00000014305115, 1296.8842049283096},
                                                     {17, 13.200000286102297, 1349.76}});
    // The backfill side uses the same factor: 0.5 x 2136.96 x (16/2.2)^(1/4) = 1754.65 at 16 y50.
    expectPoints(run.half(2, WallSide::backfill), {{15, 4.8, 1754.6508878423758},
                                                   {16, 9.00000014305115, 2053.2462590116766}});
}

TEST(StiffClayWithoutFreeWater, ReportBlockInEnglishUnits) {
    Generation run = withoutFreeWater(true);
    run.run();
    // Rows sit at 0.00016, 0.0008, 0.0016, 0.008, 0.016, 0.08, 0.16, 0.4, 0.8, 1.2, 1.6, 4, 8, 16,
    // 18 and 20 times y50 = 0.3 in, printed with five decimals.
    EXPECT_EQ(run.reportLines("AT THE EXCAVATION SIDE", 27, 2),
        // clang-format off
        "         AT THE EXCAVATION SIDE\n"
        "\n"
        "\n"
        "          DEPTH BELOW GS     DIAM        C       CAVG    GAMMA AVG     E50\n"
        "                FT            IN     LBS/IN**2 LBS/IN**2 LBS/IN**3 \n"
        "                8.00         24.000  1.00E+01  1.00E+01  6.50E-02  5.0000E-03\n"
        "                                      Y                   P\n"
        "                                      IN               LBS/IN\n"
        "                                  0.00000             0.00000\n"
        "                                  0.00005            75.90258\n"
        "                                  0.00024           113.50083\n"
        "                                  0.00048           134.97600\n"
        "                                  0.00240           201.83620\n"
        "                                  0.00480           240.02504\n"
        "                                  0.02400           358.92115\n"
        "                                  0.04800           426.83159\n"
        "                                  0.12000           536.71231\n"
        "                                  0.24000           638.26210\n"
        "                                  0.36000           706.35313\n"
        "                                  0.48000           759.02583\n"
        "                                  1.20000           954.42445\n"
        "                                  2.40000          1135.00835\n"
        "                                  4.80000          1349.76000\n"
        "                                  5.40000          1349.76000\n"
        "                                  6.00000          1349.76000\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(StiffClayWithoutFreeWater, ReportBlockInSiUnits) {
    Generation run(siProblem({uniformLayer(3, 15.0, {.unitWeight = 20.0, .strength = 100.0, .e50 = 0.005})}));
    run.run();
    // (0.5 x 5.4 + 3 x 0.6) x 100 + 20 x 5.4 x 0.6 = 450 + 64.8 = 514.8 kN/m. y50 = 2.5 x 0.005 x
    // 0.6 = 0.0075 m, which puts pu at 16 y50 = 0.12 m and the last rows at 0.135 and 0.15 m.
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 27, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "\n"
        "          DEPTH BELOW GS     DIAM        C       CAVG    GAMMA AVG     E50\n"
        "                 M             M      KN/ M**2  KN/ M**2  KN/ M**3 \n"
        "                5.40          0.600  1.00E+02  1.00E+02  2.00E+01  5.0000E-03\n"
        "                                      Y                   P\n"
        "                                       M                KN/ M\n"
        "                                  0.00000             0.00000\n"
        "                                  0.00000            28.94933\n"
        "                                  0.00001            43.28935\n"
        "                                  0.00001            51.48000\n"
        "                                  0.00006            76.98056\n"
        "                                  0.00012            91.54583\n"
        "                                  0.00060           136.89294\n"
        "                                  0.00120           162.79405\n"
        "                                  0.00300           204.70269\n"
        "                                  0.00600           243.43389\n"
        "                                  0.00900           269.40389\n"
        "                                  0.01200           289.49332\n"
        "                                  0.03000           364.01857\n"
        "                                  0.06000           432.89347\n"
        "                                  0.12000           514.80000\n"
        "                                  0.13500           514.80000\n"
        "                                  0.15000           514.80000\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

}  // namespace
}  // namespace kestro::pycurves::testing
