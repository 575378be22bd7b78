// The soil model of a model file: the retained soil that pushes back, drainage said per layer, one
// excavation level, and what a model file is warned of that a deck keeps quiet about.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"
#include "support/textEdits.h"

namespace kestro {
namespace {

// An anchored sheet-pile wall in SI: 6 m excavation, 3 m of sand over stiff clay, water 4 m down
// behind the wall and at the excavation level in front, one tie-back at 1.5 m (15 degrees, 2.5 m
// centres, locked off at 150 kN), 10 kPa on the backfill.
constexpr const char* anchoredWall = R"(title = "ANCHORED SHEET-PILE WALL"
units = "SI"

[wall]
increments = 60
incrementLength = 0.2
excavationDepth = 6.0
width = 1.0

[[sections]]
top = 0.0
bottom = 12.0
crossSection = 1

[[crossSections]]
I = 5.6e+08
E = 2.1e+08

[[tieBacks]]
depth = 1.5
area = 0.00056
modulus = 1.95e+08
unbondedLength = 8.0
angle = 15.0
spacing = 2.5
prestress = 150.0

[earthPressure]
WA = 1.0
WP = 1.0
uniformPressure = 10.0

[water]
backfill = 4.0
excavation = 6.0

[[soil.layers]]
type = 4
bottomDepth = 3.0
top = { unitWeight = 19.0, phi = 32.0, KPY = 24400.0 }
bottom = { unitWeight = 19.0, phi = 32.0, KPY = 24400.0 }

[[soil.layers]]
type = 3
bottomDepth = 20.0
top = { unitWeight = 20.0, strength = 75.0, e50 = 0.005, KPY = 100000.0 }
bottom = { unitWeight = 20.0, strength = 100.0, e50 = 0.005, KPY = 100000.0 }
)";

using testing::withReplaced;

std::string withOptions(const std::string& options) {
    return withReplaced(anchoredWall, "[wall]\n", "[options]\n" + options + "\n\n[wall]\n");
}

RunOptions runOptions() {
    return {.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, .keepReport = true};
}

// A model run as `kestro MODEL.toml` runs it: its deck, with what the deck cannot hold beside it.
RunResult runModel(const std::string& model) {
    const input::ModelReadResult read = input::readModel(model, "wall.toml");
    EXPECT_EQ(input::formatModelErrors(read.errors), "");
    RunOptions options = runOptions();
    options.analysis.capacities = input::givenCapacities(read.run);
    return Engine().run(input::writeDeck(read.run), options);
}

// The same problem as a deck, as `kestro convert` writes it: no model-file choice beside it.
RunResult runAsDeck(const std::string& model) {
    const input::ModelReadResult read = input::readModel(model, "wall.toml");
    EXPECT_EQ(input::formatModelErrors(read.errors), "");
    return Engine().run(input::writeDeck(read.run), runOptions());
}

double anchorForce(const RunResult& run) {
    EXPECT_EQ(run.results.size(), 1u) << run.console;
    if (run.results.empty() || run.results[0].tieBacks.empty()) return 0.0;
    return -run.results[0].tieBacks[0].anchorForce;  // tension positive
}

std::vector<std::string> warnings(const RunResult& run) {
    std::vector<std::string> texts;
    for (const RunMessage& m : run.messages) {
        if (m.kind == RunMessage::Kind::warning) texts.push_back(m.text);
    }
    return texts;
}

bool warned(const RunResult& run, const std::string& part) {
    for (const std::string& text : warnings(run)) {
        if (text.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(SoilModel, TheRetainedSoilPushesBackSoALockedOffAnchorKeepsItsLoad) {
    const RunResult byDefault = runModel(anchoredWall);
    ASSERT_EQ(byDefault.outcome, RunOutcome::solved) << byDefault.console;
    EXPECT_NEAR(anchorForce(byDefault), 150.0, 15.0);
    EXPECT_FALSE(warned(byDefault, "prestressed")) << byDefault.console;

    // As a load only, the soil cannot hold the anchor's pull: the wall moves back and the anchor
    // loses a third of its load, and the run says so with both forces.
    const RunResult loadOnly = runModel(withOptions("earthPressure = 2"));
    ASSERT_EQ(loadOnly.outcome, RunOutcome::solved) << loadOnly.console;
    EXPECT_LT(anchorForce(loadOnly), 120.0);
    char kept[32];
    std::snprintf(kept, sizeof kept, "%.4g", anchorForce(loadOnly));
    EXPECT_TRUE(warned(loadOnly, "tie-back 1 is prestressed to 150 kN and keeps " + std::string(kept) +
                                     " kN: with earthPressure = 2 the retained soil above the excavation is a load "
                                     "only and cannot push back; earthPressure = 4 holds it with "
                                     "pressure-displacement curves"))
        << loadOnly.console;

    // The deck keeps its option and its bytes: no warning; its model file says earthPressure = 2.
    const RunResult deck = runAsDeck(withOptions("earthPressure = 2"));
    EXPECT_EQ(anchorForce(deck), anchorForce(runModel(withOptions(
                                     "earthPressure = 2\ntieBackStiffness = \"cos\"\ncurves = \"per-layer\""))));
    EXPECT_TRUE(warnings(deck).empty()) << deck.console;
    const auto read = input::readDeck(input::writeDeck(input::readModel(withOptions("earthPressure = 2"), "w").run), "w");
    ASSERT_TRUE(read);
    EXPECT_NE(input::writeModel(*read).find("[options]\nearthPressure = 2\n"), std::string::npos);
    const auto fromDefault = input::readDeck(input::writeDeck(input::readModel(anchoredWall, "w").run), "w");
    ASSERT_TRUE(fromDefault);
    EXPECT_EQ(input::writeModel(*fromDefault).find("earthPressure ="), std::string::npos);
}

TEST(SoilModel, ADrainedClayCarriesItsPoreWaterInFullAndAnUndrainedOneItsTotalStress) {
    const std::string undrained = anchoredWall;
    const std::string drained = withReplaced(
        withReplaced(undrained, "top = { unitWeight = 20.0, strength = 75.0,", "drainage = \"drained\"\ntop = { unitWeight = 20.0, strength = 5.0, phi = 25.0,"),
        "bottom = { unitWeight = 20.0, strength = 100.0,", "bottom = { unitWeight = 20.0, strength = 5.0, phi = 25.0,");
    const RunResult clay = runModel(undrained);
    const RunResult drainedClay = runModel(drained);
    ASSERT_EQ(clay.results.size(), 1u) << clay.console;
    ASSERT_EQ(drainedClay.results.size(), 1u) << drainedClay.console;
    const double gammaW = 9.81f;
    // Water behind the wall from 4 m down, in front from the excavation level at 6 m down: the
    // pore water of either clay is shown in full, and the net water is their difference.
    for (const RunResult* run : {&clay, &drainedClay}) {
        for (const PressureAtStation& p : run->results[0].drivingPressure) {
            SCOPED_TRACE(p.depth);
            const double behind = std::max(0.0, p.depth - 4.0) * gammaW;
            const double inFront = std::max(0.0, p.depth - 6.0) * gammaW;
            EXPECT_NEAR(p.waterBackfill, behind, 1.0e-4 * (1.0 + behind));
            EXPECT_NEAR(p.waterExcavation, inFront, 1.0e-4 * (1.0 + inFront));
            EXPECT_NEAR(p.water, behind - inFront, 1.0e-3 * (1.0 + behind));
            // Each part is carried to five significant digits, as the profile hands it on.
            EXPECT_NEAR(p.earth + p.water + p.uniformSurcharge + p.listSurcharges, p.total,
                        1.0e-4 * (1.0 + std::fabs(p.total) + std::fabs(p.water)));
        }
    }
    // The drained clay's active pressure above the excavation carries the water in full, not
    // multiplied by Ka: at 5.8 m it is Ka sigma'v - 2 c' sqrt(Ka) + u.
    const PressureAtStation& at58 = drainedClay.results[0].drivingPressure[29];
    ASSERT_NEAR(at58.depth, 5.8, 1e-9);
    const double Ka = std::pow(std::tan((45.0 - 12.5) / 57.2958f), 2.0);
    const double sigmaV = 10.0 + 3.0 * 19.0 + 1.0 * 20.0 + 1.8 * (20.0 - gammaW);
    EXPECT_NEAR(at58.total, Ka * sigmaV - 2.0 * 5.0 * std::sqrt(Ka) + 1.8 * gammaW, 0.02);

    // Said undrained, the clay gives the total pressure it has always had, as its deck does.
    const RunResult saidUndrained =
        runModel(withReplaced(undrained, "top = { unitWeight = 20.0, strength = 75.0,", "drainage = \"undrained\"\ntop = { unitWeight = 20.0, strength = 75.0,"));
    const RunResult deck = runAsDeck(undrained);
    ASSERT_EQ(clay.problems.size(), 1u);
    ASSERT_EQ(saidUndrained.results.size(), 1u);
    ASSERT_EQ(deck.results.size(), 1u);
    ASSERT_EQ(saidUndrained.results[0].drivingPressure.size(), deck.results[0].drivingPressure.size());
    for (std::size_t i = 0; i < deck.results[0].drivingPressure.size(); ++i) {
        EXPECT_EQ(saidUndrained.results[0].drivingPressure[i].total, deck.results[0].drivingPressure[i].total);
    }
    EXPECT_EQ(saidUndrained.problems[0].maxMoment, clay.problems[0].maxMoment);

    // A clay below the water table with a friction angle and no drainage is warned of; said, not.
    const std::string frictional = withReplaced(
        withReplaced(undrained, "strength = 75.0,", "strength = 5.0, phi = 25.0,"), "strength = 100.0,", "strength = 5.0, phi = 25.0,");
    EXPECT_TRUE(warned(runModel(frictional),
                       "soil layer 2 is a clay below the water table with a friction angle of 25 deg but no drainage: "
                       "it is taken as undrained, its water part of its total stress. Say drainage = \"drained\" to "
                       "carry its pore water in full with effective stress, or \"undrained\" to keep this"));
    EXPECT_FALSE(warned(drainedClay, "no drainage"));
    EXPECT_TRUE(warnings(runAsDeck(frictional)).empty());

    // The drainage is kept by the model file and refused where it is neither.
    const input::ModelReadResult read = input::readModel(drained, "wall.toml");
    ASSERT_TRUE(read.errors.empty());
    EXPECT_NE(input::writeModel(read.run).find("bottomDepth = 20.0  # m\ndrainage = \"drained\"\n"), std::string::npos)
        << input::writeModel(read.run);
    EXPECT_EQ(input::formatModelErrors(input::readModel(withReplaced(drained, "\"drained\"", "\"wet\""), "wall.toml").errors,
                                       "wall.toml"),
              "wall.toml: soil.layers[2].drainage, line 46: expected \"drained\" or \"undrained\", found \"wet\"\n");
}

TEST(SoilModel, TheExcavationLevelIsGivenOnce) {
    const input::ModelReadResult read = input::readModel(anchoredWall, "wall.toml");
    ASSERT_EQ(input::formatModelErrors(read.errors), "");
    EXPECT_EQ(read.run.problems[0].earthPressure.freeHeight, 6.0);
    EXPECT_EQ(input::writeModel(read.run).find("freeHeight"), std::string::npos);

    const std::string twoLevels = withReplaced(anchoredWall, "WA = 1.0\n", "freeHeight = 5.0\nWA = 1.0\n");
    const RunResult run = runModel(twoLevels);
    EXPECT_TRUE(warned(run, "the excavation level is given twice: wall.excavationDepth is 6 m and "
                            "earthPressure.freeHeight 5 m; the driving pressure takes the free height, the soil "
                            "resistance the excavation depth. Give the level once, as wall.excavationDepth"))
        << run.console;
    EXPECT_NE(input::writeModel(input::readModel(twoLevels, "w").run).find("freeHeight = 5.0"), std::string::npos);
    EXPECT_FALSE(warned(runModel(anchoredWall), "given twice"));
}

TEST(SoilModel, AModelFileTakesTheInclinedTendonsStiffnessFromItsAxisAndConvertKeepsTheDecksRule) {
    // The deck's rule, said in the model, gives the deck's results; the model's own is softer.
    const RunResult deckRule = runModel(withOptions("tieBackStiffness = \"cos\"\ncurves = \"per-layer\""));
    const RunResult deck = runAsDeck(anchoredWall);
    const RunResult byDefault = runModel(withOptions("curves = \"per-layer\""));
    ASSERT_EQ(deck.problems.size(), 1u);
    ASSERT_EQ(deckRule.problems.size(), 1u);
    ASSERT_EQ(byDefault.problems.size(), 1u);
    // (The model's excavation station keeps its driving load, next to nothing in this clay.)
    EXPECT_NEAR(anchorForce(deckRule), anchorForce(deck), 1.0e-9 * anchorForce(deck));
    EXPECT_GT(std::fabs(anchorForce(byDefault) - anchorForce(deck)), 1.0e-3);

    // A deck with an inclined tie-back converts to a model that says the deck's rule.
    const auto read = input::readDeck(input::writeDeck(input::readModel(anchoredWall, "w").run), "w");
    ASSERT_TRUE(read);
    const std::string converted = input::writeModel(*read);
    EXPECT_NE(converted.find("tieBackStiffness = \"cos\"\n"), std::string::npos) << converted;
    EXPECT_EQ(input::writeModel(input::readModel(anchoredWall, "w").run).find("tieBackStiffness"), std::string::npos);
    EXPECT_EQ(input::formatModelErrors(
                  input::readModel(withOptions("tieBackStiffness = \"sin\""), "wall.toml").errors, "wall.toml"),
              "wall.toml: options.tieBackStiffness, line 5: expected \"cos2\" or \"cos\", found \"sin\"\n");
}

TEST(SoilModel, ATieBackBetweenStationsIsReportedWhereItActs) {
    // In the report's warnings block, not as a warning of the input; the results keep both depths.
    const RunResult run = runModel(anchoredWall);
    EXPECT_NE(run.report.find("\n     WARNINGS\n     TIE-BACK 1 AT A DEPTH OF 1.5 M ACTS AT STATION 8, 1.6 M, THE "
                              "STATION NEAREST TO IT\n"),
              std::string::npos)
        << run.report;
    EXPECT_TRUE(warnings(run).empty()) << run.console;
    ASSERT_EQ(run.results.size(), 1u);
    ASSERT_EQ(run.results[0].problem.tieBacks.size(), 1u);
    EXPECT_EQ(run.results[0].problem.tieBacks[0].depth, 1.5);
    EXPECT_NEAR(run.results[0].problem.tieBacks[0].stationDepth, 1.6, 1e-12);
    EXPECT_EQ(runModel(withReplaced(anchoredWall, "depth = 1.5", "depth = 1.6")).report.find("ACTS AT STATION"),
              std::string::npos);
    EXPECT_EQ(runAsDeck(anchoredWall).report.find("ACTS AT STATION"), std::string::npos);
}

}  // namespace
}  // namespace kestro
