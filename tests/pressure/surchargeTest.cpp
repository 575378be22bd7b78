// Lateral pressure of point, line and strip surcharges: the formulas, the layer integration and the list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pressure/surcharge.h"

namespace kestro::pressure {
namespace {

// The constants of the formulas are single-precision values; hand values with the decimal
// constants agree with them to about 1.0E-7 relative.
constexpr double singlePrecisionConstants = 1.0E-6;

TEST(SurchargeFormulas, MatchHandValuesOnBothSidesOfTheNearLoadLimit) {
    constexpr double H = 100.0;
    const auto layer = SurchargeConstants::layerIntegration;
    const auto list = SurchargeConstants::listBased;
    const struct {
        const char* name;
        double sigma;
        double expected;  // hand value
    } cases[] = {
        // m = 0.2, n = 0.5: 0.28 QP 0.25 / (H^2 0.41^3), about 1.016 QP/H^2
        {"point load near the wall", pointLoadPressure(1000.0, 20.0, H, 50.0), 1.0156556056934756 * 1000.0 / (H * H)},
        // m = 1, n = 0.5: 1.77 QP 0.25 / (H^2 1.25^3), about 0.2266 QP/H^2
        {"point load away from the wall", pointLoadPressure(1000.0, 100.0, H, 50.0), 0.22656 * 1000.0 / (H * H)},
        {"point load at m = 0.4 takes the near form", pointLoadPressure(1000.0, 40.0, H, 50.0),
         0.28 * 1000.0 * 0.25 / (H * H * std::pow(0.41, 3))},
        // m = 0.2, n = 0.5: 0.203 QL 0.5 / (H 0.41^2)
        {"line load near the wall", lineLoadPressure(50.0, 20.0, H, 50.0, layer), 0.6038072575847712 * 50.0 / H},
        // m = 1, n = 0.5: c QL 0.5 / (H 1.25^2) = 0.32 c QL / H
        {"line load away, layer table", lineLoadPressure(50.0, 100.0, H, 50.0, layer), 0.40736 * 50.0 / H},
        {"line load away, list", lineLoadPressure(50.0, 100.0, H, 50.0, list), 0.4074357015533487 * 50.0 / H},
        // x = B/2: the near edge touches the wall, a2 = 0, a1 = beta = pi/4 at z = B
        {"strip touching the wall, layer table", stripLoadPressure(3.0, 2.0, 4.0, 10.0, 4.0, layer),
         0.18168447081881559 * 3.0},
        {"strip touching the wall, list", stripLoadPressure(3.0, 2.0, 4.0, 10.0, 4.0, list), 0.18168968894668214 * 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.sigma, c.expected, std::abs(c.expected) * singlePrecisionConstants);
    }
}

TEST(SurchargeLayerForce, SumsTenTenthsAtTheirBottomsAndLeavesOutLoadsUpTo1EMinus4) {
    // A line load at m = 1 on a layer 10 thick from the surface, H = 10: the sum over z = 1 ... 10
    // of 1.273 QL n / (H (1 + n^2)^2) with n = z/10.
    CurrentSurcharge current{.x = 10.0, .QP = 1.0E-4f, .QL = 1.0, .QS = 0.0, .B = 0.0};
    EXPECT_NEAR(surchargeLayerForce(current, 10.0, 0.0, 10.0), 0.33283405704014, 0.33283405704014 * singlePrecisionConstants);
    current.QL = 0.0;
    EXPECT_EQ(surchargeLayerForce(current, 10.0, 0.0, 10.0), 0.0);
    current.QP = 2.0E-4;
    EXPECT_GT(surchargeLayerForce(current, 10.0, 0.0, 10.0), 0.0);
}

TEST(CurrentSurcharge, ListedLoadReplacesTheLoadsAndKeepsTheStripWidthForOtherKinds) {
    CurrentSurcharge current{.x = 1.0, .QP = 2.0, .QL = 3.0, .QS = 4.0, .B = 5.0};
    makeCurrent(current, SurchargeLoad{.kind = 2, .load = 7.0, .horizontalDistance = 8.0, .stripWidth = 9.0}, 1.0);
    EXPECT_EQ(current.x, 8.0);
    EXPECT_EQ(current.QP, 0.0);
    EXPECT_EQ(current.QL, 7.0);
    EXPECT_EQ(current.QS, 0.0);
    EXPECT_EQ(current.B, 5.0);
    makeCurrent(current, SurchargeLoad{.kind = 3, .load = 6.0, .horizontalDistance = 1.5, .stripWidth = 2.5}, 2.0);
    EXPECT_EQ(current.QS, 12.0);
    EXPECT_EQ(current.B, 2.5);
    makeCurrent(current, SurchargeLoad{.kind = 4, .load = 99.0, .horizontalDistance = 99.0}, 1.0);
    EXPECT_EQ(current.x, 1.5);
    EXPECT_EQ(current.QS, 12.0);
}

TEST(ListSurchargePressure, ReadsTheGridPointAboveTheLoadLevelDepthWithTheFactor) {
    // Wall length 200: grid step 1. A point load with factor 2 and a vertical distance of 0.5.
    const std::vector<SurchargeLoad> point = {
        {.kind = 1, .load = 500.0, .horizontalDistance = 20.0, .stripWidth = 0.0, .verticalDistance = 0.5, .factor = 2.0}};
    constexpr double H = 100.0;
    const struct {
        const char* name;
        double d;
        double z;  // grid depth whose pressure applies; 0: none
    } cases[] = {
        {"load level depth 10.5 reads z = 10", 10.0, 10.0},
        {"on a grid point, the point above", 9.5, 9.0},
        {"just below the first grid point", 0.5 + 1.0E-9, 1.0},
        {"at the first grid point: nothing", 0.5, 0.0},
        {"below the wall length, the last grid point", 300.0, 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double expected = c.z == 0.0 ? 0.0 : pointLoadPressure(1000.0, 20.0, H, c.z);
        EXPECT_DOUBLE_EQ(listSurchargePressure(point, H, 200.0, c.d), expected);
    }
}

TEST(ListSurchargePressure, AddsTheKindsItKnowsAndNothingWithoutFreeHeight) {
    const std::vector<SurchargeLoad> list = {
        {.kind = 1, .load = 500.0, .horizontalDistance = 20.0, .verticalDistance = 0.0, .factor = 1.0},
        {.kind = 5, .load = 9.0E9, .horizontalDistance = 20.0, .verticalDistance = 0.0, .factor = 1.0},
        {.kind = 2, .load = 50.0, .horizontalDistance = 60.0, .verticalDistance = 0.0, .factor = 1.0},
        {.kind = 3, .load = 2.0, .horizontalDistance = 30.0, .stripWidth = 20.0, .verticalDistance = 0.0, .factor = 1.0},
    };
    const double expected = pointLoadPressure(500.0, 20.0, 100.0, 40.0) +
                            lineLoadPressure(50.0, 60.0, 100.0, 40.0, SurchargeConstants::listBased) +
                            stripLoadPressure(2.0, 30.0, 20.0, 100.0, 40.0, SurchargeConstants::listBased);
    EXPECT_DOUBLE_EQ(listSurchargePressure(list, 100.0, 200.0, 40.5), expected);
    EXPECT_EQ(listSurchargePressure({}, 100.0, 200.0, 40.5), 0.0);
    EXPECT_EQ(listSurchargePressure(list, 0.0, 200.0, 40.5), 0.0);
    EXPECT_TRUE(surchargesLeftOut(list, 0.0));
    EXPECT_FALSE(surchargesLeftOut(list, 100.0));
    EXPECT_FALSE(surchargesLeftOut({list[1]}, 0.0));
}

}  // namespace
}  // namespace kestro::pressure
