// The user p-y curves: where a problem's curves come from, the two ways of reading them, and faults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/userPyCurves.h"
#include "echoReference.h"
#include "output/userPyCurveEcho.h"
#include "stepContext.h"

namespace kestro::input {
namespace {

using testing::StepContext;

// Options 0 and 1 use only user curves and need a positive count. Option 2 adds user curves to
// generated ones, and a count of 0 there means generated only. Option 3 and each negative count in
// the table give none. For example, (2, 0) is generatedOnly while (1, 0) is none.
TEST(PyCurveSource, ThePyOptionAndTheCurveCountDecide) {
    const struct {
        int pyOption;
        int userCurveCount;
        PyCurveSource source;
    } cases[] = {
        {2, 0, PyCurveSource::generatedOnly},  {2, 3, PyCurveSource::userAndGenerated},
        {2, -1, PyCurveSource::none},          {1, 3, PyCurveSource::userOnly},
        {0, 3, PyCurveSource::userOnly},       {0, 0, PyCurveSource::none},
        {1, 0, PyCurveSource::none},           {1, -2, PyCurveSource::none},
        {0, -1, PyCurveSource::none},          {3, 3, PyCurveSource::none},
        {3, 0, PyCurveSource::none},
    };
    for (const auto& c : cases) {
        // The trace names the failing pair, such as "2, -1", because every case shares one
        // EXPECT_EQ.
        SCOPED_TRACE(std::to_string(c.pyOption) + ", " + std::to_string(c.userCurveCount));
        EXPECT_EQ(pyCurveSource(c.pyOption, c.userCurveCount), c.source);
    }
}

// A wall of 20 increments of 12 in, excavated to 84 in (station 7).
class UserPyCurves : public ::testing::Test {
protected:
    // Each call replaces the whole step, so a test can read twice and compare the two reports. The
    // source passed on is derived from the same option and count written into the control record.
    // Unit flag 1 gives the IN and LBS/IN point headings, and flag 2 gives the M and KN/ M ones.
    void read(const std::string& input, int pyOption, int count, int earthPressureOption = 2, int unitFlag = 1) {
        // The new context drops the previous reader and report, and the result is overwritten
        // below.
        step = std::make_unique<StepContext>(input, unitFlag, 20, 12.0);
        step->data.control.pyOption = pyOption;
        step->data.control.userPyCurveCount = count;
        step->data.control.earthPressureOption = earthPressureOption;
        // At 12 in per increment, 84 in falls on station 7, so station 2 lies above the excavation
        // and stations 8 and 12 lie below it.
        step->data.wall.excavationDepth = 84.0;
        ProblemData& data = step->data;
        result = readUserPyCurves(step->reader, data.control, data.wall, pyCurveSource(pyOption, count), count, {});
        // The echo runs on whatever the read returned, including a fault or a refusal, which is
        // how the fault test sees the rows read before the fault.
        echoUserPyCurves(step->report, result, *data.units);
    }
    std::string report() const { return step->report.str(); }

