// The echoes of the control record, the wall record, the wall sections and the specified points.
#include <gtest/gtest.h>

#include <sstream>

#include "input/wallRecord.h"
#include "output/inputEcho.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::englishUnitLabels;
using report::siUnitLabels;

// Builds control parameters with fixed, distinct counts (2 points, 3 wall sections, 4 cross
// sections, 5 p-y factors, 12 user curves), so each echo line can be traced to one field. Only the
// four switches vary between tests.
ControlParameters control(int earthPressureOption, int pyOption, int tieBackCount, int hingeOption) {
    ControlParameters c;
    c.unitFlag = 1;
    c.specifiedPointCount = 2;
    c.wallSectionCount = 3;
    c.crossSectionCount = 4;
    c.pyFactorCount = 5;
    c.earthPressureOption = earthPressureOption;
    c.pyOption = pyOption;
    c.userPyCurveCount = 12;
    c.tieBackCount = tieBackCount;
    c.hingeOption = hingeOption;
    return c;
}

// The two generation lines are printed as switches, not as the raw options: an earth pressure
// option of 3 prints 1, and a p-y option of 2 prints 1. With no tie-backs the report ends on a
// blank line, and the hinge option of 1 adds nothing.
TEST(ControlEcho, PrintsTheCountsAndTheGenerationSwitches) {
    std::ostringstream report;
    echoControlParameters(report, control(3, 2, 0, 1));
    // clang-format off
    EXPECT_EQ(report.str(),
        "\n"
        "\n"
        "      **************************************************\n"
        "      *        PROGRAM CONTROL PARAMETERS              *\n"
        "      **************************************************\n"
        "\n"
        "      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  =  2\n"
        "      NO OF WALL SECTIONS                                =  3\n"
        "      NO OF CROSS SECTIONS                               =  4\n"
        "      GENERATE EARTH PRESSURE INTERNALLY                 =  1\n"
        "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"
        "      NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES =  5\n"
        "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = 12\n"
        "      NO OF TIE BACKS                                    =  0\n"
        "\n");
    // clang-format on
}

TEST(ControlEcho, TieBacksAndHingeOptionDecideTheLastLines) {
    // Each case pairs a control record with the exact tail its echo must end with. The hinge lines
    // appear only when there are tie-backs and the hinge option is 1. With tie-backs but no hinge,
    // the report ends without the trailing blank line.
    const struct {
        const char* name;
        ControlParameters control;
        const char* ending;
    } cases[] = {
        {"no tie-backs", control(1, 0, 0, 1), "NO OF TIE BACKS                                    =  0\n\n"},
        {"tie-backs, no hinge", control(1, 0, 2, 0), "NO OF TIE BACKS                                    =  2\n"},
        {"tie-backs with hinge", control(1, 0, 2, 1),
         "NO OF TIE BACKS                                    =  2\n"
         "      CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL\n"
         "      AT TIE BACK LOCATIONS EXCEPT TOP ONE\n\n"},
    };
    // Every case uses an earth pressure option of 1 and a p-y option of 0, and both must print as
    // a switch of 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream report;
        echoControlParameters(report, c.control);
        EXPECT_TRUE(report.str().ends_with(c.ending)) << report.str();
        EXPECT_NE(report.str().find("GENERATE EARTH PRESSURE INTERNALLY                 =  0\n"), std::string::npos);
        // Only the tail of the p-y label is matched, which is enough to tell this line from the
        // earth pressure line above it.
        EXPECT_NE(report.str().find("(P-Y) CURVES INTERNALLY   =  0\n"), std::string::npos);
    }
}

// Fixes the increment data, deflection limit and tolerance, and varies only the height and the
// iteration limit, so each test isolates the unit conversion and the nonlinear controls.
WallModel wall(int maxIterations, double height) {
    WallModel w;
    w.incrementCount = 60;
    w.incrementLength = 6.0;
    w.maxDeflection = 10.0;
    w.closureTolerance = 1.0E-5;
    w.wallHeight = height;
    w.maxIterations = maxIterations;
    return w;
}

// The English height of 360 in is echoed as 360 / 12 = 30.000 FT, while the increment length and
// the deflections stay in IN. An iteration limit of 100 brings in the three solution-control
// lines.
TEST(WallEcho, EnglishHeightInFeetAndTheSolutionControls) {
    std::ostringstream report;
    ControlParameters english;
    english.unitFlag = 1;
    echoWallRecord(report, wall(100, 360.0), english, englishUnitLabels);
    // clang-format off
    EXPECT_EQ(report.str(),
        "\n"
        "      HEIGHT OF WALL                                     =     30.000 FT\n"
        "      NUMBER OF INCREMENTS                               =         60\n"
        "      INCREMENT LENGTH                                   =      6.000 IN\n"
        "      MAXIMUM ALLOWABLE DEFLECTION                       =     10.000 IN\n"
        "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-05 IN\n"
        "      MAXIMUM NUMBER OF ITERATIONS                       =        100\n");
    // clang-format on
}

