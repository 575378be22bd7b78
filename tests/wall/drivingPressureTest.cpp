// Driving pressure on the stations: the specified table, the profile taken, its echo, plot block and loads.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "input/pressureTable.h"
#include "model/runStop.h"
#include "output/drivingPressureBlocks.h"
#include "output/writePressureToPlot.h"
#include "pressure/generateEarthPressure.h"
#include "pressure/pressureProblem.h"
#include "pressure/pressureProfile.h"
#include "pressure/surcharge.h"
#include "pressure/workArrays.h"
#include "wall/drivingPressure.h"

namespace kestro {
namespace {

using testing::PressureProblem;

// A profile as the wall reads it: column 2 a force per station, the others per unit length.
ActivePressureRow row(double depth, double netActive) {
    ActivePressureRow r;
    r.depth = depth;
    r.netActive = netActive;
    return r;
}

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The specified table as the run reads it into the work arrays.
input::SpecifiedPressureTable readTable(PressureProblem& p) {
    ActivePressureProfile workArrays;
    EXPECT_TRUE(pressure::obtainWorkArrays(workArrays, pressure::specifiedTableRowCount));
    return input::readPressureTable(p.input, std::move(workArrays));
}

// The driving pressure applied as the run applies it: its echo in the report, its loads on the stations.
DrivingPressure applyPressure(PressureProblem& p, ActivePressureProfile specifiedTable,
                              std::span<const ActivePressureRow> generated) {
    DrivingPressure driving = applyDrivingPressure(drivingPressureInput(p.data), std::move(specifiedTable), generated);
    writeDrivingPressureEcho(p.report, driving.echo, p.data.control.unitSystem(), *p.data.units);
    addDrivingLoads(p.data.stations, driving.loads.loads);
    return driving;
}

// The loads of a profile on the stations, placed there.
DrivingLoads placeLoads(PressureProblem& p, const ActivePressureProfile& profile) {
    DrivingLoads loads = drivingLoads(drivingPressureInput(p.data), profile);
    addDrivingLoads(p.data.stations, loads.loads);
    return loads;
}

TEST(PressureTable, SurchargesOfAnEarlierProblemJoinTheSpecifiedPressureOnWidthWA) {
    PressureProblem p(1, "3\n0 0\n60 10\n120 20\n");
    p.data.control.earthPressureOption = 1;
    p.setWall(20, 6.0);
    p.data.earthPressure.freeHeight = 60.0;
    p.data.surcharges = {{.kind = 2, .load = 100.0, .horizontalDistance = 30.0, .verticalDistance = 0.0, .factor = 1.0}};
    const DrivingPressure driving = applyPressure(p, readTable(p).profile, {});
    writePressureToPlot(p.plot, driving.profile, p.data.wall.incrementLength,
                        p.data.control.earthPressureOption, p.data.control.unitSystem());
    const ActivePressureProfile& profile = driving.profile;
    const double P60 = pressure::listSurchargePressure(p.data.surcharges, 60.0, 120.0, 60.0);
    EXPECT_DOUBLE_EQ(profile.row(2).surcharge, P60 * 12.0);
    EXPECT_DOUBLE_EQ(profile.row(2).netActive, (10.0 + P60 * 12.0) * 6.0);
    // The plot block shows every row, with column 12 the force per unit length.
    const auto plot = linesOf(p.plot.str());
    ASSERT_EQ(plot.size(), 4u);
    EXPECT_EQ(plot[0], " 3");
    EXPECT_DOUBLE_EQ(profile.row(2).total, 10.0 + P60 * 12.0);
    EXPECT_TRUE(plot[1].starts_with("   0.00000E+00   0.00000E+00   0.00000E+00")) << plot[1];
}

TEST(PressureTable, WithoutSurchargesLoadsTheStationsByInterpolation) {
    PressureProblem p(1, "3\n0 0\n60 10\n120 20\n");
    p.data.control.earthPressureOption = 1;
    p.setWall(20, 6.0);
    applyPressure(p, readTable(p).profile, {});
    // Column 2 times h: 6 d/6 = d at depth d, so station I at 6 I gets 6 I; the last depth
    // 120 = 20 h makes Lmax 21, loading stations 1 ... 20.
    EXPECT_EQ(p.Q(0), 0.0);
    for (int I = 1; I <= 20; ++I) EXPECT_NEAR(p.Q(I), 6.0 * I, 1.0E-12) << I;
    EXPECT_EQ(p.Q(21), 0.0);
}

TEST(DrivingLoad, LastProfileDepthOfTenPointFourIncrementsLoadsStationsOneToTen) {
    PressureProblem p(1);
    p.setWall(12, 6.0);
    ActivePressureProfile profile;
    ASSERT_TRUE(pressure::obtainWorkArrays(profile, 2000));
    // Column 2 = 2 d, up to 62.4 = 10.4 h, and a value at depth 0 that must not reach station 0.
    profile.rows.push_back(row(0.0, 5.0));
    for (int d = 1; d <= 62; ++d) profile.rows.push_back(row(d, 2.0 * d));
    profile.rows.push_back(row(62.4, 124.8));
    placeLoads(p, profile);
    EXPECT_EQ(p.Q(0), 0.0);
    for (int I = 1; I <= 10; ++I) EXPECT_NEAR(p.Q(I), 12.0 * I, 1.0E-9) << I;
    EXPECT_EQ(p.Q(11), 0.0);
}

TEST(DrivingLoad, AtEveryStationEachStationCarriesTheIntegralOverItsShare) {
    // h = 6, N = 12 (a 72 in wall); column 2 = 2 d h per station, that is 2 d per unit length, from
    // depth 0 to 62.4 and nothing below: station I carries the integral of 2 x over its share,
    // half an increment each side, the top station the half below it.
    PressureProblem p(1);
    p.setWall(12, 6.0);
    p.data.options.curves = CurveDensity::everyStation;
    ActivePressureProfile profile;
    ASSERT_TRUE(pressure::obtainWorkArrays(profile, 2000));
    for (int d = 0; d <= 62; ++d) profile.rows.push_back(row(d, 2.0 * d * 6.0));
    profile.rows.push_back(row(62.4, 124.8 * 6.0));
    placeLoads(p, profile);
    auto integral = [](double from, double to) { return to * to - from * from; };  // of 2 x
    EXPECT_NEAR(p.Q(0), integral(0.0, 3.0), 1.0e-9);
    for (int I = 1; I <= 9; ++I) EXPECT_NEAR(p.Q(I), integral(6.0 * I - 3.0, 6.0 * I + 3.0), 1.0e-9) << I;
    EXPECT_NEAR(p.Q(10), integral(57.0, 62.4), 1.0e-9);
    EXPECT_EQ(p.Q(11), 0.0);
    double total = 0.0;
    for (int I = 0; I <= 12; ++I) total += p.Q(I);
    EXPECT_NEAR(total, integral(0.0, 62.4), 1.0e-9);
}

TEST(DrivingLoad, OptionFourTurnsTheRetainedSoilAboveTheExcavationIntoCurves) {
    PressureProblem p(1);
    p.data.control.earthPressureOption = 4;
    p.setWall(10, 6.0);
    p.data.wall.excavationDepth = 30.0;  // 5 h
    p.addSoilLayer(4, 30.0, 0.07, 0.0, 30.0, 0.0, 0.0);
    p.addSoilLayer(4, 90.0, 0.07, 0.0, 30.0, 0.0, 100.0);
    ActivePressureProfile profile;
    ASSERT_TRUE(pressure::obtainWorkArrays(profile, 2000));
    for (int d = 0; d <= 60; ++d) {
        ActivePressureRow r = row(d, 10.0);
        r.passive = 30.0 + d;
        r.atRest = 2.0 + d / 10.0;
        r.activeWithoutSurcharge = 1.0;
        r.surcharge = 0.5;
        profile.rows.push_back(r);
    }
    const DrivingLoads loads = placeLoads(p, profile);
    for (int I = 1; I <= 5; ++I) EXPECT_EQ(p.Q(I), 0.0) << I;
    for (int I = 6; I <= 9; ++I) EXPECT_EQ(p.Q(I), 10.0) << I;
    ASSERT_TRUE(loads.curvesFromPressure);
    ASSERT_TRUE(loads.pressureCurves);
    ASSERT_EQ(loads.pressureCurves->size(), 4u);
    const UserPyCurve& first = loads.pressureCurves->front();
    EXPECT_EQ(first.station, 1);
    EXPECT_EQ(first.pointCount, 6);
    // Station 1 at x = 6 in the first soil layer, KPY 0: pm = 1.5 p0. L = the unit width 12.
    const double pp = 36.0;
    const double p0 = 2.6;
    const double pa = 1.5;
    const std::vector<PyPoint> expected = {{-40.0, pp}, {-3.0 * 12 / 80, pp}, {-12.0 / 10667, 1.5 * p0},
                                           {0.0, p0},   {12.0 / 357, pa},     {40.0, pa}};
    ASSERT_EQ(first.multiplied.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(first.multiplied[i].y, expected[i].y);
        EXPECT_DOUBLE_EQ(first.multiplied[i].p, expected[i].p);
        EXPECT_DOUBLE_EQ(first.given[i].p, expected[i].p);
    }
    // A layer boundary at 12 in puts station 4 (x = 24) in the second layer, whose KPY of 100
    // gives pm = 100 x 24 x W / 10667 + p0.
    p.data.soilLayers[0].bottomDepth = 12.0;
    const DrivingLoads again = drivingLoads(drivingPressureInput(p.data), profile);
    const UserPyCurve& fourth = again.pressureCurves->at(3);
    EXPECT_EQ(fourth.station, 4);
    EXPECT_DOUBLE_EQ(fourth.multiplied[2].p, 100.0 * 24.0 * 12.0 / 10667 + 4.4);
}

TEST(DrivingLoad, OptionFourTakesTheWallWidthForLengthWhenWAExceedsWP) {
    PressureProblem p(2);
    p.data.control.earthPressureOption = 4;
    p.setWall(10, 0.5);
    p.data.wall.excavationDepth = 1.0;  // 2 h: one curve
    p.data.wall.analysisWidth = 2.0;
    p.data.earthPressure.WA = 1.2;
    p.data.earthPressure.WP = 1.0;
    p.addSoilLayer(4, 10.0, 18.0, 0.0, 30.0);
    ActivePressureProfile profile;
    ASSERT_TRUE(pressure::obtainWorkArrays(profile, 2000));
    for (int i = 0; i <= 100; ++i) profile.rows.push_back(row(0.05 * i, 1.0));
    const DrivingLoads loads = drivingLoads(drivingPressureInput(p.data), profile);
    ASSERT_TRUE(loads.pressureCurves);
    ASSERT_EQ(loads.pressureCurves->size(), 1u);
    const auto& points = loads.pressureCurves->front().multiplied;
    EXPECT_EQ(points[0].y, -1.0);
    EXPECT_DOUBLE_EQ(points[1].y, -3.0 * 2.0 / 80);
    EXPECT_EQ(points[5].y, 1.0);
}

class ProfileTaken : public ::testing::Test {
protected:
    // A profile of `rowCount` rows at depths 0, 1, ... with every column equal to the depth.
    static std::vector<ActivePressureRow> profile(int rowCount) {
        std::vector<ActivePressureRow> rows;
        for (int r = 1; r <= rowCount; ++r) {
            const double d = r - 1;
            rows.push_back(ActivePressureRow{d, d, d, d, d, d, d, d, d, d, d, d});
        }
        return rows;
    }

