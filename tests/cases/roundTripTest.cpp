// Every deck of the project through the converter: deck -> model -> deck reads the same values and
// analyses to the same report, plot file, log and console text as the deck itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"
#include "support/goldenFiles.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

struct Deck {
    std::string name;
    fs::path path;
};

void PrintTo(const Deck& deck, std::ostream* out) { *out << deck.name; }

// The decks of the examples, the golden cases, the verification cases and the fuzz corpus.
std::vector<Deck> projectDecks() {
    std::vector<Deck> decks;
    const fs::path root = fs::path(KESTRO_EXAMPLES_DIR).parent_path();
    for (const char* folder : {"examples", "tests/cases", "verification", "fuzz/corpus"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".dat" || entry.path().filename() == "NAMES.dat") continue;
            std::string name = fs::relative(entry.path(), root).replace_extension().string();
            for (char& c : name) {
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            }
            decks.push_back({name, entry.path()});
        }
    }
    std::sort(decks.begin(), decks.end(), [](const Deck& a, const Deck& b) { return a.name < b.name; });
    return decks;
}

// What a run of the deck text writes: report, plot file, log and console, in that order.
std::vector<std::string> analyse(const std::string& deckText) {
    TemporaryDirectory folder;
    std::ofstream(folder.path() / "deck.dat", std::ios::binary) << deckText;
    RunFiles files{"ROUNDTRIP", "deck.dat", "deck.out", "deck.plt", "deck.log", "py.tmp", "pressure.tmp"};
    std::ostringstream console;
    Engine engine;
    engine.run(files, RunEnvironment{folder.path(), [] { return fixedTime; }, &console});
    return {readFile(folder / "deck.out"), readFile(folder / "deck.plt"), readFile(folder / "deck.log"),
            console.str()};
}

// The decks that the analysis stops while reading cannot be taken as values; every other deck
// must convert.
bool convertible(const Deck& deck) { return deck.name.rfind("fuzz_", 0) != 0; }

class RoundTrip : public ::testing::TestWithParam<Deck> {};

TEST_P(RoundTrip, DeckToModelToDeckAnalysesAsTheDeck) {
    const Deck& deck = GetParam();
    const std::string original = readFile(deck.path);
    auto run = input::readDeck(original, deck.path.filename().string());
    if (!run) {
        if (!convertible(deck)) GTEST_SKIP() << run.error().message();
        FAIL() << run.error().message();
    }
    const std::string model = input::writeModel(*run);
    // An example's model file beside it is the converter's output, kept current.
    const fs::path besideModel = fs::path(deck.path).replace_extension(".toml");
    if (deck.name.rfind("examples_", 0) == 0) {
        ASSERT_TRUE(fs::exists(besideModel)) << "run: kestro convert " << deck.path.string() << " " << besideModel.string();
        EXPECT_EQ(readFile(besideModel), model) << "regenerate: kestro convert " << deck.path.string() << " "
                                                << besideModel.string();
    }
    auto back = input::readModel(model, "model.toml");
    ASSERT_TRUE(back.errors.empty()) << input::formatModelErrors(back.errors) << "\n" << model;
    const std::string deckAgain = input::writeDeck(back.run);
    EXPECT_EQ(input::writeDeck(*run), deckAgain) << "the model does not hold every value of the deck";
    const auto expected = analyse(original);
    const auto actual = analyse(deckAgain);
    const char* names[] = {"report", "plot file", "log", "console"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(expected[i] == actual[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(ProjectDecks, RoundTrip, ::testing::ValuesIn(projectDecks()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kestro
