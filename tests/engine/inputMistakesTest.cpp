// Mistakes engineers make in a deck: each is named by its line and record, or warned about, when
// the deck is checked; warnings never change what a good deck gives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

// Every run in this file reads its time from this clock, so the date and time printed in a report
// are the same from run to run. The test that compares a warned report with a plain one character
// by character relies on that.
constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

// A 12 m SI sheet-pile wall, 6 m excavation, sand over stiff clay, one tie-back, a line-load
// surcharge: the wall of a new user. Line numbers in the comments.
const std::vector<std::string> siWall = {
    "ANCHORED WALL, SAND OVER STIFF CLAY, ONE TIE-BACK, SURCHARGE",  // 1
    "2 0 1 1 0 2 2 0 1 0 1 0",                                       // 2 control record
    "60 0.2 0.5 1.0E-5 6.0 1.0 12.0 100 0 0",                        // 3 wall record
    "0.0 12.0 1",                                                    // 4 wall section
    "0 0 6 0",                                                       // 5 cross section
    "SHEET PILE, 2500 CM3 PER METRE",                                // 6
    "0.0 0.0 630.0 450.0 0.0 0.0 0.0 11.0",                          // 7
    "0.0 0.0 0.0 5.6E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0",             // 8
    "0 0 0.0 0 0",                                                   // 9
    "SHEET PILE, 2500 CM3 PER METRE",                                // 10
    "0 0",                                                           // 11 generated EI tables
    "0",                                                             // 12 load count
    "0",                                                             // 13 restraint count
    "1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0",                          // 14 tie-back
    "6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0",                           // 15 first earth pressure record
    "10.0 0.0 0.0 0.0 0.0 0.0",                                      // 16 second earth pressure record
    "1",                                                             // 17 surcharge count
    "2 15.0 2000.0 0.0 0.0 1.0",                                     // 18 surcharge
    "2 1 0.0",                                                       // 19 soil count
    "4 5.0",                                                         // 20 soil layer 1: sand
    "18.0 0.0 31.0 0.0 16300.0 0.0",                                 // 21
    "18.0 0.0 31.0 0.0 16300.0 0.0",                                 // 22
    "3 14.0",                                                        // 23 soil layer 2: stiff clay
    "19.5 100.0 0.0 0.005 0.0 0.0",                                  // 24
    "19.5 150.0 0.0 0.005 0.0 0.0",                                  // 25
    "0",                                                             // 26 continuation record
};

// A 25 ft English cantilever sheet pile in sand, 10 ft (120 in) retained.
const std::vector<std::string> englishWall = {
    "CANTILEVER SHEET-PILE WALL IN SAND",                        // 1
    "1 0 1 1 0 2 2 0 1 0 0 0",                                   // 2 control record
    "100 3.0 12.0 1.0E-5 120.0 12.0 300.0 100 0 0",              // 3 wall record, inches
    "0.0 25.0 1",                                                // 4 wall section, feet
    "0 0 6 0",                                                   // 5
    "PZ27 SHEET PILING, PER FOOT OF WALL",                        // 6
    "0.0 0.0 18.0 12.0 0.0 0.0 0.0 0.375",                       // 7
    "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0",        // 8
    "0 0 0.0 0 0",                                               // 9
    "PZ27",                                                      // 10
    "0 0",                                                       // 11
    "0",                                                         // 12
    "0",                                                         // 13
    "120.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0",               // 14 first earth pressure record
    "0.0 0.0 0.0 0.0 0.0 0.0",                                   // 15
    "0",                                                         // 16 surcharge count
    "1 1 0.0",                                                   // 17 soil count
    "4 320.0",                                                   // 18 soil layer, inches
    "0.0671 0.0 32.0 0.0 60.0 0.0",                              // 19
    "0.0671 0.0 32.0 0.0 60.0 0.0",                              // 20
    "0",                                                         // 21
};