    PressureProblem p{1};
};

TEST_F(ProfileTaken, WidthSwitchesToWPBelowTheExcavationAndColumnTwoBecomesTheTotalForcePerStation) {
    p.setWall(10, 6.0);
    p.data.wall.excavationDepth = 20.0;
    p.data.earthPressure.WA = 12.0;
    p.data.earthPressure.WP = 6.0;
    const DrivingPressure driving = applyPressure(p, {}, profile(50));
    const ActivePressureProfile& profile = driving.profile;
    ASSERT_EQ(profile.rowCount(), 50);
    EXPECT_DOUBLE_EQ(profile.row(21).netActive, 20.0 * 12.0 * 6.0);  // at the excavation depth: WA
    EXPECT_DOUBLE_EQ(profile.row(21).passive, 20.0 * 12.0);
    EXPECT_DOUBLE_EQ(profile.row(22).netActive, 21.0 * 6.0 * 6.0);   // just below it: WP
    EXPECT_DOUBLE_EQ(profile.row(22).water, 21.0 * 6.0);
    // 50 rows are echoed whole.
    const auto lines = linesOf(p.report.str());
    ASSERT_EQ(lines.size(), 5u + 50u);
    EXPECT_EQ(lines[2], "         DEPTH         ACTIVE EARTH PRESSURE");
    EXPECT_EQ(lines[3], "         FT                   LBS/IN");
    EXPECT_EQ(lines[26], "      1.75000E+00         1.26000E+02");  // row 22: 21 in, 21 x 6
}

TEST_F(ProfileTaken, LongProfilesAreThinnedInTheEchoAndThePlotBlock) {
    p.setWall(10, 6.0);
    p.data.wall.excavationDepth = 100.0;
    const DrivingPressure driving = applyPressure(p, {}, profile(60));
    writePressureToPlot(p.plot, driving.profile, 6.0, 2, UnitSystem::english);
    // Rows 1, 7, ..., 55 and 60: depths 0, 6, ..., 54 and 59.
    const auto echo = linesOf(p.report.str());
    ASSERT_EQ(echo.size(), 5u + 11u);
    EXPECT_EQ(echo[6], "      5.00000E-01         7.20000E+01");
    EXPECT_EQ(echo[14], "      4.50000E+00         6.48000E+02");
    EXPECT_EQ(echo[15], "      4.91667E+00         7.08000E+02");
    const auto plot = linesOf(p.plot.str());
    ASSERT_EQ(plot.size(), 12u);
    EXPECT_EQ(plot[0], " 11");
    // Depth, column 2 over h, then columns 12, 7, 9, 11, 10 and 8.
    EXPECT_EQ(plot[11], "   0.59000E+02   0.70800E+03   0.70800E+03   0.70800E+03   0.70800E+03   0.70800E+03"
                        "   0.70800E+03   0.70800E+03");
    EXPECT_EQ(plot[1].substr(0, 28), "   0.00000E+00   0.00000E+00");
}

TEST(ShownRows, OnlyTheRowsThePlotShowsTakeTheMarkOfAnEmptyColumnThree) {
    ActivePressureProfile profile;
    for (int r = 1; r <= 60; ++r) profile.rows.push_back(ActivePressureRow{.depth = r - 1.0, .netActive = 6.0 * r});
    markShownRows(profile, 6.0, 2, UnitSystem::english);
    for (int r = 1; r <= 60; ++r) {
        SCOPED_TRACE(r);
        const bool shown = (r - 1) % 6 == 0 || r == 60;
        EXPECT_EQ(profile.row(r).activeWithoutSurcharge, shown ? static_cast<double>(1.0E-7f) : 0.0);
        EXPECT_EQ(profile.row(r).total, 0.0);  // column 12 is kept but for a specified table
    }
    markShownRows(profile, 6.0, 1, UnitSystem::english);
    EXPECT_EQ(profile.row(2).total, 2.0);  // a specified table: column 2 over h, every row
}

TEST(ShownRows, EveryRowUpToFiftyThenEverySixthInEnglishAndEveryFourthInSi) {
    EXPECT_EQ(shownRowStep(51, UnitSystem::si), 4);
    EXPECT_EQ(shownRowStep(51, UnitSystem::english), 6);
    EXPECT_EQ(shownRowStep(50, UnitSystem::si), 1);
}

TEST(DrivingPressure, GeneratedProfileReachesTheStationsWithFiveDigits) {
    PressureProblem p(1);
    p.setWall(40, 6.0);
    p.data.wall.excavationDepth = 120.0;
    p.data.earthPressure.freeHeight = 120.0;
    p.addSoilLayer(4, 360.0, 0.07, 0.0, 30.0);
    const pressure::EarthPressureResult result = p.generateEarthPressure();
    const ActivePressureProfile& generated = result.profile;
    const DrivingPressure driving = applyPressure(p, {}, pressure::handOffRows(generated, result.announcedRowCount));
    writePressureToPlot(p.plot, driving.profile, p.data.wall.incrementLength,
                        p.data.control.earthPressureOption, p.data.control.unitSystem());
    const ActivePressureProfile& readBack = driving.profile;
    // 241 of the 361 rows reach the tip; five digits survive the hand-off.
    ASSERT_EQ(readBack.rowCount(), 241);
    constexpr double fiveDigits = 5.0E-5;
    for (int r = 2; r <= 241; r += 17) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(readBack.row(r).total, generated.row(r).total * 12.0, generated.row(r).total * 12.0 * fiveDigits);
        EXPECT_NEAR(readBack.row(r).passive, generated.row(r).passive * 12.0, generated.row(r).passive * 12.0 * fiveDigits);
    }
    // Dry sand: 12 x 6 x 0.07 d / 3 at station depth d above the excavation, constant below it.
    EXPECT_NEAR(p.Q(10), 12.0 * 6.0 * 0.07 * 60.0 / 3.0, 0.1);
    EXPECT_NEAR(p.Q(30), 12.0 * 6.0 * 0.07 * 120.0 / 3.0, 0.1);
    // The last depth 240 = 40 h: Lmax = 41, so the tip is loaded and station 41 is not.
    EXPECT_NEAR(p.Q(40), 12.0 * 6.0 * 0.07 * 120.0 / 3.0, 0.1);
    EXPECT_EQ(p.Q(41), 0.0);
    EXPECT_EQ(linesOf(p.plot.str())[0], " 41");  // rows 1, 7, ..., 241
}

}  // namespace
}  // namespace kestro
