// Silt curves: the three forms of the curve with hand-computed points, and the report block.
#include <gtest/gtest.h>

#include "pyCurveFixture.h"

namespace kestro::pycurves::testing {
namespace {

// phi = 30 degrees, gamma = 0.065 lb/in^3, b = 24 in; curve 2 at z = 96 in, d/b = 4 (A = 0.90).
// Puphi = 1544.556 lb/in (the wedge, with pi in double precision); with c = 2 lb/in^2,
// Puc = Np c b = 389.76 lb/in. pm = 1.5 Puphi + Puc exceeds pu = A Puphi: the straight line falls.
Generation silt(double c, double k) {
    return Generation(
        englishProblem({uniformLayer(5, 600.0, {.unitWeight = 0.065, .strength = c, .phi = 30.0, .KPY = k})}));
}

TEST(Silt, WithoutCohesionTheCurveRestsOnTheFrictionalResistance) {
    Generation run = silt(0.0, 100.0);
    // Points count from 1, and point 1 is the origin. Point 13 sits at ym = b/60 = 0.4 in and
    // point 16 at yu = 3b/80 = 0.9 in. Point 17 holds pu at 1.2 yu = 1.08 in. Point 14 lies a
    // third of the way down the falling line: 2316.83 - (2316.83 - 1390.10)/3 = 2007.92.
    run.run();
    // Case 1: initial line to yk = 0.190, parabola to pm = 1.5 Puphi at ym, falling line to pu.
    expectPoints(run.half(2, WallSide::excavation), {{2, 0.02, 192.0},
                                                     {9, 0.256, 2008.5029894872087},
                                                     {13, 0.4, 2316.8338684823893},
                                                     {14, 0.5666666666666668, 2007.922673743043},
                                                     {16, 0.9, 1390.1002842643509},
                                                     {17, 1.0800000429153442, 1390.1002842643509}});
}

// Adding c = 2 lb/in^2 raises pm by Puc to 2706.59 lb/in at ym, while pu stays at 1390.10. Points
// 2 and 3, at ym/20 and ym/10, still lie on p = 9600 y (0.04 x 9600 = 384).
TEST(Silt, InitialLineMeetingTheParabolaGivesTheFirstForm) {
    Generation run = silt(2.0, 100.0);
    run.run();
    // Points 3 to 13 split 0.04 in to ym into ten steps of 0.036 in, so point 10 falls at 0.292 in
    // on the parabola. Point 14 is again a third of the way from pm to pu: 2706.59 - 1316.49/3 =
    // 2267.76.
    expectPoints(run.half(2, WallSide::excavation), {{3, 0.04, 384.0},
                                                     {10, 0.29200000000000004, 2394.633365219459},
                                                     {13, 0.4, 2706.5938684823896},
                                                     {14, 0.5666666666666668, 2267.7626737430433}});
}

TEST(Silt, InitialLineMeetingTheStraightLineGivesTheSecondForm) {
    // k = 30 lb/in^3 gives kH = 2880 lb/in^2. Point 2 is then 2880 x 0.08525 = 245.52 and point 9
    // is 2880 x 0.682 = 1964.12, the meeting point with the falling line.
    Generation run = silt(2.0, 30.0);
    // Points 9 to 15 split yi..yu into six steps of (0.9 - 0.682)/6 = 0.0363 in, which puts point
    // 10 at 0.7183 in. Point 16, at 1.1 yu = 0.99 in, keeps pu instead of the 1.2 yu used by the
    // first form.
    run.run();
    // yk = 1.62 >= ym; the initial line meets the falling line at yi = 0.682, between ym and yu:
    // the first nine deflections are the eighths of yi.
    expectPoints(run.half(2, WallSide::excavation), {{2, 0.08524844655414364, 245.51552607593368},
                                                     {9, 0.6819875724331491, 1964.1242086074694},
                                                     {10, 0.7183229770276243, 1868.4535545502831},
                                                     {15, 0.9, 1390.100284264351},
                                                     {16, 0.9900000214576722, 1390.1002842643509}});
}

TEST(Silt, SoftInitialLineReachingPuBeyondYuGivesTheElasticPlasticForm) {
    // Points 1 to 13 split 0..y1 into twelve equal steps: 28.96/12 = 2.413 in, with p = 48 x 2.413
    // = 115.84. Points 14 to 17 hold pu at 1.05, 1.10, 1.15 and 1.20 y1, the last at 34.75 in.
    Generation run = silt(2.0, 0.5);
    run.run();
    // kH = 48 lb/in^2 reaches pu at y1 = pu / kH = 28.96 in, beyond yu.
    expectPoints(run.half(2, WallSide::excavation), {{2, 2.4133685490700536, 115.84169035536257},
                                                     {13, 28.960422588840643, 1390.1002842643509},
                                                     {14, 30.408442337342116, 1390.1002842643509},
                                                     {17, 34.752508487549335, 1390.1002842643509}});
}

TEST(Silt, ReportBlockInEnglishUnits) {
    Generation run = silt(2.0, 100.0);
    run.run();
    // The header row repeats the fixture values: depth 8 ft (96 in), A = 0.90, Puc = 389.76 and
    // Puphi = 1544.556 in the last column, not A Puphi. The Y rows are ym/20, ym/10, ten steps of
    // 0.036 in to ym, three steps to yu, then 1.2 yu. The whole string is compared, so any spacing
    // or format change fails this test.
    EXPECT_EQ(run.reportLines("AT THE EXCAVATION SIDE", 28, 2),
        // clang-format off
        "         AT THE EXCAVATION SIDE\n"
        "\n"
        "\n"
        "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Pu\xED\n"
        "       FT        IN            LBS/IN**3\n"
        "      8.00     24.00      30.0 6.500E-02      0.90      0.53 3.898E+02 1.545E+03\n"
        "\n"
        "                                     Y                   P\n"
        "                                     IN                LBS/IN\n"
        "                                0.000E+00           0.000E+00\n"
        "                                0.200E-01           0.192E+03\n"
        "                                0.400E-01           0.384E+03\n"
        "                                0.760E-01           0.730E+03\n"
        "                                0.112E+00           0.108E+04\n"
        "                                0.148E+00           0.142E+04\n"
        "                                0.184E+00           0.177E+04\n"
        "                                0.220E+00           0.211E+04\n"
        "                                0.256E+00           0.228E+04\n"
        "                                0.292E+00           0.239E+04\n"
        "                                0.328E+00           0.251E+04\n"
        "                                0.364E+00           0.261E+04\n"
        "                                0.400E+00           0.271E+04\n"
        "                                0.567E+00           0.227E+04\n"
        "                                0.733E+00           0.183E+04\n"
        "                                0.900E+00           0.139E+04\n"
        "                                0.108E+01           0.139E+04\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

TEST(Silt, ReportBlockInSiUnits) {
    // In SI units at 5.4 m with b = 0.6 m: Puc = 54 kN/m, and pu = 0.88 x 1223 gives about 1076
    // kN/m, printed 0.108E+04.
    Generation run(
        siProblem({uniformLayer(5, 15.0, {.unitWeight = 19.0, .strength = 10.0, .phi = 30.0, .KPY = 20000.0})}));
    run.run();
    // kH = 20000 x 5.4 = 108000 kN/m^2 makes this block the second form. It takes eight steps of
    // 0.00183 m up the initial line to yi = 0.0147 m (p = 198 per step), six steps down to yu =
    // 3b/80 = 0.0225 m, then 1.1 and 1.2 yu at pu.
    EXPECT_EQ(run.reportLines("AT THE BACKFILL SIDE", 28, 2),
        // clang-format off
        "         AT THE BACKFILL SIDE\n"
        "\n"
        "\n"
        "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Pu\xED\n"
        "        M         M             KN/ M**3\n"
        "      5.40      0.60      30.0 1.900E+01      0.88      0.50 5.400E+01 1.223E+03\n"
        "\n"
        "                                     Y                   P\n"
        "                                      M                 KN/ M\n"
        "                                0.000E+00           0.000E+00\n"
        "                                0.183E-02           0.198E+03\n"
        "                                0.367E-02           0.396E+03\n"
        "                                0.550E-02           0.594E+03\n"
        "                                0.734E-02           0.793E+03\n"
        "                                0.917E-02           0.991E+03\n"
        "                                0.110E-01           0.119E+04\n"
        "                                0.128E-01           0.139E+04\n"
        "                                0.147E-01           0.159E+04\n"
        "                                0.160E-01           0.150E+04\n"
        "                                0.173E-01           0.142E+04\n"
        "                                0.186E-01           0.133E+04\n"
        "                                0.199E-01           0.125E+04\n"
        "                                0.212E-01           0.116E+04\n"
        "                                0.225E-01           0.108E+04\n"
        "                                0.248E-01           0.108E+04\n"
        "                                0.270E-01           0.108E+04\n"
        "\n"
        "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00\n");
    // clang-format on
}

}  // namespace
}  // namespace kestro::pycurves::testing
