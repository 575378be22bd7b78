// The record table of the input data file against the reader and the reference made from it.
#include "input/deckRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "input/deckDocument.h"
#include "support/temporaryDirectory.h"

namespace kestro::input {
namespace {

namespace fs = std::filesystem;

const fs::path project = fs::path(KESTRO_EXAMPLES_DIR).parent_path();

TEST(DeckRecords, ReferenceIsCurrent) {
    EXPECT_TRUE(testing::readFile(project / "docs" / "input-reference.md") == inputReference())
        << "regenerate: kestro input-reference > docs/input-reference.md";
}

TEST(DeckRecords, NumbersInRecordNamesStandForAnyItem) {
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {
        {"tie-back 2 of 3", "tie-back N of M"},
        {"control record", "control record"},
        {"cross section 1 of 2, rebar 3 of 10", "cross section N of M, rebar N of M"},
        {"EI tables of cross section 1 of 1, set 2 of 3, point 14 of 50",
         "EI tables of cross section N of M, set N of M, point N of M"},
        {"load record 3 of 2000000000", "load record N of M"},
        {"user p-y curve 12 of 40, point 7 of 7", "user p-y curve N of M, point N of M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordKind(c.name), c.kind);
        EXPECT_NE(describeRecord(c.name), nullptr);
    }
    EXPECT_EQ(describeRecord("wall recrod"), nullptr);
}

// Every record that the reader reads in the decks of the project is in the table, with as many
// fields as the reader takes values: a record or field the reader takes and the reference does
// not describe fails here.
TEST(DeckRecords, EveryRecordTheReaderReadsIsDescribedFieldForField) {
    std::set<std::string> read;
    int decks = 0;
    for (const char* folder : {"examples", "tests/cases", "verification"}) {
        for (const auto& entry : fs::recursive_directory_iterator(project / folder)) {
            if (entry.path().extension() != ".dat" || entry.path().filename() == "NAMES.dat") continue;
            std::vector<FreeFieldReader::RecordShape> records;
            const auto run = readDeck(testing::readFile(entry.path()), entry.path().filename().string(), records);
            if (!run) continue;  // decks that the analysis stops while reading
            ++decks;
            for (const FreeFieldReader::RecordShape& record : records) {
                SCOPED_TRACE(entry.path().string() + ":" + std::to_string(record.firstLine));
                const DeckRecord* described = describeRecord(record.record);
                ASSERT_NE(described, nullptr) << "undescribed record: " << record.record;
                EXPECT_EQ(described->text, record.valueCount == 0) << record.record;
                if (!described->text) {
                    EXPECT_EQ(static_cast<int>(described->fields.size()), record.valueCount)
                        << record.record << ": the reader takes " << record.valueCount << " values";
                }
                read.insert(recordKind(record.record));
            }
        }
    }
    EXPECT_GE(decks, 20);
    // The records of kinds the decks of the project hold: most of the table.
    EXPECT_GE(read.size(), deckRecords().size() / 2) << "records read: " << read.size();
}

// The English example of the reference is the bundled example as it stands.
TEST(DeckRecords, EnglishExampleOfTheReferenceIsTheBundledDeck) {
    const std::string deck = testing::readFile(project / "examples" / "cantileverSheetPileInSand.dat");
    ASSERT_FALSE(deck.empty());
    const std::string reference = inputReference();
    int line = 0;
    for (std::size_t at = 0; at < deck.size();) {
        const std::size_t end = deck.find('\n', at);
        const std::string text = deck.substr(at, end - at);
        ++line;
        EXPECT_NE(reference.find("| " + std::to_string(line) + " | `" + text + "` |"), std::string::npos) << text;
        at = end == std::string::npos ? deck.size() : end + 1;
    }
}

}  // namespace
}  // namespace kestro::input
