// The model file the README opens with is examples/firstWall.toml as it stands, and it describes
// the same wall, value for value, as the bundled deck examples/cantileverSheetPileInSand.dat; the
// retained soil is the model file's own, curves in place of the deck's load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

TEST(ReadmeModel, IsTheExampleFileAndTheWallOfItsDeck) {
    const std::filesystem::path project = std::filesystem::path(KESTRO_EXAMPLES_DIR).parent_path();
    const std::string model = testing::readFile(project / "examples" / "firstWall.toml");
    ASSERT_FALSE(model.empty());
    EXPECT_NE(testing::readFile(project / "README.md").find("```toml\n" + model + "```\n"), std::string::npos)
        << "README.md does not show examples/firstWall.toml as it stands";

    const input::ModelReadResult read = input::readModel(model, "firstWall.toml");
    ASSERT_TRUE(read.errors.empty()) << input::formatModelErrors(read.errors, "firstWall.toml");
    const auto deck = input::readDeck(testing::readFile(project / "examples" / "cantileverSheetPileInSand.dat"),
                                      "cantileverSheetPileInSand.dat");
    ASSERT_TRUE(deck) << deck.error().message();
    // The model file's own way with the retained soil: curves that push back, where the deck loads.
    RunInput asTheModelTakesIt = *deck;
    asTheModelTakesIt.problems.front().control.earthPressureOption = 4;
    EXPECT_EQ(input::writeDeck(read.run), input::writeDeck(asTheModelTakesIt));
}

}  // namespace
}  // namespace kestro
