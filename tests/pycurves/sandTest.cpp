// Sand curves: the coefficient tables, hand-computed points static and cyclic on both sides, the
// soft initial slope, the continuous wall and the report block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/runStop.h"
#include "pyCurveFixture.h"
#include "pycurves/coefficientTables.h"

namespace kestro::pycurves::testing {
namespace {

// phi = 30 degrees, gamma = 0.065 lb/in^3, k = 100 lb/in^3, b = 24 in. Curve 2 lies at
// z = 96 in (d/b = 4: A and B at a table entry) and X = 216 in (d/b = 9: the deep values).
Generation sand(bool isStatic, double k = 100.0) {
    Generation run(englishProblem({uniformLayer(4, 600.0, {.unitWeight = 0.065, .phi = 30.0, .KPY = k})}));
    run.data.soilProfile.loadingFlag = isStatic ? 1 : 0;
    return run;
}

TEST(SandCoefficients, InterpolateBetweenEntriesAndStayFlatBeyondTheTable) {
    const struct {
        const char* name;
        double depthOverWidth;
        bool isStatic;
        double A;
        double B;
    } cases[] = {
        {"first segment", 0.25, true, (double{2.83f} + double{2.48f}) / 2.0, (double{2.14f} + double{1.83f}) / 2.0},
        {"at an entry", 4.0, true, 0.90f, 0.53f},
        {"deep", 8.0, true, 0.88f, 0.50f},
        {"cyclic between entries", 1.25, false, (double{1.07f} + double{1.11f}) / 2.0, (double{0.83f} + double{0.86f}) / 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SandCoefficients ab = sandCoefficients(c.depthOverWidth, c.isStatic);
        EXPECT_NEAR(ab.A, c.A, 1.0e-12);
        EXPECT_NEAR(ab.B, c.B, 1.0e-12);
    }
}

TEST(Sand, StaticCurveReachesPmAtYmAndPuAtYu) {
    Generation run = sand(true);
    run.run();
    // pst = 1544.559 < psd = 4305.081; pu = 0.90 pst, pm = 0.53 pst; ym = b/60, yu = 3b/80.
    expectPoints(run.half(2, WallSide::excavation), {{2, 0.00603497218742391, 57.93573299926954},
                                                     {3, 0.01206994437484782, 115.87146599853908},
                                                     {6, 0.12844896106239348, 434.0707246494992},
                                                     {13, 0.4, 818.6161872624098},
                                                     {14, 0.5666666666666668, 1009.1117907472694},
                                                     {16, 0.9, 1390.1029977169883},
                                                     {17, 1.0800000429153442, 1390.1029977169883}});
    expectPoints(run.half(2, WallSide::backfill), {{3, 0.03562490525423667, 769.4979534915121},
                                                   {6, 0.1449374336779657, 1806.0883399617521},
                                                   {13, 0.4, 3348.0634152725365},
                                                   {16, 0.9, 5892.591578950043}});
}

TEST(Sand, CyclicCurveTakesTheCyclicCoefficients) {
    Generation run = sand(false);
    run.run();
    expectPoints(run.half(2, WallSide::excavation), {{3, 0.01851257115439358, 177.72068308217837},
                                                     {13, 0.4, 849.5074284105533},
                                                     {14, 0.5666666666666668, 1029.7059515126984}});
    expectPoints(run.half(2, WallSide::backfill), {{2, 0.03880270651201532, 838.1384606595309},
                                                   {6, 0.17432378911682145, 2472.0017964087465},
                                                   {13, 0.4, 3682.8698366238423}});
}

TEST(Sand, SoftInitialSlopeRescalesTheDeflectionsOnPuOverKH) {
    Generation run = sand(true, 1.0);
    run.run();
    // kH = 96 lb/in^2 meets the parabola beyond yu: ym becomes (ym/yu) pu/kH, yu becomes pu/kH
    // and the initial line bounds the curve up to there.
    expectPoints(run.half(2, WallSide::excavation), {{3, 0.6435662026467539, 61.782355454088375},
                                                     {13, 6.435662026467539, 617.8235545408837},
                                                     {16, 14.480239559551961, 1390.1029977169883},
                                                     {17, 17.37628816193398, 1390.1029977169883}});
}

TEST(Sand, ContinuousWallTakesThePassiveResistanceAndTheUnitWidth) {
    Generation run = sand(true);
    run.data.earthPressure.WA = 24.0;
    run.run();
    // Kp = 4.9765 with wall friction phi/2; ps = gamma d b Kp on the excavation side and
    // sigma_v b Kp on the backfill side; yu = 3 x 12 in / 80 = 0.45 in.
    expectPoints(run.half(2, WallSide::excavation), {{16, 0.45, 655.8502612664396}});
    expectPoints(run.half(2, WallSide::backfill), {{16, 0.45, 1475.6630878494893}});
}

TEST(Sand, ZeroKpyStopsTheRun) {
    Generation run = sand(true, 0.0);
    EXPECT_THROW(run.run(), RunStopped);
    EXPECT_NE(run.report.str().find("     KPY OF A SAND MUST BE GREATER THAN 0.\n"), std::string::npos);
}

TEST(Sand, ReportBlockInEnglishUnits) {
    Generation run = sand(true);
    run.run();
    EXPECT_EQ(run.reportLines("AT THE EXCAVATION SIDE", 28, 2),
        // clang-format off
        "         AT THE EXCAVATION SIDE\n"
        "\n"
        "\n"
        "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A     B     PCT       PCD\n"
        "                 FT         IN         LBS/IN**3\n"
        "                8.00      24.00  30.00 6.50E-02   0.90  0.53 1.54E+03 4.31E+03\n"
        "\n"
        "                                      Y                   P\n"
        "                                      IN               LBS/IN\n"
        "                                    0.000               0.000\n"
        "                                    0.006              57.936\n"
        "                                    0.012             115.871\n"
        "                                    0.051             258.740\n"
        "                                    0.090             355.101\n"
        "                                    0.128             434.071\n"
        "                                    0.167             503.004\n"
        "                                    0.206             565.156\n"
        "                                    0.245             622.316\n"
        "                                    0.284             675.594\n"
        "                                    0.322             725.738\n"
        "                                    0.361             773.280\n"
        "                                    0.400             818.616\n"
        "                                    0.567            1009.112\n"
        "                                    0.733            1199.607\n"
        "                                    0.900            1390.103\n"
        "                                    1.080            1390.103\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(Sand, ContinuousWallReportBlockInSiUnits) {
    Generation run(siProblem({uniformLayer(4, 15.0, {.unitWeight = 19.0, .phi = 35.0, .KPY = 20000.0})}));
    run.data.earthPressure.WA = 0.6;
    run.run();
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 28, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "\n"
        "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A     B     PC \n"
        "                  M          M          KN/ M**3\n"
        "                5.40       0.60  35.00 1.90E+01   0.88  0.50 4.53E+02\n"
        "\n"
        "                                      Y                   P\n"
        "                                       M                KN/ M\n"
        "                                    0.000               0.000\n"
        "                                    0.000              28.696\n"
        "                                    0.001              57.391\n"
        "                                    0.001              83.586\n"
        "                                    0.001             105.264\n"
        "                                    0.002             124.369\n"
        "                                    0.002             141.740\n"
        "                                    0.003             157.833\n"
        "                                    0.003             172.930\n"
        "                                    0.004             187.221\n"
        "                                    0.004             200.840\n"
        "                                    0.005             213.887\n"
        "                                    0.005             226.441\n"
        "                                    0.007             283.806\n"
        "                                    0.009             341.170\n"
        "                                    0.011             398.535\n"
        "                                    0.014             398.535\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(Sand, UniformSandCutIntoLayersGivesTheCurvesOfOneLayerAtEveryStation) {
    // Sand from the surface to X = 15 m (excavation at 3 m), whole or cut at 4.5, 6 and 9 m: with
    // curves at every station the finely integrated equivalent depths give each lower layer the
    // curves of the uniform sand within 0.1 %. (Per layer the cut sand's lower layers start 13-18 %
    // below the uniform sand's resistance.)
    const SoilLayerValues sand{.unitWeight = 19.0, .phi = 36.0, .KPY = 20000.0};
    auto halvesOf = [&](std::vector<double> bottoms) {
        std::vector<SoilLayerInput> layers;
        for (double bottom : bottoms) layers.push_back(uniformLayer(4, bottom, sand));
        Generation run(siProblem(std::move(layers)));
        run.data.options.curves = CurveDensity::everyStation;
        run.run();
        return run.halves;
    };
    const std::vector<WrittenHalf> whole = halvesOf({15.0});
    const std::vector<WrittenHalf> cut = halvesOf({4.5, 6.0, 9.0, 15.0});
    ASSERT_EQ(whole.size(), 2u * 31u);  // stations 10 ... 40, from the excavation to the tip
    ASSERT_EQ(cut.size(), whole.size());
    int compared = 0;
    for (std::size_t c = 0; c < whole.size(); ++c) {
        SCOPED_TRACE(c);
        // A station on an interface has its curve DX inside the layer above: not the same depth.
        if (cut[c].X != whole[c].X) continue;
        ++compared;
        const CurveHalf& a = whole[c].curve;
        const CurveHalf& b = cut[c].curve;
        for (std::size_t i = 0; i < a.p.size(); ++i) EXPECT_NEAR(b.p[i], a.p[i], 1.0e-3 * std::fabs(a.p[i])) << i;
    }
    EXPECT_EQ(compared, 2 * 28);  // all but the three interface stations
}

}  // namespace
}  // namespace kestro::pycurves::testing