// The deck with some of its lines, counted from 1, replaced; a replacement may span several lines.
std::string edited(std::vector<std::string> lines, const std::vector<std::pair<int, std::string>>& replacements) {
    for (const auto& [number, text] : replacements) lines[static_cast<std::size_t>(number - 1)] = text;
    std::string text;
    // Every line, the last one too, ends with a newline, so the file's line N is vector entry N -
    // 1 unless a replacement added lines.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Shorthands for the two base decks; an empty list gives the deck as written.
std::string si(const std::vector<std::pair<int, std::string>>& replacements) { return edited(siWall, replacements); }
std::string english(const std::vector<std::pair<int, std::string>>& replacements) {
    return edited(englishWall, replacements);
}

// What one check leaves behind: the run's outcome, the console text with blank and progress lines
// removed, and the whole report file read back.
struct Checked {
    RunOutcome outcome;
    std::string console;
    std::string report;
};

// Writes the deck as wall.dat in a fresh folder and runs it, so every message begins with
// "wall.dat:". checkOnly defaults to true, which the warning and mistake tests use; the report
// test passes false to get the results as well. The report is read back before check returns,
// while the folder is still in scope.
Checked check(const std::string& deck, bool checkOnly = true) {
    TemporaryDirectory folder;
    folder.write("wall.dat", deck);
    // RunFiles stands in for a hand-off file: a version text and six paths, each relative to the
    // working directory set below.
    RunFiles files;
    files.versionText = "2.0";
    files.inputPath = "wall.dat";
    files.reportPath = "wall.out";
    files.plotPath = "wall.plt";
    files.iterationLogPath = "wall.log";
    files.pyScratchPath = "py.tmp";
    files.pressureScratchPath = "pressure.tmp";
    std::ostringstream console;
    // The environment gets the folder for the relative paths, the fixed clock and the stream that
    // collects the console text.
    RunEnvironment environment;
    environment.workingDirectory = folder.path();
    environment.clock = [] { return fixedTime; };
    environment.console = &console;
    environment.checkOnly = checkOnly;
    Engine engine;
    // Only the outcome comes back from run; the messages are gathered from the console stream
    // below and from the report file.
    const RunOutcome outcome = engine.run(files, environment);
    // The soil subsystem's progress lines say nothing about the input.
    std::string messages;
    // Blank lines and the soil progress line are dropped, and each kept line gets back its
    // newline. An expected console string is therefore just the messages in order, each ending in
    // a newline, and an empty string means no message at all.
    std::istringstream lines(console.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line != " READ SOIL DATA....") messages += line + "\n";
    }
    return {outcome, messages, readFile(folder / "wall.out")};
}

// Both base decks must solve, even in a check-only run, with no message at all. Every case below
// changes only the lines it lists, so whatever it prints comes from that change.
TEST(InputMistakes, TheWallsThemselvesGiveNoWarning) {
    for (const auto* wall : {&siWall, &englishWall}) {
        // The pointers let one loop run over both vectors without copying them; edited with no
        // replacements gives each deck as written.
        const Checked checked = check(edited(*wall, {}));
        EXPECT_EQ(checked.outcome, RunOutcome::solved);
        EXPECT_EQ(checked.console, "");
    }
}

// The warnings of a problem stand in a WARNINGS block of the report, after what was read and
// before the results, and change nothing else: the report is that of the same deck without the
// fault, and a deck without warnings has no block.
TEST(InputMistakes, WarningsStandInTheReportAndChangeNothingElse) {
    const Checked plain = check(si({}), false);
    const Checked warned = check(si({{4, "0.0 12.0 1 STEEL SHEET PILE"}}), false);
    ASSERT_EQ(warned.outcome, RunOutcome::solved);
    const std::string block =
        "\n     WARNINGS\n"
        "     LINE 4: WALL SECTION 1 OF 1 TAKES 3 VALUES; 'STEEL SHEET PILE' AFTER THEM IS NOT READ\n";
    // The block's position is used twice: to place it before the results and to cut it out.
    const std::size_t at = warned.report.find(block);
    ASSERT_NE(at, std::string::npos) << warned.report;
    EXPECT_LT(at, warned.report.find("\n     RESULTS\n")) << "the block stands before the results";
    // Cutting exactly the block out of the warned report must leave the plain report character for
    // character, so the text that was not read changed no value and no result. The plain deck has
    // no warnings, so the word must appear nowhere in its report.
    std::string withoutBlock = warned.report;
    withoutBlock.erase(at, block.size());
    EXPECT_EQ(withoutBlock, plain.report);
    EXPECT_EQ(plain.report.find("WARNINGS"), std::string::npos);
}

