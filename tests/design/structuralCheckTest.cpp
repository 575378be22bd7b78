// Tests of the bending check of the wall.
#include "design/structuralCheck.h"

#include <gtest/gtest.h>

namespace kestro::design {
namespace {

// Two sections: the upper one with a known section modulus and strength, the lower one with
// neither. Moments in kN-m per metre.
ProblemResults wall() {
    ProblemResults r;
    r.problemNumber = 3;
    r.solved = true;
    r.problem.wallLength = 4.0;
    r.problem.wallSections = {{.top = 0.0, .bottom = 2.0, .sectionModulus = 2.5e-3, .momentCapacity = 2.5e-3 * 355e3 / 1.1},
                              {.top = 2.0, .bottom = 4.0}};
    const double moments[] = {0.0, -120.0, 182.0, 300.0, 0.0};
    for (int i = 0; i < 5; ++i) r.stations.push_back({.station = i, .depth = 1.0 * i, .moment = moments[i]});
    return r;
}

TEST(StructuralCheck, StressAndUtilisationWhereTheSectionIsKnown) {
    const StructuralCheck check = checkStructure(wall());
    ASSERT_EQ(check.stations.size(), 5u);
    // 182 kN-m/m on 2500 cm3/m: 72.8 MPa; the station on the boundary belongs to the upper section.
    ASSERT_TRUE(check.stations[2].stress);
    EXPECT_NEAR(*check.stations[2].stress, 182.0 / 2.5e-3, 1e-6);
    EXPECT_NEAR(*check.stations[2].utilisation, 182.0 / (2.5e-3 * 355e3 / 1.1), 1e-12);
    EXPECT_FALSE(check.stations[3].utilisation);  // the lower section has no capacity
    EXPECT_NEAR(*check.maxUtilisation, 182.0 * 1.1 / (2.5e-3 * 355e3), 1e-12);
    EXPECT_DOUBLE_EQ(check.maxUtilisationDepth, 2.0);
    EXPECT_EQ(check.stage, 3);
}

TEST(StructuralCheck, UtilisationIsNullWithoutAnyCapacity) {
    ProblemResults r = wall();
    r.problem.wallSections[0].momentCapacity.reset();
    EXPECT_FALSE(checkStructure(r).maxUtilisation);
    EXPECT_TRUE(checkStructure(r).maxStress);
}

}  // namespace
}  // namespace kestro::design
