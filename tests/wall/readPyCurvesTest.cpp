// The curve table from the generated curve set: the join of the two halves, user curves, stops,
// and the plot blocks written from the table.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/runStop.h"
#include "output/pyCurveBlocks.h"
#include "output/writePyCurvesToPlot.h"
#include "wall/readPyCurves.h"
#include "wall/wallProblem.h"

namespace kestro {
namespace {

using testing::WallProblem;

// A generated curve at depth X: the excavation half has p = 10 i at y = i/4, the backfill half
// p = 20 i at y = i/2 (i = 0 ... 16).
HandedOffPyCurve generatedCurve(double X) {
    HandedOffPyCurve curve{X, {}};
    for (int half : {10, 20}) {
        for (int i = 0; i <= 16; ++i) curve.points.push_back({half == 10 ? i / 4.0 : i / 2.0, half * i * 1.0});
    }
    return curve;
}

// A user curve whose first value the tests below read as a station: with h = 0.5 it lands at
// station 5 and depth 2.5, and its points pass through unchanged.
const HandedOffPyCurve userCurve{5.0, {{-1.0, -50.0}, {0.0, 0.0}, {1.0, 50.0}}};

// Keeps h at 0.5 by default and puts the user-curve count last, while buildPyCurveTable takes h
// before the count.
PyCurveTable build(const PyCurveSet& set, int userCurveCount, double h = 0.5) {
    return buildPyCurveTable(set, h, userCurveCount);
}

// 17 backfill points plus 16 excavation points (its origin dropped as a duplicate) give 33;
// station 12 is 6.0 / 0.5.
TEST(BuildPyCurveTable, GeneratedCurveJoinsItsHalvesIntoThirtyThreePoints) {
    const PyCurveTable table = build({1, {generatedCurve(6.0)}}, 0);
    ASSERT_EQ(table.curves.size(), 1u);
    const PyCurveTableEntry& c = table.curves[0];
    EXPECT_EQ(c.firstStation, 12);
    EXPECT_EQ(c.lastStation, 12);
    EXPECT_EQ(c.interpolateWithNext, 1);
    EXPECT_EQ(c.depth, 6.0);
    ASSERT_EQ(c.plotPoints.size(), 33u);
    ASSERT_EQ(c.points.size(), 33u);
    for (int j = 0; j <= 16; ++j) {  // the backfill half, reversed, towards negative deflections
        // j = 0 is the far backfill end, y = -8 and p = 320; j = 16 is the shared origin (0, 0).
        EXPECT_EQ(c.plotPoints[j].y, -(16 - j) / 2.0) << j;
        EXPECT_EQ(c.plotPoints[j].p, 20.0 * (16 - j)) << j;
    }
    for (int j = 17; j <= 32; ++j) {  // the excavation half without its origin, p turned negative
        // j = 17 is the first excavation point after the origin, y = 0.25 and p = -10.
        EXPECT_EQ(c.plotPoints[j].y, (j - 16) / 4.0) << j;
        EXPECT_EQ(c.plotPoints[j].p, -10.0 * (j - 16)) << j;
    }
    // The working points carry p scaled by h = 0.5, while the plot points keep the curve's own
    // values.
    for (std::size_t j = 0; j < 33; ++j) EXPECT_EQ(c.points[j].p, 0.5 * c.plotPoints[j].p) << j;
}

// X / h over these cases: 12.48 rounds to 12, 12.5 and 12.52 to 13, and -0.5 to -1, away from
// zero.
TEST(BuildPyCurveTable, StationIsTheDepthOverHRoundedHalfAwayFromZero) {
    const struct {
        double X;
        int station;
    } cases[] = {{6.24, 12}, {6.25, 13}, {6.26, 13}, {0.0, 0}, {-0.25, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        const PyCurveTable table = build({1, {generatedCurve(c.X)}}, 0);
        ASSERT_EQ(table.curves.size(), 1u);
        EXPECT_EQ(table.curves[0].firstStation, c.station);
    }
}

// With one user curve announced, the set's first curve is taken as the user curve and the
// generated curve at 8.0 follows it at station 16.
TEST(BuildPyCurveTable, UserCurvesComeFirstWithTheirOwnPoints) {
    const PyCurveTable table = build({2, {userCurve, generatedCurve(8.0)}}, 1);
    ASSERT_EQ(table.curves.size(), 2u);
    EXPECT_EQ(table.userCurveCount, 1);
    const PyCurveTableEntry& user = table.curves[0];
    EXPECT_EQ(user.firstStation, 5);
    EXPECT_EQ(user.lastStation, 5);
    EXPECT_EQ(user.interpolateWithNext, 1);
    EXPECT_EQ(user.depth, 2.5);
    ASSERT_EQ(user.plotPoints.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(user.plotPoints[j].y, userCurve.points[j].y);
        EXPECT_EQ(user.plotPoints[j].p, userCurve.points[j].p);
        EXPECT_EQ(user.points[j].p, 0.5 * userCurve.points[j].p);
    }
    EXPECT_EQ(table.curves[1].firstStation, 16);
    EXPECT_EQ(table.curves[1].points.size(), 33u);
}

TEST(BuildPyCurveTable, TakesNoMoreCurvesThanAnnouncedAndKeepsFewer) {
    // The count announces five curves for a layer that got none.
    EXPECT_EQ(build({7, {generatedCurve(1.0), generatedCurve(2.0)}}, 0).curves.size(), 2u);
    // Here the count of 1 cuts off the second curve even though the set holds two.
    EXPECT_EQ(build({1, {generatedCurve(1.0), generatedCurve(2.0)}}, 0).curves.size(), 1u);
}

TEST(BuildPyCurveTable, PointThatIsNotAFiniteNumberEndsTheRun) {
    PyCurveSet set{2, {generatedCurve(1.0), generatedCurve(2.0)}};
    // Index 20 lies in the excavation half of the second curve; the stop counts curves from 1.
    set.curves[1].points[20].p = std::numeric_limits<double>::quiet_NaN();
    try {
        build(set, 0);
        FAIL() << "no stop";
    } catch (const NumericStop& stop) {
        EXPECT_EQ(stop.origin, "p-y curve 2");
        EXPECT_EQ(stop.fault, "a point is not a finite number within 1E+99");
        EXPECT_EQ(stop.reportLine, "     ERROR STOP -- P-Y CURVE 2 HAS A POINT OUT OF RANGE");
    }
}

// Builds the curve table of problem `p` into its data and writes the report's note, as the run does.
PyCurveTableResult tableOf(WallProblem& p, PyCurveSource source, int userCurveCount, const PyCurveSet& set = {}) {
    // readPyCurves gets the problem's current table and returns a new one with an optional stop;
    // the test stores the table before writing the note, as the later assertions on
    // p.data.pyCurves need.
    PyCurveTableResult result =
        readPyCurves(source, userCurveCount, p.data.pyCurves, set, p.data.wall, p.data.options.curves);
    p.data.pyCurves = result.table;
    writePyCurveTableNote(p.report, result);
    return result;
}

// A problem with generated curves.
class ReadPyCurves : public ::testing::Test {
protected:
    // 40 increments of 0.5 with EI 1, and pyOption 2 for generated curves.
    ReadPyCurves() : problem(40, 0.5, 1.0) { problem.data.control.pyOption = 2; }

    WallProblem problem;
};

TEST_F(ReadPyCurves, GeneratedCurvesGoToThePlotFileWithFormattedHeaders) {
    tableOf(problem, PyCurveSource::generatedOnly, 0, {1, {generatedCurve(6.0)}});
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::generatedOnly, 0,
                      problem.data.pyCurves);
    const std::string plot = problem.plot.str();
    // The generated-only header prints the depth with two decimals in a fixed field, then the
    // point count of 33; the first point is the far backfill end, (-8.0, 320.0).
    EXPECT_TRUE(plot.starts_with(" 2 1\n       6.00    33\n -8.0 320.0\n -7.5 300.0\n")) << plot;
    // The block ends with the excavation half from the origin, p negated, out to y = 4.
    EXPECT_TRUE(plot.ends_with(" 0.0 0.0\n 0.25 -10.0\n 0.5 -20.0\n 0.75 -30.0\n 1.0 -40.0\n"
                               " 1.25 -50.0\n 1.5 -60.0\n 1.75 -70.0\n 2.0 -80.0\n 2.25 -90.0\n 2.5 -100.0\n"
                               " 2.75 -110.0\n 3.0 -120.0\n 3.25 -130.0\n 3.5 -140.0\n 3.75 -150.0\n 4.0 -160.0\n"))
        << plot;
    EXPECT_EQ(problem.data.pyCurves.curves.size(), 1u);
    // A table built without a stop leaves the report empty.
    EXPECT_EQ(problem.report.str(), "");
}

TEST_F(ReadPyCurves, UserAndGeneratedCurvesGoToThePlotFileWithListHeaders) {
    tableOf(problem, PyCurveSource::userAndGenerated, 1, {2, {userCurve, generatedCurve(8.0)}});
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::userAndGenerated, 1,
                      problem.data.pyCurves);
    const std::string plot = problem.plot.str();
    // With user curves the headers are plain lists: the user curve's depth 2.5 and 3 points, then
    // the generated curve as 8.0 and 33.
    EXPECT_TRUE(plot.starts_with(" 2 2\n 2.5 3\n -1.0 -50.0\n 0.0 0.0\n 1.0 50.0\n 8.0 33\n -8.0 320.0\n")) << plot;
    EXPECT_EQ(problem.data.pyCurves.curves.size(), 2u);
}

TEST_F(ReadPyCurves, PressureDisplacementCurvesStayOutOfThePlotFile) {
    // With earth pressure option 4 the plot header counts only one curve and the user curve is
    // left out, yet the table below still keeps both.
    problem.data.control.earthPressureOption = 4;
    tableOf(problem, PyCurveSource::userAndGenerated, 1, {2, {userCurve, generatedCurve(8.0)}});
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::userAndGenerated, 1,
                      problem.data.pyCurves);
    EXPECT_TRUE(problem.plot.str().starts_with(" 2 1\n 8.0 33\n -8.0 320.0\n")) << problem.plot.str();
    EXPECT_EQ(problem.data.pyCurves.curves.size(), 2u);
}

