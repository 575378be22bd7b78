// Soil springs from p-y curves: segment lookup, the pair walk and the trapezoidal weights.
#include <gtest/gtest.h>

#include "wall/assignSoilSprings.h"
#include "wall/prepareStationTable.h"

namespace kestro {
namespace {

// The entry covers one station (first equals last); interpolateWithNext 1 pairs it with the next
// curve, and 0 makes it a lone curve with full weight.
PyCurveTableEntry curve(int station, std::vector<PyPoint> points, int interpolateWithNext = 1) {
    PyCurveTableEntry entry;
    entry.firstStation = entry.lastStation = station;
    entry.interpolateWithNext = interpolateWithNext;
    entry.points = std::move(points);
    return entry;
}

// A linear spring of stiffness k per station: p = -k y.
PyCurveTableEntry spring(int station, double k, int interpolateWithNext = 1) {
    // Two points at y = -1 and 1 give one segment of slope -k through the origin, and the end
    // extension makes it apply at any deflection.
    return curve(station, {{-1.0, k}, {1.0, -k}}, interpolateWithNext);
}

StationTable table(int N) {
    StationTable t;
    prepareStationTable(t, N, {});
    return t;
}

// The springs of one iteration: the walk of the curves, then the springs from it.
SoilSpringWalk assign(StationTable& t, const PyCurveTable& curves, double h) {
    // The walk is built from the curves alone and then passed to assignSoilSprings; it is returned
    // so tests can read stationsNotInOrder.
    const SoilSpringWalk walk = walkSoilSprings(curves);
    assignSoilSprings(t, curves, walk, h);
    return walk;
}

TEST(EvaluatePyCurve, PicksTheSegmentHoldingTheDeflectionAndExtendsTheEnds) {
    // Each expected PySegment is {k, q, r}: the negated slope, p at y = 0 on the segment's line,
    // and p at y. For y = 5 the segment (1, -10)-(3, -15) gives k = 2.5, q = -7.5 and r = -7.5 -
    // 2.5 x 5 = -20.
    const PyCurveTableEntry c = curve(0, {{-2.0, 20.0}, {-1.0, 10.0}, {0.0, 0.0}, {1.0, -10.0}, {3.0, -15.0}});
    const struct {
        const char* name;
        PyCurveTableEntry curve;
        double y;
        PySegment expected;
    } cases[] = {
        {"inside a segment", c, 0.5, {10.0, 0.0, -5.0}},
        {"on a point: the segment ending there", c, 0.0, {10.0, 0.0, 0.0}},
        {"beyond the last point: last segment extended", c, 5.0, {2.5, -7.5, -20.0}},
        {"before the first point: first segment extended", c, -5.0, {10.0, 0.0, 50.0}},
        {"two points: always that segment", curve(0, {{0.0, 0.0}, {1.0, -4.0}}), -3.0, {4.0, 0.0, 12.0}},
        {"segment of no width", curve(0, {{0.0, 0.0}, {0.0, 5.0}, {1.0, 7.0}}), -1.0, {0.0, 0.0, 0.0}},
        {"one point", curve(0, {{1.0, 3.0}}), 0.5, {0.0, 0.0, 0.0}},
        {"no points", curve(0, {}), 0.5, {0.0, 0.0, 0.0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const PySegment s = evaluatePyCurve(t.curve, t.y);
        EXPECT_DOUBLE_EQ(s.k, t.expected.k);
        EXPECT_DOUBLE_EQ(s.q, t.expected.q);
        EXPECT_DOUBLE_EQ(s.r, t.expected.r);
    }
}

TEST(AssignSoilSprings, CurvesAreInterpolatedBetweenStationsWithHalfWeightAtTheEnds) {
    const double k1 = 40.0, k2 = 80.0, k3 = 200.0;
    const struct {
        const char* name;
        std::vector<PyCurveTableEntry> curves;
        std::vector<std::pair<int, double>> Stotal;  // station, expected stiffness (input S is 1)
    } cases[] = {
        {"generated set", {spring(4, k1), spring(8, k2), spring(12, k3)},
         {{3, 1.0}, {4, 1.0 + k1 / 2}, {5, 1.0 + k1 + (k2 - k1) / 4}, {6, 1.0 + (k1 + k2) / 2}, {8, 1.0 + k2},
          {10, 1.0 + (k2 + k3) / 2}, {12, 1.0 + k3 / 2}}},
        {"second curve at one station is ignored", {spring(4, k1), spring(4, 1000.0), spring(8, k2)},
         {{4, 1.0 + k1 / 2}, {6, 1.0 + (k1 + k2) / 2}, {8, 1.0 + k2 / 2}}},
        {"lone curve acts with full weight", {spring(6, k1, 0)}, {{5, 1.0}, {6, 1.0 + k1}, {7, 1.0}}},
        {"lone curves, then an interpolated pair", {spring(2, k1, 0), spring(6, k2), spring(10, k3)},
         {{2, 1.0 + k1}, {4, 1.0}, {6, 1.0 + k2 / 2}, {8, 1.0 + (k2 + k3) / 2}, {10, 1.0 + k3 / 2}}},
        {"pair starting at the tip adds nothing", {spring(12, k1), spring(16, k2)}, {{12, 1.0}}},
        {"pair running past the tip stops at the tip", {spring(10, k1), spring(14, k2)},
         {{10, 1.0 + k1 / 2}, {11, 1.0 + k1 + (k2 - k1) / 4}, {12, 1.0 + (k1 + (k2 - k1) / 2) / 2}}},
    };
    // In the generated set, station 5 lies 1/4 of the way from 4 to 8, giving k1 + (k2 - k1)/4 at
    // full weight. Station 8 ends one pair and starts the next, so its two halves add up to k2,
    // while the tip station 12 gets only k3/2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationTable t = table(12);
        // S is set to 1 everywhere, so each expected Stotal is the input S plus the spring
        // contribution.
        for (int I = 0; I <= 12; ++I) t.at(t.S, I) = 1.0;
        PyCurveTable curves{c.curves};
        // With h = 1 the spring weights equal the curve stiffnesses.
        EXPECT_FALSE(assign(t, curves, 1.0).stationsNotInOrder);
        for (const auto& [station, stiffness] : c.Stotal) EXPECT_DOUBLE_EQ(t.at(t.Stotal, station), stiffness) << station;
    }
}

TEST(AssignSoilSprings, LoadAndSoilReactionComeFromTheSegmentAtTheCurrentDeflection) {
    const double h = 0.5;
    StationTable t = table(10);
    t.at(t.Q, 5) = 3.0;
    t.at(t.y, 5) = 0.5;
    // Per station: p = 2 - 10 y for y above 0 (after the multiplication by h).
    PyCurveTable curves{{curve(5, {{-1.0, 2.0}, {0.0, 2.0}, {1.0, -8.0}}, 0)}};
    // At y = 0.5 the segment (0, 2)-(1, -8) gives k = 10, q = 2 and r = 2 - 10 x 0.5 = -3. Qtotal
    // gains q, and soilReaction is r / h = -6.
    assign(t, curves, h);
    EXPECT_DOUBLE_EQ(t.at(t.Stotal, 5), 10.0);
    EXPECT_DOUBLE_EQ(t.at(t.Qtotal, 5), 3.0 + 2.0);
    EXPECT_DOUBLE_EQ(t.at(t.soilReaction, 5), (2.0 - 10.0 * 0.5) / h);
    EXPECT_EQ(t.at(t.soilReaction, 4), 0.0);
}

TEST(AssignSoilSprings, ColumnsStartFromTheInputEveryIteration) {
    StationTable t = table(6);
    t.at(t.Q, 2) = 5.0;
    t.at(t.Qtotal, 2) = 99.0;
    t.at(t.Stotal, 3) = 99.0;
    t.at(t.soilReaction, 4) = 99.0;
    PyCurveTable none;
    // The stale 99s must be gone: Qtotal restarts from Q, and Stotal and soilReaction restart from
    // zero when there are no curves.
    assign(t, none, 1.0);
    EXPECT_EQ(t.at(t.Qtotal, 2), 5.0);
    EXPECT_EQ(t.at(t.Stotal, 3), 0.0);
    EXPECT_EQ(t.at(t.soilReaction, 4), 0.0);
}

TEST(AssignSoilSprings, RangeCurveHandsItsLastStationToTheNextPair) {
    StationTable t = table(20);
    PyCurveTableEntry ranged = spring(0, 60.0);
    ranged.firstStation = 6;
    ranged.lastStation = 8;
    PyCurveTable curves{{spring(2, 30.0), ranged, spring(12, 90.0)}};
    // The pair 2 ... 8 ends at the ranged curve's last station, so station 5 is at ratio 3/6.
    // Station 8 gets half of 60 from each pair, and station 10 is midway through 8 ... 12: (60 +
    // 90)/2 = 75.
    assign(t, curves, 1.0);
    EXPECT_EQ(curves.curves[1].firstStation, 6);  // the table stays as built
    EXPECT_DOUBLE_EQ(t.at(t.Stotal, 5), 30.0 + 0.5 * 30.0);  // ratio 3/6 of the range 2 ... 8
    EXPECT_DOUBLE_EQ(t.at(t.Stotal, 8), 60.0);
    EXPECT_DOUBLE_EQ(t.at(t.Stotal, 10), 75.0);
    const std::vector<double> first = t.Stotal;
    // A second pass gives identical columns, so the walk does not alter the curves and does not
    // accumulate across passes.
    assign(t, curves, 1.0);
    EXPECT_EQ(t.Stotal, first);
}

TEST(AssignSoilSprings, PairWhoseRangeRunsUpwardsIsOutOfOrder) {
    StationTable t = table(12);
    // The range runs from station 8 up to station 4, so the walk flags it as out of order.
    PyCurveTable curves{{spring(8, 1.0), spring(4, 1.0)}};
    EXPECT_TRUE(assign(t, curves, 1.0).stationsNotInOrder);
}

TEST(AssignSoilSprings, CurvesFarAboveTheTopAreHarmless) {
    StationTable t = table(12);
    // The pair from 4 back up to -2000000000 runs upward, so it is flagged even though the last
    // curve is lone.
    PyCurveTable curves{{spring(-2000000000, 1.0), spring(4, 8.0), spring(-2000000000, 1.0, 0)}};
    EXPECT_TRUE(assign(t, curves, 1.0).stationsNotInOrder);
    // Only station 4 of the pair -2000000000 ... 4 is checked; as the pair's lower end it gets
    // half of 8.
    curves = {{spring(-2000000000, 1.0), spring(4, 8.0)}};
    EXPECT_FALSE(assign(t, curves, 1.0).stationsNotInOrder);
    EXPECT_DOUBLE_EQ(t.at(t.Stotal, 4), 4.0);
}

}  // namespace
}  // namespace kestro