// An iteration limit of 0 leaves out the maximum deflection, tolerance and iteration lines. In SI
// the height of 9 is printed unchanged in M, and so is the increment length.
TEST(WallEcho, LinearRunLeavesOutTheSolutionControls) {
    std::ostringstream report;
    ControlParameters si;
    si.unitFlag = 2;
    echoWallRecord(report, wall(0, 9.0), si, siUnitLabels);
    // clang-format off
    EXPECT_EQ(report.str(),
        "\n"
        "      HEIGHT OF WALL                                     =      9.000  M\n"
        "      NUMBER OF INCREMENTS                               =         60\n"
        "      INCREMENT LENGTH                                   =      6.000  M\n");
    // clang-format on
}

// Each section is given as top, bottom and cross section. Top and bottom print with six
// significant digits (0.00000, 12.2500), each row ends with a space, and the table closes with a
// line holding one space.
TEST(WallSectionEcho, SiHeaderShowsMetresTwiceAndRowsUseTheRealWriter) {
    std::ostringstream report;
    const std::vector<WallSection> sections{{0.0, 4.5, 1}, {4.5, 12.25, 2}};
    echoWallSections(report, sections, siUnitLabels);
    // clang-format off
    EXPECT_EQ(report.str(),
        "\n"
        "     * WALL SECTIONS *\n"
        "\n"
        "       SECT          TOP        BOTTOM     SECTION\n"
        "                      M             M\n"
        "         1        0.00000       4.50000       1 \n"
        "         2        4.50000       12.2500       2 \n"
        " \n");
    // clang-format on
}

TEST(WallSections, ReadInInputOrderWithTheirNumbersInMessages) {
    input::FreeFieldReader reader("0 10 1\n10 20 2\n20 x 3\n", "walls.dat");
    // The problem number set here is the one quoted in the error message.
    reader.setProblemNumber(1);
    const auto two = input::readWallSections(reader, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->at(1).bottom, 20.0);
    EXPECT_EQ(two->at(1).crossSection, 2);
    const auto bad = input::readWallSections(reader, 1);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message(),
              "walls.dat:3: problem 1, wall section 1 of 1, value 2: expected a real number, found 'x'");
}

TEST(SpecifiedConditions, EchoEachCaseAndStopOnStationsOutOfOrder) {
    // Each row is case, station, deflection, slope, as the echo shows: a value of 0 prints as
    // NONE. The fourth row goes back to station 3 after station 6, so it is the one that stops the
    // read.
    input::FreeFieldReader reader("1 5 0.5 0\n2 5 0 0.01\n3 6 0.25 -0.02\n1 3 0 0\n", "walls.dat");
    std::ostringstream report;
    const input::SpecifiedConditionsRead read = input::readSpecifiedConditions(reader, 4);
    EXPECT_FALSE(read.fault);
    EXPECT_EQ(read.outcome, input::SpecifiedConditionsOutcome::stationsNotInOrder);
    // The read keeps the three conditions before the bad row, and the echo prints exactly those
    // three, although it is given the count of 4.
    EXPECT_EQ(read.conditions.size(), 3u);
    echoSpecifiedConditions(report, 4, read, englishUnitLabels);
    // clang-format off
    EXPECT_EQ(report.str(),
        "\n"
        "\n"
        "      **************************************************\n"
        "      *        SPECIFIED DEFLECTIONS AND SLOPES        *\n"
        "      **************************************************\n"
        "\n"
        "          STA      CASE       DEFLECTION        SLOPE\n"
        "                                 FT              RAD\n"
        "            5        1         0.500E+00         NONE\n"
        "            5        2           NONE         0.100E-01\n"
        "            6        3         0.250E+00     -0.200E-01\n"
        "\n"
        "\n"
        "     ERROR STOP -- STATIONS NOT IN ORDER\n");
    // clang-format on
}

// A count of 0 prints only a blank line and a line of 20 spaces. A count of -1 prints nothing. A
// count of 21 prints the header, then the storage message.
TEST(SpecifiedConditions, CountsOutsideTheListEndTheRun) {
    const struct {
        int count;
        input::SpecifiedConditionsOutcome outcome;
        const char* ending;
    } cases[] = {
        {0, input::SpecifiedConditionsOutcome::read, "\n                    \n"},
        {-1, input::SpecifiedConditionsOutcome::negativeCount, ""},
        {21, input::SpecifiedConditionsOutcome::tooMuchData, "RAD\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The input is empty, so a case passes only if the count decides the outcome before any
        // row is read; otherwise the read would fault.
        input::FreeFieldReader reader("", "walls.dat");
        std::ostringstream report;
        const input::SpecifiedConditionsRead read = input::readSpecifiedConditions(reader, c.count);
        EXPECT_FALSE(read.fault);
        EXPECT_EQ(read.outcome, c.outcome);
        echoSpecifiedConditions(report, c.count, read, englishUnitLabels);
        EXPECT_TRUE(report.str().ends_with(c.ending)) << report.str();
        // For counts of 0 or less, the whole report must equal the ending, so no table header is
        // printed.
        if (c.count <= 0) {
            EXPECT_EQ(report.str(), c.ending);
        }
    }
}

}  // namespace
}  // namespace kestro
