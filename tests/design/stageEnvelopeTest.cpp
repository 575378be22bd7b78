// Tests of the envelopes over stages and of the groups they are taken over.
#include "design/stageEnvelope.h"

#include <gtest/gtest.h>

namespace kestro::design {
namespace {

// Builds a solved stage whose problem number equals its stage number, with stations 0.5 m apart
// (station i at depth 0.5 i); moments must have at least as many entries as deflections.
ProblemResults stage(int number, std::vector<double> deflections, std::vector<double> moments) {
    ProblemResults r;
    r.problemNumber = number;
    r.stageNumber = number;
    r.unitFlag = 2;
    r.solved = true;
    for (std::size_t i = 0; i < deflections.size(); ++i) {
        r.stations.push_back({.station = static_cast<int>(i), .depth = 0.5 * static_cast<double>(i),
                              .deflection = deflections[i], .moment = moments[i]});
    }
    return r;
}

TEST(StageEnvelope, TakesTheExtremesOfEachStationAndTheStageThatGivesThem) {
    // At station 0 the deflections are 0.01 in stage 1 and -0.03 in stage 2, so the max comes from
    // stage 1 and the min from stage 2; at station 1 the moments are 5 and -8.
    const ProblemResults one = stage(1, {0.01, 0.02, 0.0}, {0.0, 5.0, -1.0});
    const ProblemResults two = stage(2, {-0.03, 0.01, 0.0}, {0.0, -8.0, 2.0});
    const StageEnvelope e = envelopeOverStages({&one, &two});
    EXPECT_EQ(e.stages, (std::vector<int>{1, 2}));
    ASSERT_EQ(e.stations.size(), 3u);
    EXPECT_DOUBLE_EQ(e.stations[0].deflection.max, 0.01);
    EXPECT_EQ(e.stations[0].deflection.maxStage, 1);
    EXPECT_DOUBLE_EQ(e.stations[0].deflection.min, -0.03);
    EXPECT_EQ(e.stations[0].deflection.minStage, 2);
    EXPECT_DOUBLE_EQ(e.stations[1].moment.max, 5.0);
    EXPECT_DOUBLE_EQ(e.stations[1].moment.min, -8.0);
    EXPECT_EQ(e.stations[1].moment.minStage, 2);
    // The largest magnitude over the group keeps its sign.
    EXPECT_DOUBLE_EQ(e.moment.value, -8.0);
    // The -8 moment is at station 1, depth 0.5 x 1 = 0.5.
    EXPECT_DOUBLE_EQ(e.moment.depth, 0.5);
    EXPECT_EQ(e.moment.stage, 2);
    // The deflection extreme is -0.03, whose magnitude is larger than 0.02, the largest positive
    // value.
    EXPECT_DOUBLE_EQ(e.deflection.value, -0.03);
}

TEST(StageEnvelope, LeavesOutProblemsWithoutSolution) {
    const ProblemResults one = stage(1, {0.01}, {1.0});
    ProblemResults two = stage(2, {}, {});
    two.solved = false;
    // Stage 2 is unsolved and has no stations, so only stage 1 is in the envelope, and its single
    // value 0.01 is both the min and the max at station 0.
    const StageEnvelope e = envelopeOverStages({&one, &two});
    EXPECT_EQ(e.stages, (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(e.stations[0].deflection.min, 0.01);
}

TEST(StageGroups, StagesAndLongTermCompanionsJoinTheProblemBefore) {
    std::vector<ProblemResults> run(5);
    run[0].stageNumber = 1;
    run[1].stageNumber = 2;
    run[2].stageNumber = 1;  // a new staged sequence
    run[3].stageNumber = 0;  // a problem alone ...
    run[4].longTerm = true;  // ... with its long-term companion
    for (ProblemResults& r : run) r.unitFlag = 2;
    const auto groups = stageGroups(run);
    // Stage 1 starts a group and stage 2 joins it; the next stage 1 starts a group of its own;
    // stage 0 starts a group that its long-term companion joins.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(groups[1], (std::vector<std::size_t>{2}));
    EXPECT_EQ(groups[2], (std::vector<std::size_t>{3, 4}));
    run[1].unitFlag = 1;  // a stage in other units is drawn apart
    // Index 1 no longer shares the units of index 0, so it splits off into a group of its own:
    // four groups instead of three.
    EXPECT_EQ(stageGroups(run).size(), 4u);
}

}  // namespace
}  // namespace kestro::design
