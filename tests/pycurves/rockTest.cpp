// Rock and weak rock curves: the bilinear corners, the weak-rock forms above and below three
// widths of rock, and the zero-strength stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/runStop.h"
#include "pyCurveFixture.h"
#include "wall/assignSoilSprings.h"
#include "wall/readPyCurves.h"

namespace kestro::pycurves::testing {
namespace {

// S = 1000 lb/in^2, so su = 500 lb/in^2; b = 24 in. Es1 = 2000 su = 1e6 lb/in^2 up to
// y1 = 0.0004 b = 0.0096 in (p1 = 9600 lb/in), then 100 su up to b su = 12000 lb/in at
// y2 = (b su - p1) / (100 su) + y1 = 0.0576 in.
TEST(Rock, BilinearCurveBendsAtBothCorners) {
    // A single rock layer (type 6) to X = 600 in, so curve 2 lies at z = 96 in, X = 216 in.
    Generation run(englishProblem({uniformLayer(6, 600.0, {.unitWeight = 0.09, .strength = 1000.0})}));
    run.run();
    // The 0.0004 factor is taken as a float and widened, so this hand corner agrees with the
    // generated one to handTolerance.
    const double y1 = double{0.0004f} * 24.0;
    // Here b su = 12000 lb/in and 100 su = 50000 lb/in^2, giving y2 = 0.0576 in.
    const double y2 = (12000.0 - 1.0e6 * y1) / 50000.0 + y1;
    for (WallSide side : {WallSide::excavation, WallSide::backfill}) {
        SCOPED_TRACE(side == WallSide::excavation ? "excavation" : "backfill");
        // Points 1 to 5 run up the first line to y1, 5 to 13 up the second to y2, and 14 to 17
        // stay on the plateau at 1.5, 2, 5 and 10 times y2; both sides get the same curve.
        expectPoints(run.half(2, side), {{3, 0.5 * y1, 0.5e6 * y1},
                                         {5, y1, 1.0e6 * y1},
                                         {9, 0.5 * (y1 + y2), 1.0e6 * y1 + 50000.0 * (y2 - y1) / 2.0},
                                         {13, y2, 12000.0},
                                         {14, 1.5 * y2, 12000.0},
                                         {17, 10.0 * y2, 12000.0}});
    }
}

TEST(Rock, ReportBlocksUseTheirOwnSideHeadings) {
    Generation run(englishProblem({uniformLayer(6, 600.0, {.unitWeight = 0.09, .strength = 1000.0})}));
    run.run();
    // Rock blocks carry no AT THE ... SIDE heading; the side is named in the depth column instead.
    EXPECT_EQ(run.report.str().find("AT THE EXCAVATION SIDE"), std::string::npos);
    // The second occurrence is curve 2: the backfill block prints its depth as X, 216 in = 18 ft,
    // and C as su = S / 2 = 500 lb/in^2.
    EXPECT_EQ(run.reportLines("DEPTH-BACKFILL SIDE", 24, 2),
        // clang-format off
        "                 DEPTH-BACKFILL SIDE       DIAM        C       \n"
        "                              FT            IN     LBS/IN**2 \n"
        "                             18.00         24.000   5.0E+02\n"
        "                                      Y                   P\n"
        "                                      IN               LBS/IN\n"
        "                                0.000D+00           0.000D+00\n"
        "                                0.240D-02           0.240D+04\n"
        "                                0.480D-02           0.480D+04\n"
        "                                0.720D-02           0.720D+04\n"
        "                                0.960D-02           0.960D+04\n"
        "                                0.156D-01           0.990D+04\n"
        "                                0.216D-01           0.102D+05\n"
        "                                0.276D-01           0.105D+05\n"
        "                                0.336D-01           0.108D+05\n"
        "                                0.396D-01           0.111D+05\n"
        "                                0.456D-01           0.114D+05\n"
        "                                0.516D-01           0.117D+05\n"
        "                                0.576D-01           0.120D+05\n"
        "                                0.864D-01           0.120D+05\n"
        "                                0.115D+00           0.120D+05\n"
        "                                0.288D+00           0.120D+05\n"
        "                                0.576D+00           0.120D+05\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(Rock, ReportBlockInSiUnits) {
    // In SI, S = 20000 kN/m^2 prints C = 1.0E+04; the excavation block prints the depth below the
    // excavation, z = 4 x 0.6 = 2.40 m for curve 2, not X.
    Generation run(siProblem({uniformLayer(6, 15.0, {.unitWeight = 24.0, .strength = 20000.0})}));
    run.run();
    // The second point, at y1 / 4 = 0.0004 x 0.6 / 4 = 6e-5 m, has p = 2000 su y = 1200 kN/m.
    EXPECT_EQ(run.reportLines("DEPTH-EXCAVATION SIDE", 7, 2),
        // clang-format off
        "                 DEPTH-EXCAVATION SIDE     DIAM        C       \n"
        "                               M             M      KN/ M**2 \n"
        "                              2.40          0.600   1.0E+04\n"
        "                                      Y                   P\n"
        "                                       M                KN/ M\n"
        "                                0.000D+00           0.000D+00\n"
        "                                0.600D-04           0.120D+04\n");
    // clang-format on
}

// qu = 1000 lb/in^2, Eir = 10000 lb/in^2, krm = 0.0005, RQD = 100 (alpha = 1/3), b = 24 in:
// yrm = 0.012 in.
Generation weakRock() {
    // Weak rock (type 7) carries qu in the strength slot, krm in e50, Eir in KPY and RQD in
    // sixthValue.
    return Generation(englishProblem({uniformLayer(
        7, 600.0, {.unitWeight = 0.09, .strength = 1000.0, .e50 = 0.0005, .KPY = 10000.0, .sixthValue = 100.0})}));
}

TEST(WeakRock, BelowThreeWidthsTheResistanceIsFull) {
    Generation run = weakRock();
    // Kir = 5e6 lb/in^2 gives p = 5e6 y on the linear start (points 1 and 6); from yrm on, p =
    // pur/2 (y / yrm)^0.25, so 20800 at yrm, 20800 x 4^0.25 = 29416 at 4 yrm and 20800 x 12^0.25 =
    // 38713 at 12 yrm.
    run.run();
    // z = 96 in > 3b: pur = 5.2 alpha qu b = 41600 lb/in, Kir = 500 Eir; the linear start ends
    // at yA = 0.00292 in, and 12 yrm stays below pur.
    expectPoints(run.half(2, WallSide::excavation), {{1, 6.000000284984708e-06, 30.00000142492354},
                                                     {6, 0.00023999999463558198, 1199.9999731779099},
                                                     {14, 0.012, 20799.998229742087},
                                                     {15, 0.048, 29415.63959383763},
                                                     {17, 0.144, 38713.15884382612}});
}

TEST(WeakRock, NearTheTopOfTheRockResistanceAndModulusGrowWithDepth) {
    Generation run = weakRock();
    // With xr = 0.1 in, pur = 1000 (24 + 0.14) / 3 = 8046.7 lb/in, half of which, 4023.3, is
    // reached at yrm; Kir = (100 + 40 / 72) x 10000 = 1.0056e6 lb/in^2 gives the linear points 5
    // and 10.
    run.run();
    // z = 0.1 in: pur = alpha qu (b + 1.4 xr), Kir = (100 + 400 xr / 3b) Eir.
    expectPoints(run.half(1, WallSide::excavation), {{5, 0.00010799999535083772, 108.59999538500904},
                                                     {10, 0.0012000000178813935, 1206.666685314068},
                                                     {14, 0.012, 4023.333140424202},
                                                     {17, 0.144, 7488.266740530546}});
}

TEST(WeakRock, CurveKeepsItsPlateauAtPurPastTheWrittenPoints) {
    Generation run = weakRock();
    run.run();
    // Curve 2 (z = 96 in): pur = 41600 lb/in, yrm = 0.012 in; the plateau at 16 and 20 yrm.
    const HandedOffPyCurve& given = run.curves.curves[1];
    for (const auto* tail : {&given.excavationTail, &given.backfillTail}) {
        ASSERT_EQ(tail->size(), 2u);
        // 16 yrm is where pur/2 (y / yrm)^0.25 reaches pur, since 16^0.25 = 2.
        EXPECT_DOUBLE_EQ((*tail)[0].y, 0.192);
        EXPECT_DOUBLE_EQ((*tail)[1].y, 0.24);
        EXPECT_DOUBLE_EQ((*tail)[0].p, 41600.0);
        EXPECT_DOUBLE_EQ((*tail)[1].p, 41600.0);
    }
    // 34 points, twice the 17 of a half.
    EXPECT_EQ(given.points.size(), 34u);

    // In the wall analysis no deflection, however large and on either side, draws more than pur
    // from any weak-rock curve; at 40 yrm each curve is on its plateau.
    const double h = 12.0;
    const PyCurveTable table = buildPyCurveTable(run.curves, h, 0);
    ASSERT_EQ(table.curves.size(), run.curves.curves.size());
    for (std::size_t c = 0; c < table.curves.size(); ++c) {
        SCOPED_TRACE(c + 1);
        const HandedOffPyCurve& curve = run.curves.curves[c];
        for (double sign : {1.0, -1.0}) {
            const std::vector<PyPoint>& tail = sign > 0.0 ? curve.excavationTail : curve.backfillTail;
            const double pur = tail.back().p * h;
            // yrm is recovered from the first tail point, which lies at 16 yrm.
            const double yrm = tail.front().y / 16.0;
            // Multiples 0, 0.01, 0.025, 0.0475, ... grow by about half each step, some thirty
            // samples up to 1000 yrm.
            for (double multiple = 0.0; multiple <= 1000.0; multiple = multiple * 1.5 + 0.01) {
                const double r = evaluatePyCurve(table.curves[c], sign * multiple * yrm).r;
                EXPECT_LE(std::fabs(r), pur * (1.0 + 1.0e-12)) << multiple;
            }
            // At 40 yrm, past the last tail point at 20 yrm, the curve gives exactly pur.
            EXPECT_DOUBLE_EQ(std::fabs(evaluatePyCurve(table.curves[c], sign * 40.0 * yrm).r), pur);
        }
    }
}

TEST(WeakRock, ReportBlockInEnglishUnits) {
    Generation run = weakRock();
    run.run();
    // Weak rock keeps the side heading; the backfill block of curve 2 prints X = 18 ft, Eu as the
    // Eir of 10000 lb/in^2, E50 as krm, and the RQD in percent.
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 8, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "\n"
        "              DEPTH     DIAM       Qu        Eu    GAMMA AVG      E50       RQD\n"
        "                FT       IN    LBS/IN**2 LBS/IN**2 LBS/IN**3                 %\n"
        "               18.00    24.000  0.10E+04  0.10E+05  0.90E-01   0.500E-03  100.000\n"
        "                                     Y                   P\n"
        "                                     IN                LBS/IN\n");
    // clang-format on
}

TEST(WeakRock, ZeroStrengthWarnsAndStopsTheProcess) {
    const struct {
        const char* name;
        int soilType;
    } cases[] = {{"rock", 6}, {"weak rock", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Strength is left out of the values while KPY is set.
        Generation run(englishProblem({uniformLayer(c.soilType, 600.0, {.unitWeight = 0.09, .KPY = 10000.0})}));
        try {
            run.run();
            // Reached only if the run returns without a stop.
            ADD_FAILURE() << "no stop";
        } catch (const ProcessStop& stop) {
            // The stop thrown is a ProcessStop with an empty code.
            EXPECT_EQ(stop.code, "");
        }
        // X = 10.01 ft is the first curve, z = 0.1 in below the 120 in excavation: 120.1 / 12 =
        // 10.008 ft.
        const std::string warning =
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n"
            "       (LAYER  1 AT X =     10.01 FT)\n";
        EXPECT_TRUE(run.report.str().ends_with(warning)) << run.report.str();
        // The same warning closes both the report and the console.
        EXPECT_TRUE(run.console.str().ends_with(warning)) << run.console.str();
    }
}

}  // namespace
}  // namespace kestro::pycurves::testing