    std::unique_ptr<StepContext> step;
    UserPyCurvesRead result;
};

// Curves at stations 2 (above the excavation), 8 and 12 (below it).
const char* const threeCurves = R"(2 2 1.0 1.0
0 0
1.0 100
8 3 2.0 0.5
0 0
1 100
2 150
12 2 1 1
0 0
1 200
)";

const char* const banner =
    "\n"
    "\n"
    "      **************************************************\n"
    "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *\n"
    "      **************************************************\n"
    "\n";

const char* const curveHeading =
    "\n"
    "\n"
    "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     \n";

const char* const englishPointHeading =
    "\n"
    "                      Y                   P    \n"
    "                     IN                 LBS/IN\n"
    "                  ---------            --------\n";

// With option 1 the row layout depends on the side of the excavation. Station 2 fills FROM and TO
// with CONTD 0 and prints its multipliers as 0.100E+01. Station 8 sits under FROM with CONTD 1,
// and station 12 sits under TO. The printed points are the multiplied ones: with p-multiplier 2
// and y-multiplier 0.5, curve 2's (1, 100) becomes (0.5, 200) and (2, 150) becomes (1, 300).
TEST_F(UserPyCurves, WithoutGenerationTheRowLayoutFollowsTheExcavation) {
    read(threeCurves, 1, 3);
    // clang-format off
    EXPECT_EQ(report(), std::string(banner) +
        curveHeading +
        "        2   2  0          0.100E+01     0.100E+01           2\n" +
        englishPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  1.000E+00           1.000E+02\n" +
        curveHeading +
        "        8      1          2.000E+00     5.000E-01            3\n" +
        englishPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  5.000E-01           2.000E+02\n"
        "                  1.000E+00           3.000E+02\n" +
        curveHeading +
        "           12  1          1.000E+00     1.000E+00            2\n" +
        englishPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  1.000E+00           2.000E+02\n");
    // clang-format on
    testing::expectLinesInOrder(report(), testing::echoReferenceLines(13, 5));
}

// Option 0 builds the solver table directly. Each user curve becomes an entry covering one
// station, and interpolateWithNext matches the CONTD column of the echo: 0 above the excavation
// and 1 below it.
TEST_F(UserPyCurves, WithoutGenerationTheCurvesGoStraightIntoTheSolverTable) {
    read(threeCurves, 0, 3);
    ASSERT_TRUE(result.table);
    const PyCurveTable& table = *result.table;
    ASSERT_EQ(table.curves.size(), 3u);
    const struct {
        int station;
        int interpolateWithNext;
    } expected[] = {{2, 0}, {8, 1}, {12, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table.curves[i].firstStation, expected[i].station);
        EXPECT_EQ(table.curves[i].lastStation, expected[i].station);
        EXPECT_EQ(table.curves[i].interpolateWithNext, expected[i].interpolateWithNext);
    }
    // The point (1, 100) of curve 2 with multipliers 2 and 0.5: y 0.5, p 200 per inch, 200 h per station.
    const PyCurveTableEntry& curve = table.curves[1];
    ASSERT_EQ(curve.points.size(), 3u);
    // Both products are exact in binary floating point, so exact equality is expected rather than
    // a tolerance.
    EXPECT_EQ(curve.points[1].y, 0.5);
    EXPECT_EQ(curve.points[1].p, 200.0 * 12.0);
    EXPECT_EQ(curve.plotPoints[1].y, 0.5);
    EXPECT_EQ(curve.plotPoints[1].p, 200.0);
}

// Option 2 with a positive count means userAndGenerated. Every row, station 2 included, uses the
// TO column with CONTD 1. Unit flag 2 changes only the point headings, and the numbers print as in
// the English echo. The curves stay in a user part and no solver table is built.
TEST_F(UserPyCurves, WithGenerationTheCurvesJoinTheUserPartOfTheSet) {
    read(threeCurves, 2, 3, 2, 2);
    // clang-format off
    const std::string siPointHeading =
        "\n"
        "                      Y                   P    \n"
        "                      M                  KN/ M\n"
        "                  ---------            --------\n";
    EXPECT_EQ(report(), std::string(banner) +
        curveHeading +
        "            2  1          1.000E+00     1.000E+00            2\n" +
        siPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  1.000E+00           1.000E+02\n" +
        curveHeading +
        "            8  1          2.000E+00     5.000E-01            3\n" +
        siPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  5.000E-01           2.000E+02\n"
        "                  1.000E+00           3.000E+02\n" +
        curveHeading +
        "           12  1          1.000E+00     1.000E+00            2\n" +
        siPointHeading +
        "                  0.000E+00           0.000E+00\n"
        "                  1.000E+00           2.000E+02\n");
    // clang-format on
    const auto& curves = result.userPart;
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[1].station, 8);
    EXPECT_EQ(curves[1].pointCount, 3);
    // given keeps the point as it was read, and multiplied holds the same point after the
    // multipliers of 2 and 0.5.
    EXPECT_EQ(curves[1].given[1].p, 100.0);
    EXPECT_EQ(curves[1].multiplied[1].y, 0.5);
    EXPECT_EQ(curves[1].multiplied[1].p, 200.0);
    EXPECT_FALSE(result.table);
}

TEST_F(UserPyCurves, EarthPressureOptionFourReadsNoCurveRecords) {
    read(threeCurves, 2, 3, 4);
    EXPECT_EQ(report(), "");
    EXPECT_EQ(step->reader.lineNumber(), 0);
}

TEST_F(UserPyCurves, MoreThan400CurvesWithoutGenerationStopTheRunUnread) {
    read(threeCurves, 1, 401);
    EXPECT_TRUE(result.tooMuchData);
    EXPECT_EQ(report(), std::string(banner) + "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n");
    EXPECT_EQ(step->reader.lineNumber(), 0);
}

TEST_F(UserPyCurves, AFaultKeepsTheCurvesAndPointsReadBeforeIt) {
    for (const int pyOption : {0, 2}) {
        SCOPED_TRACE(pyOption);
        read(threeCurves, pyOption, 3);
        const std::string whole = report();
        const std::string input = threeCurves;
        // Replacing "2 150" with "x 150" makes the third point of curve 2 unreadable.
        read(input.substr(0, input.find("2 150")) + "x 150\n", pyOption, 3);
        ASSERT_TRUE(result.fault);
        // For both the table path (0) and the user-part path (2), the report must equal the full
        // report cut just before that point's row. The banner, curve 1, curve 2's heading and its
        // first two points therefore survive.
        EXPECT_EQ(report(), whole.substr(0, whole.find("                  1.000E+00           3.000E+02\n")));
    }
}

// Each message names the file and line, the problem, and the curve as i of n. It then gives either
// the value's position on the curve record or the point as j of m. The edges are a point count
// from 2 to 34 and a lowest station of -3, probed by 35, 1 and -4.
TEST_F(UserPyCurves, FaultsNameTheCurveAndTheValue) {
    const struct {
        const char* name;
        std::string input;
        const char* message;
    } cases[] = {
        {"more points than a curve holds", "8 35 1 1\n",
         "walls.dat:1: problem 1, user p-y curve 1 of 1, value 2: expected a point count from 2 to 34, found '35'"},
        {"a single point", "8 1 1 1\n0 0\n",
         "walls.dat:1: problem 1, user p-y curve 1 of 1, value 2: expected a point count from 2 to 34, found '1'"},
        {"station above the table", "-4 2 1 1\n0 0\n1 1\n",
         "walls.dat:1: problem 1, user p-y curve 1 of 1, value 1: expected a station of -3 or more, found '-4'"},
        {"file ends within the points", "8 3 1 1\n0 0\n1 1\n",
         "walls.dat:3: problem 1, user p-y curve 1 of 1, point 3 of 3: the file ends before this record"},
    };
    // Each case runs under option 0 and option 2 with a count of 1, so both reading paths must
    // give identical messages.
    for (const int pyOption : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", p-y option " + std::to_string(pyOption));
            read(c.input, pyOption, 1);
            ASSERT_TRUE(result.fault);
            EXPECT_EQ(result.fault->message(), c.message);
        }
    }
}

}  // namespace
}  // namespace kestro::input
