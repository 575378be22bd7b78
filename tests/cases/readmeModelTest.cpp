// The model file the README opens with is examples/firstWall.toml as it stands, and it describes
// the same wall, value for value, as the bundled deck examples/cantileverSheetPileInSand.dat.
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
    EXPECT_EQ(input::writeDeck(read.run), input::writeDeck(*deck));
}

}  // namespace
}  // namespace kestro
