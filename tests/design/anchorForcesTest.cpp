// Tests of the anchor forces: tension positive, per anchor along the tendon and horizontally.
#include "design/anchorForces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro::design {
namespace {

TEST(AnchorForces, TensionIsPositiveAndTheCapacityGivesTheUtilisation) {
    ProblemResults r;
    r.problemNumber = 2;
    r.solved = true;
    // The analysis reports the anchor's pull on the wall as a negative force.
    r.tieBacks = {{.number = 1, .station = 8, .depth = 1.6, .horizontalForce = -60.0, .tendonForce = -62.0, .anchorForce = -124.0}};
    r.problem.tieBacks = {{.number = 1, .depth = 1.5, .station = 8, .stationDepth = 1.6, .angle = 15.0, .capacity = 200.0}};
    const std::vector<AnchorForce> anchors = anchorForces(r);
    ASSERT_EQ(anchors.size(), 1u);
    const AnchorForce& a = anchors.front();
    EXPECT_EQ(a.stage, 2);
    EXPECT_DOUBLE_EQ(a.depth, 1.5);
    EXPECT_DOUBLE_EQ(a.stationDepth, 1.6);
    EXPECT_DOUBLE_EQ(a.tendon, 124.0);
    EXPECT_DOUBLE_EQ(a.horizontalPerWidth, 60.0);
    EXPECT_NEAR(a.horizontal, 124.0 * std::cos(15.0 * 3.14159265358979323846 / 180.0), 1e-12);
    ASSERT_TRUE(a.utilisation);
    EXPECT_DOUBLE_EQ(*a.utilisation, 124.0 / 200.0);
    r.problem.tieBacks.front().capacity.reset();
    EXPECT_FALSE(anchorForces(r).front().utilisation);
}

}  // namespace
}  // namespace kestro::design