TEST_F(ReadPyCurves, UserCurvesOfTheInputKeepTheirTableAndGoToThePlotFile) {
    problem.data.control.pyOption = 0;
    problem.addUserCurve(2, {{-1.0, 4.0}, {1.0, -4.0}}, 0);
    problem.addUserCurve(9, {{-0.5, 8.0}, {0.0, 0.0}, {0.5, -8.0}});
    tableOf(problem, PyCurveSource::userOnly, 2);
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::userOnly, 2, problem.data.pyCurves);
    // Each block header gives the station and the point count, in the order the curves were added.
    EXPECT_EQ(problem.plot.str(),
              " 2 2\n 2 2\n -1.0 4.0\n 1.0 -4.0\n 9 3\n -0.5 8.0\n 0.0 0.0\n 0.5 -8.0\n");
    ASSERT_EQ(problem.data.pyCurves.curves.size(), 2u);
    // The second curve, at station 9, holds its first p of 8.0 scaled by h = 0.5, giving 4.0.
    EXPECT_EQ(problem.data.pyCurves.curves[1].points[0].p, 4.0);
}

TEST_F(ReadPyCurves, ProblemWithoutCurvesWritesItsRecordOnlyForPyOptionZero) {
    const struct {
        const char* name;
        int pyOption;
        int userCurveCount;
        std::string plot;
    } cases[] = {
        {"option 0 without user curves", 0, 0, " 2 0\n"},
        {"option 1 without user curves", 1, 0, ""},
        {"option 0, negative count", 0, -1, ""},
        {"option 2, negative count", 2, -1, ""},
        {"option 3", 3, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WallProblem p(10, 1.0, 1.0);
        p.data.control.pyOption = c.pyOption;
        // The user curve is added in every case, yet the table still ends up empty for the source
        // none.
        p.addUserCurve(3, {{0.0, 0.0}, {1.0, 1.0}});
        tableOf(p, PyCurveSource::none, c.userCurveCount);
        writePyCurveBlock(p.plot, p.data.control, PyCurveSource::none, c.userCurveCount, p.data.pyCurves);
        // Only pyOption 0 with a count of exactly 0 writes the empty-block record; a negative
        // count or any other option writes nothing.
        EXPECT_EQ(p.plot.str(), c.plot);
        EXPECT_TRUE(p.data.pyCurves.curves.empty());
    }
}

TEST_F(ReadPyCurves, CountsBeyondTheTableOrBelowZeroEndTheRun) {
    const struct {
        const char* name;
        int count;
        std::string report;
    } cases[] = {
        {"401 curves", 401, "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"},
        {"negative count", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WallProblem p(10, 1.0, 1.0);
        const PyCurveTableResult result = tableOf(p, PyCurveSource::generatedOnly, 0, {c.count, {generatedCurve(1.0)}});
        // In both cases the stop comes back in the result rather than as an exception, and no
        // curve reaches the table.
        EXPECT_TRUE(result.stop.has_value());
        EXPECT_TRUE(p.data.pyCurves.curves.empty());
        EXPECT_EQ(p.report.str(), c.report);
    }
}

TEST_F(ReadPyCurves, FourHundredCurvesAreAllHeld) {
    PyCurveSet set{400, {}};
    // Curve i sits at depth i, so with h = 0.5 its station is 2 i, and the last one is at 800.
    for (int i = 1; i <= 400; ++i) set.curves.push_back(generatedCurve(i));
    tableOf(problem, PyCurveSource::generatedOnly, 0, set);
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::generatedOnly, 0,
                      problem.data.pyCurves);
    ASSERT_EQ(problem.data.pyCurves.curves.size(), 400u);
    EXPECT_EQ(problem.data.pyCurves.curves[399].firstStation, 800);
}

TEST_F(ReadPyCurves, NoCurvesInTheSetLeaveAnEmptyLineInTheReport) {
    tableOf(problem, PyCurveSource::generatedOnly, 0, {0, {}});
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::generatedOnly, 0,
                      problem.data.pyCurves);
    // An empty set writes a blank line and then a line of 20 spaces to the report, and the plot
    // still gets its record with a count of 0.
    EXPECT_EQ(problem.report.str(), "\n" + std::string(20, ' ') + "\n");
    EXPECT_EQ(problem.plot.str(), " 2 0\n");
    EXPECT_TRUE(problem.data.pyCurves.curves.empty());
}

}  // namespace
}  // namespace kestro
