// Analysis choices of a model file's [options] (curves, softClayJ) reach the run beside the deck
// text, the way the capacities do, and give what the same choices give a deck run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"

namespace kestro {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first problem of a deck of the project, alone.
RunInput firstProblemOf(const std::string& deckPath) {
    auto run = input::readDeck(readFile(deckPath), "wall.dat");
    EXPECT_TRUE(run && !run->problems.empty());
    if (!run || run->problems.empty()) return {};
    RunInput first;
    first.problems = {run->problems.front()};
    first.problems.front().continuationCode = 0;
    return first;
}

// Its deck, as a deck run takes it.
std::string deckOf(const std::string& deckPath) { return input::writeDeck(firstProblemOf(deckPath)); }

// Its model (as `kestro convert` writes it) with `options` in its [options].
std::string modelWith(const std::string& options, const std::string& deckPath) {
    std::string model = input::writeModel(firstProblemOf(deckPath));
    if (options.empty()) return model;
    const std::size_t table = model.find("[options]\n");
    if (table != std::string::npos) return model.insert(table + 10, options + "\n");
    const std::size_t wall = model.find("[wall]");
    EXPECT_NE(wall, std::string::npos);
    if (wall != std::string::npos) model.insert(wall, "[options]\n" + options + "\n\n");
    return model;
}

const std::string sandOverClayDeck = std::string(KESTRO_EXAMPLES_DIR) + "/cantileverSandOverSoftClay.dat";
// A pile in soft clay: the J term of its bearing factor counts (a continuous wall's does not).
const std::string clayPileDeck = std::string(KESTRO_VERIFICATION_DIR) + "/softClayPyCurves.dat";

std::string exampleModel(const std::string& options) { return modelWith(options, sandOverClayDeck); }

RunResult runDeck(const std::string& deck, AnalysisOptions analysis) {
    Engine engine;
    return engine.run(deck, {.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; },
                             .analysis = std::move(analysis)});
}

// The deflections of every station of every problem: what the comparisons compare.
std::vector<double> deflections(const RunResult& run) {
    std::vector<double> result;
    for (const ProblemResults& problem : run.results) {
        for (const StationResult& station : problem.stations) result.push_back(station.deflection);
    }
    return result;
}

// A model run as `kestro MODEL.toml` runs it: its deck, with what the deck cannot hold beside it.
RunResult runModel(const std::string& model, AnalysisOptions analysis = {}) {
    const input::ModelReadResult read = input::readModel(model, "wall.toml");
    EXPECT_EQ(input::formatModelErrors(read.errors), "");
    analysis.capacities = input::givenCapacities(read.run);
    return runDeck(input::writeDeck(read.run), std::move(analysis));
}

TEST(ModelOptions, CurvesAndSoftClayJGiveWhatTheSameChoicesGiveTheDeck) {
    // Curves at every station on the cantilever in sand over soft clay; J on a pile in soft clay.
    const std::string sandOverClay = deckOf(sandOverClayDeck);
    const std::string softClay = deckOf(clayPileDeck);
    const RunResult deckDefault = runDeck(sandOverClay, {});
    const RunResult deckEveryStation = runDeck(sandOverClay, {.curves = CurveDensity::everyStation});
    const RunResult clayDefault = runDeck(softClay, {});
    const RunResult clayLowJ = runDeck(softClay, {.softClayJ = 0.25});
    // The choices change the results: the comparisons below could not pass by chance.
    ASSERT_FALSE(deflections(deckDefault).empty());
    ASSERT_FALSE(deflections(clayDefault).empty());
    ASSERT_NE(deflections(deckEveryStation), deflections(deckDefault));
    ASSERT_NE(deflections(clayLowJ), deflections(clayDefault));

    struct Case {
        const std::string& deck;
        const char* options;
        const RunResult& expected;
    };
    const Case cases[] = {
        {sandOverClayDeck, "", deckDefault},
        {sandOverClayDeck, "curves = \"per-layer\"\nsoftClayJ = 0.5", deckDefault},
        {sandOverClayDeck, "curves = \"every-station\"", deckEveryStation},
        {clayPileDeck, "", clayDefault},
        {clayPileDeck, "softClayJ = 0.5", clayDefault},
        {clayPileDeck, "softClayJ = 0.25", clayLowJ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck + ": " + c.options);
        const RunResult model = runModel(modelWith(c.options, c.deck));
        EXPECT_EQ(model.outcome, c.expected.outcome);
        EXPECT_EQ(deflections(model), deflections(c.expected));
    }

    // Curves at every station asked for by the run stay at every station whatever the model says.
    EXPECT_EQ(deflections(runModel(exampleModel("curves = \"per-layer\""), {.curves = CurveDensity::everyStation})),
              deflections(deckEveryStation));
}

TEST(ModelOptions, ChoicesOfOneProblemDoNotCarryIntoTheNext) {
    // Two problems in one run: the first at J = 0.25, the second without a J of its own gets 0.5.
    const std::string lowJ = modelWith("softClayJ = 0.25", clayPileDeck);
    const input::ModelReadResult first = input::readModel(lowJ, "a.toml");
    const input::ModelReadResult second = input::readModel(modelWith("", clayPileDeck), "b.toml");
    ASSERT_TRUE(first.errors.empty() && second.errors.empty());
    RunInput both;
    both.problems = {first.run.problems.front(), second.run.problems.front()};
    both.problems.front().continuationCode = 9;
    const RunResult run = runDeck(input::writeDeck(both), {.capacities = input::givenCapacities(both)});
    const RunResult deck = runDeck(deckOf(clayPileDeck), {});
    const RunResult deckLowJ = runDeck(deckOf(clayPileDeck), {.softClayJ = 0.25});
    ASSERT_EQ(run.results.size(), 2u) << run.console;
    ASSERT_EQ(deck.results.size(), 1u);
    EXPECT_EQ(run.problems[0].maxDeflection, deckLowJ.problems[0].maxDeflection);
    EXPECT_EQ(run.problems[1].maxDeflection, deck.problems[0].maxDeflection);
    EXPECT_NE(deckLowJ.problems[0].maxDeflection, deck.problems[0].maxDeflection);
}

}  // namespace
}  // namespace kestro
