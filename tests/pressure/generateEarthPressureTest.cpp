// The earth pressure driver: what it makes, where it stops and what it made before the stop.
#include <gtest/gtest.h>

#include <string>

#include "model/runStop.h"
#include "pressure/generateEarthPressure.h"
#include "pressure/pressureProblem.h"

namespace kestro::pressure {
namespace {

using testing::PressureProblem;

// The fixture's wall is 40 increments of 6 in, so its tip is at 240 in. Its excavation level is
// 120 in and its water table is 60 in. Free height is nonzero here, so the surcharges stay in; the
// last test sets it to 0 to make the driver leave them out. A complete result must pass through
// stopWhereLayersStopped without a throw.
TEST(GenerateEarthPressure, MakesTheBlocksAndTheProfileWithTheRowsDownToTheTipAnnounced) {
    PressureProblem p(1);
    testing::sandOverClayWithSurcharges(p);
    const EarthPressureResult result = p.generateEarthPressure();
    ASSERT_TRUE(result.complete());
    EXPECT_NO_THROW(stopWhereLayersStopped(result));
    EXPECT_EQ(result.layers.layerCount, 4);
    EXPECT_EQ(result.overburden->size(), 4U);
    EXPECT_EQ(result.coefficients->rows.size(), 4U);
    // activeRowCount is what the layer forces report for this soil. waterAboveExcavation is set
    // because the backfill water table at 60 in lies above the 120 in excavation level.
    EXPECT_EQ(result.forces->activeRowCount, 3);
    EXPECT_TRUE(result.forces->waterAboveExcavation);
    EXPECT_FALSE(result.surchargesLeftOut);
    // Layers of 60, 36, 24 and 240 in on a wall of 240 in: 361 rows, 241 down to the tip.
    EXPECT_EQ(result.profile.rowCount(), 361);
    EXPECT_EQ(result.announcedRowCount, 241);
}

// Each case stacks layers 10 in thick, so the soil bottom is 10 times layerCount. Case one ends at
// 20, exactly the free height of 20. Case three ends at 200, above a free height of 300, and also
// has the 20 layers of case two; it expects code 1.
TEST(GenerateEarthPressure, SoilEndingAtTheExcavationLevelStopsWithOneAfterTheSoilInformation) {
    const struct {
        const char* name;
        int layerCount;   // of 10 in each
        double freeHeight;
        const char* code;
        int layersShown;  // in the soil information, the last block made
    } cases[] = {
        {"soil ends at the excavation level", 2, 20.0, "1", 2},
        {"more than 20 layers", 20, 15.0, "2", 21},
        {"both: the first wins", 20, 300.0, "1", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressureProblem p(1);
        p.setWall(10, 24.0);
        p.data.earthPressure.freeHeight = c.freeHeight;
        p.data.earthPressure.waterTableBackfill = 195.0;
        for (int i = 1; i <= c.layerCount; ++i) p.addSoilLayer(4, 10.0 * i, 0.07, 0.0, 30.0);
        const EarthPressureResult result = p.generateEarthPressure();
        // A layer stop leaves neither an overburden table nor held profile storage, and
        // stopWhereLayersStopped turns it into a ProcessStop.
        ASSERT_TRUE(result.layerStop);
        EXPECT_EQ(result.layerStop->code, c.code);
        EXPECT_EQ(result.layers.layerCount, c.layersShown);
        EXPECT_FALSE(result.overburden);
        EXPECT_FALSE(result.profile.held());
        EXPECT_THROW(stopWhereLayersStopped(result), ProcessStop);
    }
}

// The single layer reaches 2.0E6 in. The asserted capacity is that bottom plus 10 rows, which the
// work arrays refuse. No overburden table is made, and the run stop quotes the row count.
TEST(GenerateEarthPressure, ProfileTooLargeForTheWorkArraysEndsTheRunWithItsSize) {
    PressureProblem p(1);
    p.setWall(10, 24.0);
    p.data.earthPressure.freeHeight = 120.0;
    p.addSoilLayer(4, 2.0E6, 0.07, 0.0, 30.0);
    const EarthPressureResult result = p.generateEarthPressure();
    EXPECT_TRUE(result.profileStorageRefused);
    EXPECT_EQ(result.profileRowCapacity, 2.0E6 + 10.0);
    EXPECT_FALSE(result.overburden);
    try {
        stopWhereLayersStopped(result);
        ADD_FAILURE() << "no stop";
    } catch (const RunStopped& stop) {
        EXPECT_EQ(stop.reason, "no storage for an earth pressure profile of 2000010 rows");
    }
}

// An 80 degree slope over a friction angle of 120 makes the second layer's Ka non-finite. Only the
// first coefficient row is kept and coefficients->stop is set. The result is not complete, yet
// stopWhereLayersStopped does not throw for this stop.
TEST(GenerateEarthPressure, NonFiniteCoefficientStopsWithTheTablesMadeBeforeIt) {
    PressureProblem p(1);
    testing::frictionBeyondNinetyUnderASteepSlope(p);
    const EarthPressureResult result = p.generateEarthPressure();
    ASSERT_TRUE(result.overburden);
    ASSERT_TRUE(result.coefficients);
    EXPECT_EQ(result.coefficients->rows.size(), 1U);
    EXPECT_FALSE(result.complete());
    EXPECT_TRUE(result.coefficients->stop);
    EXPECT_NO_THROW(stopWhereLayersStopped(result));
}

// With free height 0 the excavation is at the surface, so no soil lies above it. The surcharges
// are left out, each profile row's listSurcharge is exactly 0, and the net active force is flagged
// negative.
TEST(GenerateEarthPressure, WallWithoutFreeHeightLeavesTheSurchargesOut) {
    PressureProblem p(1);
    testing::sandOverClayWithSurcharges(p);
    p.data.earthPressure.freeHeight = 0.0;
    const EarthPressureResult result = p.generateEarthPressure();
    EXPECT_TRUE(result.surchargesLeftOut);
    EXPECT_TRUE(result.forces->netActiveNegative);
    for (const ActivePressureRow& row : result.profile.rows) EXPECT_EQ(row.listSurcharge, 0.0);
}

}  // namespace
}  // namespace kestro::pressure
