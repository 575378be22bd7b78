// The report blocks of the earth pressure generation, written from its result in English and SI
// units, with their warnings and stop lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "output/earthPressureBlocks.h"
#include "pressure/pressureProblem.h"

namespace kestro {
namespace {

using testing::PressureProblem;

// Unit flag 1 gives English units. ZTOP shows row boundaries at 5 ft and 10 ft, the depths of the
// backfill water table and the free height, plus 8 ft where sand meets clay. Only layers 1 to 3,
// which lie above the free height, get active pressure rows. Clay layers, with friction angle 0.0,
// get coefficients of 1.000. With no warnings, the log and the console stay empty.
TEST(EarthPressureBlocks, EnglishUnits) {
    PressureProblem p(1);
    testing::sandOverClayWithSurcharges(p);
    // Every block comes from this one generation result, so the water row can be checked by hand.
    // Layer 2 spans 36 in below the water table, and 0.036 × 36² / 2 = 23.33 LBS/IN, acting
    // two-thirds down at 5 + 2 = 7.00 ft.
    p.writeEarthPressureBlocks(p.generateEarthPressure());
    // clang-format off
    EXPECT_EQ(p.report.str(),
        "\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                WALL INFORMATION                *\n"
        "      **************************************************\n"
        "\n"
        "      FREE HEIGHT OF WALL                    =  1.000E+01 FT\n"
        "      WIDTH FOR EARTH PRESSURE, WA           =  1.200E+01 IN\n"
        "      WIDTH FOR SOIL RESISTANCE, WP          =  1.200E+01 IN\n"
        "      DEPTH TO THE WATER TABLE AT BACKFILL   =  5.000E+00 FT\n"
        "      DEPTH TO THE WATER TABLE AT EXCAVATION =  1.000E+01 FT\n"
        "      UNIT WEIGHT OF WATER                   =  3.600E-02 LBS/IN**3\n"
        "      SLOPE OF THE BACKFILL (deg.)           =  0.000E+00\n"
        "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  0.000E+00\n"
        "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *              SURCHARGE INFORMATION             *\n"
        "      **************************************************\n"
        "\n"
        "      UNIFORM SURFACE PRESSURE     = 5.000E-01 LBS/IN**2\n"
        "\n"
        "      SURCHARGE LOADING NO.        =          1\n"
        "      STRIP LOAD                   =  0.200E+01 LBS/IN**2\n"
        "      WIDTH OF THE STRIP LOAD      =  0.240E+02 IN\n"
        "      HORIZONTAL DISTANCE BETWEEN  =  0.480E+02 IN\n"
        "      WALL AND MIDDLE OF STRIP WIDTH          \n"
        "      VERTICAL DISTANCE BETWEEN    =  0.000E+00 IN\n"
        "      THE WALL AND SURCHARGE         \n"
        "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01\n"
        "\n"
        "      SURCHARGE LOADING NO.        =          2\n"
        "      POINT LOAD                   =  0.100E+04 LBS\n"
        "      HORIZONTAL DISTANCE BETWEEN  =  0.360E+02 IN\n"
        "      THE WALL AND SURCHARGE         \n"
        "      VERTICAL DISTANCE BETWEEN    =  0.120E+02 IN\n"
        "      THE WALL AND SURCHARGE         \n"
        "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                SOIL INFORMATION                *\n"
        "      **************************************************\n"
        "\n"
        "                TOTAL   COHESION/       TOTAL UNIT\n"
        "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP\n"
        "       NO.      FT        PSI       DEG     PCI     T OR F   FT\n"
        "         1      5.0       0.0      32.0    0.069     T      0.00\n"
        "         2      3.0       0.0      32.0    0.069     T      5.00\n"
        "         3      2.0       8.0       0.0    0.070     F      8.00\n"
        "         4     20.0       8.0       0.0    0.070     F     10.00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *            EFFECTIVE OVERBURDEN STRESS         *\n"
        "      **************************************************\n"
        "\n"
        "                DEPTH                     STRESS       \n"
        "                FT                        LBS/IN**2\n"
        "             0.000E+00                  5.000E-01\n"
        "             5.000E+00                  4.664E+00\n"
        "             8.000E+00                  5.866E+00\n"
        "             1.000E+01                  6.682E+00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *\n"
        "      **************************************************\n"
        "\n"
        "        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)\n"
        "         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  \n"
        "           1          3.073E-01         3.255E+00         0.000E+00\n"
        "           2          3.073E-01         3.255E+00         0.000E+00\n"
        "           3          1.000E+00         1.000E+00         0.000E+00\n"
        "           4          1.000E+00         1.000E+00         0.000E+00\n"
        "\n"
        "      NOTES:\n"
        "      (*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR REFERENCE, \n"
        "           IT IS NOT USED FOR ANALYSIS\n"
        "      (**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE ACTIVE PRESSURE \n"
        "           IF IT IS DIFFERENT THAN ZERO\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *\n"
        "      **************************************************\n"
        "\n"
        "       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4\n"
        "        NO     LBS/IN    FT      LBS/IN    FT      LBS/IN    FT      LBS/IN\n"
        "         1      14.00   2.50      38.38   3.33       0.00  -0.00       0.00\n"
        "         2      53.08   6.50       6.65   7.00       0.00  -0.00       0.00\n"
        "         3       0.00   9.00       0.00   9.33       0.00  10.00       0.00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *      ACTIVE WATER PRESSURE OF EACH LAYER       *\n"
        "      **************************************************\n"
        "\n"
        "       LAYER    PW1     Z1       PW2      Z2                \n"
        "        NO     LBS/IN  FT       LBS/IN   FT \n"
        "\n"
        "       2       0.00   6.50      23.33   7.00\n");
    // clang-format on
    EXPECT_EQ(p.log.str(), "");
    // The console stays empty here, unlike the zero free height case below, where the negative net
    // pressure line also reaches it.
    EXPECT_EQ(p.console.str(), "");
}


// Sand over clay in SI units under a backfill sloping at 10 degrees, a line load given in mm.
void siProblem(PressureProblem& p) {
    p.setWall(60, 0.1);
    // s refers into the problem's own settings, so the assignments below change p directly.
    EarthPressureSetting& s = p.data.earthPressure;
    s.freeHeight = 3.0;
    s.waterTableBackfill = 1.5;
    s.waterTableExcavation = 3.0;
    // The uniform pressure is the surface stress of the overburden block: 10 at depth 0. It
    // becomes 10 + 19 × 1.5 = 38.5 at the water table, then 38.5 + (19 − 9.81) × 0.9 = 46.77 at
    // the clay top, using the submerged weight below the water.
    s.uniformPressure = 10.0;
    s.backfillSlope = 10.0;
    s.waterFlag = 1;
    // Kind 2 is echoed as a LINE LOAD. Its strip width of 0 is not printed, unlike the strip load
    // of the English problem.
    p.data.surcharges = {
        {.kind = 2, .load = 20.0, .horizontalDistance = 2.0, .stripWidth = 0.0, .verticalDistance = 0.0, .factor = 1.0}};
    // The second to fifth values appear in the soil table as thickness, unit weight, cohesion and
    // friction angle. The 2.4 m of sand splits at the 1.5 m water table into 1.5 and 0.9. The 9.0
    // m of clay splits at the 3.0 m free height into 0.6 and 6.0.
    p.addSoilLayer(4, 2.4, 19.0, 0.0, 30.0);
    p.addSoilLayer(2, 9.0, 18.0, 30.0, 0.0);
}

// The slope warning is written inside the coefficient table, after layer 2's row and before layer
// 3's. Layer 3 is the first layer with a friction angle of 0.0, which is below the 10 degree
// slope. The log gets the same text and the console gets none. The water row is 9.81 × 0.9² / 2 =
// 3.97, acting at 1.5 + 0.6 = 2.10 m.
TEST(EarthPressureBlocks, SiUnitsWithTheSlopeWarningInTheReportAndTheLog) {
    // Unit flag 2 selects SI, with M and KN/ M in the headings.
    PressureProblem p(2);
    siProblem(p);
    p.writeEarthPressureBlocks(p.generateEarthPressure());
    // clang-format off
    EXPECT_EQ(p.report.str(),
        "\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                WALL INFORMATION                *\n"
        "      **************************************************\n"
        "\n"
        "      FREE HEIGHT OF WALL                    =  3.000E+00  M\n"
        "      WIDTH FOR EARTH PRESSURE, WA           =  1.000E+00  M\n"
        "      WIDTH FOR SOIL RESISTANCE, WP          =  1.000E+00  M\n"
        "      DEPTH TO THE WATER TABLE AT BACKFILL   =  1.500E+00  M\n"
        "      DEPTH TO THE WATER TABLE AT EXCAVATION =  3.000E+00  M\n"
        "      UNIT WEIGHT OF WATER                   =  9.810E+00  KN/ M**3\n"
        "      SLOPE OF THE BACKFILL (deg.)           =  1.000E+01\n"
        "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  0.000E+00\n"
        "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *              SURCHARGE INFORMATION             *\n"
        "      **************************************************\n"
        "\n"
        "      UNIFORM SURFACE PRESSURE     = 1.000E+01  KN/ M**2\n"
        "\n"
        "      SURCHARGE LOADING NO.        =          1\n"
        "      LINE LOAD                    =  0.200E+02  KN/ M\n"
        "      HORIZONTAL DISTANCE BETWEEN  =  0.200E+01  M\n"
        "      THE WALL AND SURCHARGE         \n"
        "      VERTICAL DISTANCE BETWEEN    =  0.000E+00  M\n"
        "      THE WALL AND SURCHARGE         \n"
        "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                SOIL INFORMATION                *\n"
        "      **************************************************\n"
        "\n"
        "                TOTAL   COHESION/       TOTAL UNIT\n"
        "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP\n"
        "       NO.       M        kPa       DEG   kN/M^3    T OR F    M\n"
        "         1      1.5       0.0      30.0   19.000     T      0.00\n"
        "         2      0.9       0.0      30.0   19.000     T      1.50\n"
        "         3      0.6      30.0       0.0   18.000     F      2.40\n"
        "         4      6.0      30.0       0.0   18.000     F      3.00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *            EFFECTIVE OVERBURDEN STRESS         *\n"
        "      **************************************************\n"
        "\n"
        "                DEPTH                     STRESS       \n"
        "                 M                         KN/ M**2\n"
        "             0.000E+00                  1.000E+01\n"
        "             1.500E+00                  3.850E+01\n"
        "             2.400E+00                  4.677E+01\n"
        "             3.000E+00                  5.168E+01\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *\n"
        "      **************************************************\n"
        "\n"
        "        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)\n"
        "         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  \n"
        "           1          3.495E-01         3.000E+00         0.000E+00\n"
        "           2          3.495E-01         3.000E+00         0.000E+00\n"
        "\n"
        "\n"
        "**** WARNING ******\n"
        "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n"
        "           3          1.000E+00         1.000E+00         0.000E+00\n"
        "           4          1.000E+00         1.000E+00         0.000E+00\n"
        "\n"
        "      NOTES:\n"
        "      (*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR REFERENCE, \n"
        "           IT IS NOT USED FOR ANALYSIS\n"
        "      (**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE ACTIVE PRESSURE \n"
        "           IF IT IS DIFFERENT THAN ZERO\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *\n"
        "      **************************************************\n"
        "\n"
        "       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4\n"
        "        NO      KN/ M     M       KN/ M     M       KN/ M     M       KN/ M\n"
        "         1      10.10   0.75       7.47   1.00       0.00  -0.00       0.00\n"
        "         2      14.98   1.95       1.30   2.10       0.00  -0.00       0.00\n"
        "         3       0.00   2.70       0.00   2.80       0.00   3.00       0.00\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *      ACTIVE WATER PRESSURE OF EACH LAYER       *\n"
        "      **************************************************\n"
        "\n"
        "       LAYER    PW1     Z1       PW2      Z2                \n"
        "        NO      KN/ M   M        KN/ M    M \n"
        "\n"
        "       2       0.00   1.95       3.97   2.10\n");
    // The log holds only the warning, with the same two leading blank lines it has in the report.
    EXPECT_EQ(p.log.str(),
        "\n"
        "\n"
        "**** WARNING ******\n"
        "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.\n");
    // clang-format on
    EXPECT_EQ(p.console.str(), "");
}

// A friction angle of 120 under an 80 degree slope makes layer 2's active coefficient non-finite.
// Generation keeps the coefficients with a stop and computes no forces. The writer ends after
// layer 1's row, leaving out the notes and the layer forces.
TEST(EarthPressureBlocks, CoefficientStopEndsTheBlocksAfterTheRowsBeforeIt) {
    PressureProblem p(1);
    testing::frictionBeyondNinetyUnderASteepSlope(p);
    // The result is kept so the test can both inspect the stop and pass the result to the writer.
    const pressure::EarthPressureResult result = p.generateEarthPressure();
    // The assertion must stop the test, because the stop is dereferenced below.
    ASSERT_TRUE(result.coefficients && result.coefficients->stop);
    EXPECT_FALSE(result.forces);
    p.writeEarthPressureBlocks(result);
    // The heading and the row of layer 1; no notes, no layer forces.
    EXPECT_TRUE(p.report.str().ends_with("COEFFICIENT  \n"
                                         "           1          1.258E-02         5.246E+02         0.000E+00\n"))
        << p.report.str();
    // The stop is turned into three texts: an origin naming the layer, a fault giving the angles
    // to one decimal, and an upper-case report line carrying the same values.
    const NumericStop stop = nonFiniteCoefficientStop(*result.coefficients->stop);
    EXPECT_EQ(stop.origin, "soil layer 2");
    EXPECT_EQ(stop.fault, "the active earth pressure coefficient is not a finite number (friction angle 120.0, "
                          "backfill slope 80.0)");
    EXPECT_EQ(stop.reportLine,
              "     ERROR STOP -- ACTIVE EARTH PRESSURE COEFFICIENT OF LAYER 2 IS NOT A FINITE NUMBER (FRICTION "
              "ANGLE 120.0, BACKFILL SLOPE 80.0)");
}

TEST(EarthPressureBlocks, StopLinesOfTheWorkArraysAndTheScratchFile) {
    PressureProblem p(1);
    p.setWall(10, 24.0);
    p.data.earthPressure.freeHeight = 120.0;
    // The row count quoted in the stop line, 2.000E+06, is the same number as this layer's
    // thickness.
    p.addSoilLayer(4, 2.0E6, 0.07, 0.0, 30.0);
    p.writeEarthPressureBlocks(p.generateEarthPressure());
    // The storage stop ends the report after two blank lines.
    EXPECT_TRUE(p.report.str().ends_with(
        "\n\n     ERROR STOP -- NO STORAGE FOR AN EARTH PRESSURE PROFILE OF 2.000E+06 ROWS\n"))
        << p.report.str();
    std::ostringstream report;
    // This stop needs no problem: it writes to any stream and quotes the path exactly as given.
    writeScratchPressureFileStop(report, "/work/absent/pressure.tmp");
    EXPECT_EQ(report.str(), "\n\n     ERROR STOP -- CANNOT WRITE THE SCRATCH PRESSURE FILE /work/absent/pressure.tmp\n");
}

// With a free height of 0, the report ends with two warnings. The negative net pressure line also
// goes to the console, and the surcharge warning goes to the report only.
TEST(EarthPressureBlocks, WallWithoutFreeHeightWarnsOfTheNegativeNetForceAndTheSurchargesLeftOut) {
    PressureProblem p(1);
    testing::sandOverClayWithSurcharges(p);
    // Only the free height differs from the English problem, so the new warnings come from the
    // zero height.
    p.data.earthPressure.freeHeight = 0.0;
    p.writeEarthPressureBlocks(p.generateEarthPressure());
    const std::string warnings =
        "\n\n     Net active pressure is negative.\n\n"
        "\n\n**** WARNING ******\n"
        "THE FREE HEIGHT OF THE WALL IS ZERO: THE SURCHARGE LOADS ARE NOT APPLIED.\n";
    EXPECT_TRUE(p.report.str().ends_with(warnings)) << p.report.str();
    EXPECT_EQ(p.console.str(), "\n\n     Net active pressure is negative.\n\n");
}

}  // namespace
}  // namespace kestro