// The limits of the warnings: just inside a limit no warning, at or beyond it one.
TEST(InputMistakes, WarningsStartAtTheirLimits) {
    // Each pair of cases brackets one limit. The English wall is 300 in, so a twelfth is 25 in: 25
    // warns and 26 does not. The SI wall record gives 60 increments of 0.2 m, a 12 m wall, so half
    // an increment is 0.1 m: a profile ending at 11.9 m passes and one ending at 11.8 m warns. Ten
    // wall lengths are 120 m, so a water table at 120.0 m passes and one at 120.5 m warns. A
    // tie-back warns from the 6 m excavation level down to the tip.
    const struct {
        const char* name;
        std::string deck;
        bool warned;
    } cases[] = {
        {"excavation a twelfth of the wall (25 of 300 in)", english({{3, "100 3.0 12.0 1.0E-5 25.0 12.0 300.0 100 0 0"}}), true},
        {"excavation just above a twelfth", english({{3, "100 3.0 12.0 1.0E-5 26.0 12.0 300.0 100 0 0"}}), false},
        {"tie-back just above the excavation level", si({{14, "5.8 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}), false},
        {"tie-back at the excavation level", si({{14, "6.0 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}), true},
        {"tie-back at the tip", si({{14, "12.0 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}), true},
        {"profile ending half an increment above the tip", si({{23, "3 11.9"}}), false},
        {"profile ending more than half an increment above the tip", si({{23, "3 11.8"}}), true},
        {"water table ten wall lengths down", si({{15, "6.0 1.0 1.0 120.0 120.0 1.0 0 0.0 0.0"}}), false},
        {"water table beyond ten wall lengths", si({{15, "6.0 1.0 1.0 120.5 120.0 1.0 0 0.0 0.0"}}), true},
        {"surcharge 20 mm from the wall", si({{18, "2 15.0 20.0 0.0 0.0 1.0"}}), false},
        {"surcharge 19 mm from the wall", si({{18, "2 15.0 19.0 0.0 0.0 1.0"}}), true},
        {"the largest accurate increment count", si({{3, "10000 0.0012 0.5 1.0E-5 6.0 1.0 12.0 100 0 0"}}), false},
        {"one increment more", si({{3, "10001 0.0012 0.5 1.0E-5 6.0 1.0 12.0 100 0 0"}}), true},
    };
    // Only whether "warning:" appears is judged, not the wording, and no case may stop the run.
    // The SI surcharge distance, which is in millimetres, warns at 19 mm and not at 20 mm. 10000
    // increments pass and 10001 warn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked checked = check(c.deck);
        // Every one of these values is inside the range the reader accepts, so only a warning may
        // tell the two sides of a limit apart.
        EXPECT_NE(checked.outcome, RunOutcome::stopped) << checked.console;
        EXPECT_EQ(checked.console.find("warning:") != std::string::npos, c.warned) << checked.console;
    }
}

// One deck with one mistake, the outcome it must give, and the exact console text expected when it
// is checked.
struct Mistake {
    const char* name;
    std::string deck;
    RunOutcome outcome;   // stopped for an error, solved for warnings only
    std::string console;  // the whole console text
};

// GoogleTest prints a test parameter through a PrintTo found beside its type. This one prints only
// the case name, so a failing case shows its name rather than the bytes of the struct.
void PrintTo(const Mistake& m, std::ostream* out) { *out << m.name; }

class InputMistake : public ::testing::TestWithParam<Mistake> {};

// The console is compared whole, so the order of the messages and every echoed "line N:" row under
// them are tested, not only the first message.
TEST_P(InputMistake, IsNamedByItsLineAndRecord) {
    const Mistake& m = GetParam();
    const Checked checked = check(m.deck);
    // Solved means warnings at most: the base decks show that even a check-only run reports solved
    // when it finds no error.
    EXPECT_EQ(checked.outcome, m.outcome);
    EXPECT_EQ(checked.console, m.console);
}

const Mistake mistakes[] = {
    {"MissingTieBackValue", si({{14, "1.5 4.2E-4 1.95E8 7.0 15.0 2.0"}}),
     RunOutcome::stopped,
     "wall.dat:22: problem 1, surcharge count record, value 1: expected an integer, found '18.0'\n"
     "    line 22: 18.0 0.0 31.0 0.0 16300.0 0.0\n"
     "wall.dat:14: the reading probably went out of step here: tie-back 1 of 1 takes 7 values (depth, area, modulus, unbondedLength, angle, spacing, prestress), but line 14 holds 6: it took the rest from line 15 and skipped '1.0 1.0 20.0 20.0 1.0 0 0.0 0.0' after them; the records after it were read from the wrong values\n"
     "    line 14: 1.5 4.2E-4 1.95E8 7.0 15.0 2.0\n"
     "    line 15: 6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0\n"},
    {"TieBackValueMovedToTheNextLine", si({{14, "1.5 4.2E-4 1.95E8 7.0 15.0 2.0"}, {15, "150.0 6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0"}}),
     RunOutcome::stopped,
     "wall.dat:22: problem 1, surcharge count record, value 1: expected an integer, found '18.0'\n"
     "    line 22: 18.0 0.0 31.0 0.0 16300.0 0.0\n"
     "wall.dat:14: the reading probably went out of step here: tie-back 1 of 1 takes 7 values (depth, area, modulus, unbondedLength, angle, spacing, prestress), but line 14 holds 6: it took the rest from line 15 and skipped '6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0' after them; the records after it were read from the wrong values\n"
     "    line 14: 1.5 4.2E-4 1.95E8 7.0 15.0 2.0\n"
     "    line 15: 150.0 6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0\n"},
    {"TieBackCountOfTwoWithOneTieBack", si({{2, "2 0 1 1 0 2 2 0 1 0 2 0"}}),
     RunOutcome::stopped,
     "wall.dat:22: problem 1, surcharge count record, value 1: expected an integer, found '18.0'\n"
     "    line 22: 18.0 0.0 31.0 0.0 16300.0 0.0\n"
     "wall.dat:15: the reading probably went out of step here: tie-back 2 of 2 takes 7 values (depth, area, modulus, unbondedLength, angle, spacing, prestress), but line 15 holds 9: '0.0 0.0' after its values was skipped; the records after it were read from the wrong values\n"
     "    line 15: 6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0\n"
     "wall.dat:2: the control record, value 11, announces 2 tie-backs: probably more than follow\n"
     "    line 2: 2 0 1 1 0 2 2 0 1 0 2 0\n"},
    {"SoilProfileEndingAboveTheTip", si({{23, "3 10.0"}}),
     RunOutcome::solved,
     "wall.dat:23: problem 1, warning: the soil profile ends at 10 m (station 50), above the tip of the wall at 12 m (station 60): the wall below it has no soil\n"},
    {"LayerBottomAboveTheLayerBefore", si({{23, "3 4.0"}}),
     RunOutcome::stopped,
     "wall.dat:23: problem 1, soil layer 2 of 2, value 2: expected a bottom depth not above the bottom of soil layer 1 at 5 m, found '4.0'\n"
     "    line 23: 3 4.0\n"},
    {"EnglishExcavationDepthInFeet", english({{3, "100 3.0 12.0 1.0E-5 10.0 12.0 300.0 100 0 0"}}),
     RunOutcome::solved,
     "wall.dat:3: problem 1, warning: the excavation depth of 10 in is less than a twelfth of the wall (25 ft); it is in inches: 10 ft would be 120 in\n"},
    {"TieBackBelowTheTip", si({{14, "13.0 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}),
     RunOutcome::stopped,
     "wall.dat:14: problem 1, tie-back 1 of 1, value 1: expected a depth from -0.6 m to 12 m (stations -3 to 60), found '13.0'\n"
     "    line 14: 13.0 4.2E-4 1.95E8 7.0 15.0 2.0 150.0\n"},
    {"TextAfterTheValues", si({{4, "0.0 12.0 1 STEEL SHEET PILE"}}),
     RunOutcome::solved,
     "wall.dat:4: problem 1, warning: wall section 1 of 1 takes 3 values; 'STEEL SHEET PILE' after them is not read\n"},
    {"TieBackCountOfOneWithTwoTieBacks", si({{14, "1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0\n3.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}),
     RunOutcome::stopped,
     "wall.dat:15: problem 1, first earth pressure record, value 7: expected an integer, found '150.0'\n"
     "    line 15: 3.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0\n"
     "wall.dat:15: the reading probably went out of step here: first earth pressure record takes 9 values (freeHeight, WA, WP, waterTableBackfill, waterTableExcavation, modFactor, waterFlag, backfillSlope, excavationSlope), but line 15 holds 7\n"
     "wall.dat:2: the control record, value 11, announces 1 tie-back: probably fewer than follow\n"
     "    line 2: 2 0 1 1 0 2 2 0 1 0 1 0\n"},
    {"TieBackLeftOutOfTheCount", si({{2, "2 0 1 1 0 2 2 0 1 0 0 0"}}),
     RunOutcome::stopped,
     "wall.dat:14: problem 1, first earth pressure record, value 7: expected an integer, found '150.0'\n"
     "    line 14: 1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0\n"
     "wall.dat:14: the reading probably went out of step here: first earth pressure record takes 9 values (freeHeight, WA, WP, waterTableBackfill, waterTableExcavation, modFactor, waterFlag, backfillSlope, excavationSlope), but line 14 holds 7\n"
     "wall.dat:2: the control record, value 11, announces 0 tie-backs: probably fewer than follow\n"
     "    line 2: 2 0 1 1 0 2 2 0 1 0 0 0\n"
     "wall.dat:13: the restraint count record, value 1, announces 0 restraint records: probably fewer than follow\n"
     "    line 13: 0\n"},
    {"SurchargeCountOfTwoWithOneSurcharge", si({{17, "2"}}),
     RunOutcome::stopped,
     "wall.dat:22: problem 1, soil count record, value 1: expected an integer, found '18.0'\n"
     "    line 22: 18.0 0.0 31.0 0.0 16300.0 0.0\n"
     "wall.dat:19: the reading probably went out of step here: surcharge 2 of 2 takes 6 values (kind, load, horizontalDistance, stripWidth, verticalDistance, factor), but line 19 holds 3: it took the rest from line 21 and skipped '0.0 31.0 0.0 16300.0 0.0' after them; the records after it were read from the wrong values\n"
     "    line 19: 2 1 0.0\n"
     "    line 21: 18.0 0.0 31.0 0.0 16300.0 0.0\n"
     "wall.dat:17: the surcharge count record, value 1, announces 2 surcharges: probably more than follow\n"
     "    line 17: 2\n"},
    {"SurchargeCountOfNoneBeforeASurcharge", si({{17, "0"}}),
     RunOutcome::stopped,
     "wall.dat:18: problem 1, soil count record, value 2: expected an integer, found '15.0'\n"
     "    line 18: 2 15.0 2000.0 0.0 0.0 1.0\n"
     "wall.dat:18: the reading probably went out of step here: soil count record takes 3 values (layerCount, loadingFlag, cycleCount), but line 18 holds 6\n"
     "wall.dat:17: the surcharge count record, value 1, announces 0 surcharges: probably fewer than follow\n"
     "    line 17: 0\n"},
    {"SoilLayerCountOfThreeWithTwoLayers", si({{19, "3 1 0.0"}}),
     RunOutcome::stopped,
     "wall.dat:26: problem 1, soil layer 3 of 3: the file ends early, 1 of 2 values missing\n"
     "    line 26: 0\n"
     "wall.dat:19: the soil count record, value 1, announces 3 soil layers: probably more than follow\n"
     "    line 19: 3 1 0.0\n"},
    {"SoilLayerCountOfOneWithTwoLayers", si({{19, "1 1 0.0"}}),
     RunOutcome::stopped,
     "wall.dat:20: problem 1, soil layer 1 of 1, value 2: expected the soil layers to reach the excavation level of the first earth pressure record at 6 m, found '5.0'\n"
     "    line 20: 4 5.0\n"},
    {"EnglishSoilLayerDepthInFeet", english({{18, "4 25.0"}}),
     RunOutcome::stopped,
     "wall.dat:18: problem 1, soil layer 1 of 1, value 2: expected the soil layers to reach the excavation level of the first earth pressure record at 120 in (10 ft) (layer depths are in inches, not feet), found '25.0'\n"
     "    line 18: 4 25.0\n"},
    {"LoadCountWithoutItsLoads", si({{12, "1"}}),
     RunOutcome::stopped,
     "wall.dat:14: problem 1, load record 1 of 1 (begun on line 13), value 2: expected an integer, found '1.5'\n"
     "    line 13: 0\n"
     "    line 14: 1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0\n"
     "wall.dat:13: the reading probably went out of step here: load record 1 of 1 takes 6 values (contd, from, to, q, t, p), but line 13 holds 1: it took the rest from line 14\n"},
    {"TieBackAtTheExcavationLevel", si({{14, "6.0 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}),
     RunOutcome::solved,
     "wall.dat:14: problem 1, warning: tie-back 1 at 6 m (station 30) lies at or below the excavation level at 6 m (station 30)\n"},
    {"TieBackDepthInInchesInEnglish", edited(englishWall, {{2, "1 0 1 1 0 2 2 0 1 0 1 0"}, {13, "0\n60.0 0.868 28.5E6 25.0 15.0 8.0 20000.0"}}),
     RunOutcome::stopped,
     "wall.dat:14: problem 1, tie-back 1 of 1, value 1: expected a depth from -0.75 ft to 25 ft (stations -3 to 100), found '60.0'\n"
     "    line 14: 60.0 0.868 28.5E6 25.0 15.0 8.0 20000.0\n"},
    {"SiUnitFlagOnAnEnglishDeck", english({{2, "2 0 1 1 0 2 2 0 1 0 0 0"}}),
     RunOutcome::solved,
     "wall.dat:4: problem 1, warning: wall section 1 has an EI of 0.005342 kN-m2 (cross section 1), orders of magnitude away from any wall (10 to 1e+08 kN-m2)\n"
     "wall.dat:19: problem 1, warning: soil layer 1 has a unit weight of 0.0671 kN/m3 at its top, orders of magnitude away from any soil (3 to 40 kN/m3)\n"},
    {"EnglishUnitFlagOnAnSiDeck", si({{2, "1 0 1 1 0 2 2 0 1 0 1 0"}}),
     RunOutcome::stopped,
     "wall.dat:4: problem 1, wall section 1 of 1, value 2: expected a depth from -0.05 ft to 1.05 ft (stations -3 to 63), found '12.0'\n"
     "    line 4: 0.0 12.0 1\n"},
    {"WallSectionBelowTheTip", si({{4, "0.0 13.0 1"}}),
     RunOutcome::stopped,
     "wall.dat:4: problem 1, wall section 1 of 1, value 2: expected a depth from -0.6 m to 12.6 m (stations -3 to 63), found '13.0'\n"
     "    line 4: 0.0 13.0 1\n"},
    {"WallSectionNamesAMissingCrossSection", si({{4, "0.0 12.0 2"}}),
     RunOutcome::stopped,
     "wall.dat:4: problem 1, wall section 1 of 1, value 3: expected a cross section from 1 to 1, found '2'\n"
     "    line 4: 0.0 12.0 2\n"},
    {"CrossSectionNameLineLeftOut", si({{6, "0.0 0.0 630.0 450.0 0.0 0.0 0.0 11.0"}, {7, "0.0 0.0 0.0 5.6E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0"}, {8, "0 0 0.0 0 0"}, {9, "SHEET PILE, 2500 CM3 PER METRE"}, {10, "0 0"}, {11, "0"}, {12, "0"}, {13, "1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}, {14, "6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0"}, {15, "10.0 0.0 0.0 0.0 0.0 0.0"}, {16, "1"}, {17, "2 15.0 2000.0 0.0 0.0 1.0"}, {18, "2 1 0.0"}, {19, "4 5.0"}, {20, "18.0 0.0 31.0 0.0 16300.0 0.0"}, {21, "18.0 0.0 31.0 0.0 16300.0 0.0"}, {22, "3 14.0"}, {23, "19.5 100.0 0.0 0.005 0.0 0.0"}, {24, "19.5 150.0 0.0 0.005 0.0 0.0"}, {25, "0"}, {26, ""}}),
     RunOutcome::stopped,
     "wall.dat:9: problem 1, cross section 1 of 1, top properties record (begun on line 8), value 6: expected a real number, found 'SHEET'\n"
     "    line 8: 0 0 0.0 0 0\n"
     "    line 9: SHEET PILE, 2500 CM3 PER METRE\n"
     "wall.dat:7: the reading probably went out of step here: cross section 1 of 1, top dimensions record takes 8 values (equivalentDiameter, internalDiameter, externalWidth, externalDepth, internalWidth, internalDepth, flangeThickness, webThickness), but line 7 holds 12: '2.1E8 0.0 0.0 0' after its values was skipped; the records after it were read from the wrong values\n"
     "    line 7: 0.0 0.0 0.0 5.6E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0\n"},
    {"MomentOfInertiaInMetresToTheFourth", si({{8, "0.0 0.0 0.0 5.6E-4 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0"}}),
     RunOutcome::solved,
     "wall.dat:4: problem 1, warning: wall section 1 has an EI of 1.176e-07 kN-m2 (cross section 1), orders of magnitude away from any wall (10 to 1e+08 kN-m2)\n"},
    {"UnitWeightInNewtons", si({{21, "18000.0 0.0 31.0 0.0 16300.0 0.0"}}),
     RunOutcome::solved,
     "wall.dat:21: problem 1, warning: soil layer 1 has a unit weight of 1.8e+04 kN/m3 at its top, orders of magnitude away from any soil (3 to 40 kN/m3)\n"},
    {"EnglishUnitWeightInPoundsPerCubicFoot", english({{19, "116.0 0.0 32.0 0.0 60.0 0.0"}}),
     RunOutcome::solved,
     "wall.dat:19: problem 1, warning: soil layer 1 has a unit weight of 116 lb/in3 at its top, orders of magnitude away from any soil (0.01 to 0.15 lb/in3)\n"},
    {"ClayStrengthInPascals", si({{24, "19.5 100000.0 0.0 0.005 0.0 0.0"}}),
     RunOutcome::solved,
     "wall.dat:24: problem 1, warning: soil layer 2 has a strength of 1e+05 kPa at its top, orders of magnitude away from any soil (0.1 to 5000 kPa)\n"},
    {"SurchargeDistanceInMetres", si({{18, "2 15.0 2.0 0.0 0.0 1.0"}}),
     RunOutcome::solved,
     "wall.dat:18: problem 1, warning: surcharge 1 has a horizontal distance of 2 mm; surcharge lengths are in millimetres: 2 m would be 2000 mm\n"},
    {"WaterTableInMillimetres", si({{15, "6.0 1.0 1.0 20000.0 20000.0 1.0 0 0.0 0.0"}}),
     RunOutcome::solved,
     "wall.dat:15: problem 1, warning: the water table on the backfill side at 2e+04 m (station 100000) lies below the tip of the wall at 12 m (station 60), more than ten times as deep as the wall: is its unit right?\n"
     "wall.dat:15: problem 1, warning: the water table on the excavation side at 2e+04 m (station 100000) lies below the tip of the wall at 12 m (station 60), more than ten times as deep as the wall: is its unit right?\n"},
    {"EnglishExcavationLevelInFeet", english({{14, "10.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0"}}),
     RunOutcome::solved,
     "wall.dat:14: problem 1, warning: the excavation level of 10 in below the backfill is less than a twelfth of the wall (25 ft); it is in inches: 10 ft would be 120 in\n"},
    {"IncrementsTooSmallForTheSolver", si({{3, "12000 0.001 0.5 1.0E-5 6.0 1.0 12.0 100 0 0"}}),
     RunOutcome::solved,
     "wall.dat:3: problem 1, warning: the wall is divided into 12000 increments, more than the 10000 for which the solution stays accurate\n"},
    {"DecimalComma", si({{14, "1,5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0"}}),
     RunOutcome::solved,
     "wall.dat:14: problem 1, warning: tie-back 1 of 1 takes 7 values; '150.0' after them is not read\n"},
    {"LetterOForZero", si({{21, "18.0 0.0 31.O 0.0 16300.0 0.0"}}),
     RunOutcome::stopped,
     "wall.dat:21: problem 1, top record of soil layer 1 of 2, value 3: expected a real number, found '31.O'\n"
     "    line 21: 18.0 0.0 31.O 0.0 16300.0 0.0\n"},
    {"ContinuationRecordLeftOut", si({{26, ""}}),
     RunOutcome::stopped,
     "wall.dat:26: problem 1, continuation record: the file ends before this record\n"},
    {"StageCountWithoutTheStages", si({{2, "2 0 1 1 0 2 2 0 3 0 1 0"}, {26, "1"}}),
     RunOutcome::stopped,
     "wall.dat:26: problem 1, title record: the file ends before this record\n"
     "    line 26: 1\n"},
};

// Each case becomes a test named Deck/InputMistake.IsNamedByItsLineAndRecord/ followed by its
// name. GoogleTest allows only letters, digits and underscores there and needs unique names, and
// the CamelCase names in the table keep to both.
INSTANTIATE_TEST_SUITE_P(Deck, InputMistake, ::testing::ValuesIn(mistakes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kestro
