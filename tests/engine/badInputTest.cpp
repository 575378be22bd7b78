// Bad input through a whole run: one message on the console, its stop line in the report, the run
// ended through "END OF ANALYSIS", and the problem before it kept whole.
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

// Every report header takes its time from this clock, so a run through files and a run in memory,
// or two runs on one engine, can be compared byte for byte.
constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

// The bundled sheet-pile wall on six user p-y curves, SI, 40 increments of 0.25 m: a solved problem.
const std::vector<std::string> wallOnUserCurves = [] {
    std::vector<std::string> lines = {
        "FREE-STANDING SHEET-PILE WALL",
        "2 0 1 1 0 0 0 6 1 0 0 0",
        "40 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
        "0.0 10.0 1",
        "0 0 6 0",
        "SHEET PILE, 1800 CM3 PER METRE",
        "0.0 0.0 630.0 380.0 0.0 0.0 0.0 9.5",
        "0.0 0.0 0.0 3.4E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0",
        "0 0 0.0 0 0",
        "SHEET PILE, 1800 CM3 PER METRE",
        "0 0",
        "2",
        "2 0 0 0.0 0.0 0.0",
        "1 0 20 7.5 0.0 0.0",
        "0",
        "20 7 1.0 1.0",
        "-0.5 10.0",
        "-0.05 10.0",
        "-0.01 5.0",
        "0.0 0.0",
        "0.01 -5.0",
        "0.05 -10.0",
        "0.5 -10.0",
        "24 7 1.0 1.0",
        "-0.5 70.0",
        "-0.05 70.0",
        "-0.01 35.0",
        "0.0 0.0",
        "0.01 -35.0",
        "0.05 -70.0",
        "0.5 -70.0",
        "28 7 1.0 1.0",
        "-0.5 130.0",
        "-0.05 130.0",
        "-0.01 65.0",
        "0.0 0.0",
        "0.01 -65.0",
        "0.05 -130.0",
        "0.5 -130.0",
        "32 7 1.0 1.0",
        "-0.5 190.0",
        "-0.05 190.0",
        "-0.01 95.0",
        "0.0 0.0",
        "0.01 -95.0",
        "0.05 -190.0",
        "0.5 -190.0",
        "36 7 1.0 1.0",
        "-0.5 250.0",
        "-0.05 250.0",
        "-0.01 125.0",
        "0.0 0.0",
        "0.01 -125.0",
        "0.05 -250.0",
        "0.5 -250.0",
        "40 7 1.0 1.0",
        "-0.5 310.0",
        "-0.05 310.0",
        "-0.01 155.0",
        "0.0 0.0",
        "0.01 -155.0",
        "0.05 -310.0",
        "0.5 -310.0",
    };
    return lines;
}();

// The lines of a problem joined, ending with its continuation record.
std::string joined(const std::vector<std::string>& lines, const std::string& continuation) {
    // Each line gets its own line end, but the continuation record is appended exactly as given:
    // "0\n" ends the run after this problem and "9\n" announces another.
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + continuation;
}

// The wall with some of its lines, counted from 1, replaced; a replacement may span several lines.
std::string edited(const std::vector<std::pair<int, std::string>>& replacements) {
    std::vector<std::string> lines = wallOnUserCurves;
    for (const auto& [number, text] : replacements) lines[static_cast<std::size_t>(number - 1)] = text;
    return joined(lines, "0\n");
}

// Replaces a single line and ends the problem with "0\n", so the edited problem is also the last
// one.
std::string withLine(int number, const std::string& text) { return edited({{number, text}}); }

// The wall with `text` in place of everything from line `number` on: the file ends there.
std::string endingAt(int number, const std::string& text) {
    std::vector<std::string> lines(wallOnUserCurves.begin(), wallOnUserCurves.begin() + (number - 1));
    return joined(lines, text);
}

struct BadInput {
    // Also the test's name, so it must be a valid gtest identifier.
    const char* name;
    std::string problem;          // the second problem of the run; the first is the solved wall
    std::string consoleMessage;   // the whole console stream
    std::string reportLines;      // the stop line of the report and the lines that follow it
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

// The tail of every finished report and log: the report of a stopped run must end with it too, and
// the solved run's report minus this tail is the part the stop must keep.
const std::string endOfAnalysis = "\n\n     END OF ANALYSIS                             \n";

// One engine object and the files of its runs in a private folder.
class EngineRuns {
public:
    // The input always goes to walls.dat in the same folder, so each run overwrites the previous
    // input and outputs; the three outputs are read back after every run.
    RunOutcome run(const std::string& input) {
        folder.write("walls.dat", input);
        // The version text and file names must match the in-memory run's options below, since both
        // appear in the report and the two reports are compared byte for byte.
        RunFiles files{"2.0", "walls.dat", "walls.out", "walls.plt", "walls.log", "py.tmp", "pressure.tmp"};
        RunEnvironment environment{folder.path(), [] { return fixedTime; }, &console};
        const RunOutcome outcome = engine.run(files, environment);
        // These members hold only the latest run's files, read after the engine returns.
        report = readFile(folder / "walls.out");
        plot = readFile(folder / "walls.plt");
        log = readFile(folder / "walls.log");
        return outcome;
    }

    TemporaryDirectory folder;
    // Shared by every run of this object and never cleared by run(), so console text piles up from
    // run to run; a test that compares it after several runs either resets it or needs the earlier
    // runs to write nothing.
    std::ostringstream console;
    // One engine serves every run, so each test also checks that a run leaves nothing behind for
    // the next.
    Engine engine;
    std::string report;
    std::string plot;
    std::string log;
};

// The test bodies call run() and read report, log and console straight from the inherited
// EngineRuns.
class BadInputRun : public ::testing::TestWithParam<BadInput>, protected EngineRuns {};

TEST_P(BadInputRun, StopsWithItsMessageAndKeepsTheProblemBefore) {
    const BadInput& c = GetParam();
    // The first problem alone, followed by the end of the run, is the reference for what the
    // stop must keep.
    ASSERT_EQ(run(joined(wallOnUserCurves, "0\n")), RunOutcome::solved);
    const std::string solvedAlone = report;
    // Cutting the END OF ANALYSIS tail leaves the solved problem's part of the report, which must
    // stay as the opening of the stopped run's report.
    const std::string kept = solvedAlone.substr(0, solvedAlone.size() - endOfAnalysis.size());

    // The "9" after the wall announces c.problem as problem 2; a bad problem 2 must end the run as
    // stopped, not as solved.
    EXPECT_EQ(run(joined(wallOnUserCurves, "9\n") + c.problem), RunOutcome::stopped);
    // The whole console, after both runs, is only the message plus one newline, so the solved run
    // before it must have written nothing there.
    EXPECT_EQ(console.str(), c.consoleMessage + "\n");
    EXPECT_TRUE(report.starts_with(kept)) << "the first problem's report is not kept whole";
    // After the kept part come a blank line, the stop lines, and the closing tail; on failure the
    // message shows the report from where the kept part ends.
    EXPECT_TRUE(report.ends_with("\n\n" + c.reportLines + "\n" + endOfAnalysis)) << report.substr(kept.size());
    // The log must be closed the same way even though the problem stopped while being read.
    EXPECT_TRUE(log.ends_with(endOfAnalysis));
}

TEST_P(BadInputRun, InMemoryRunGivesTheBytesOfTheFileRun) {
    // The same file goes through the file run and then through the in-memory run on the same
    // engine, right after it.
    const std::string input = joined(wallOnUserCurves, "9\n") + GetParam().problem;
    const RunOutcome outcome = run(input);
    // The options repeat the file run's names, version text and clock, and keep all three outputs,
    // so every byte of the report header and of each file can match.
    const RunResult result = engine.run(input, RunOptions{.inputName = "walls.dat",
                                                          .reportName = "walls.out",
                                                          .plotName = "walls.plt",
                                                          .versionText = "2.0",
                                                          .clock = [] { return fixedTime; },
                                                          .keepReport = true,
                                                          .keepPlotFile = true,
                                                          .keepIterationLog = true});
    // Outcome, console, report, plot file and log must all match what the file run wrote.
    EXPECT_EQ(result.outcome, outcome);
    EXPECT_EQ(result.console, console.str());
    EXPECT_EQ(result.report, report);
    EXPECT_EQ(result.plotFile, plot);
    EXPECT_EQ(result.iterationLog, log);
}

// The first problem takes lines 1 to 64 (its continuation record 9 announces the next), so the
// bad problem's title is line 65, its control record line 66 and its wall record line 67.
const BadInput badInputs[] = {
    {"EndsInTheTitle", "",
     "walls.dat:64: problem 1, title record: the file ends before this record\n"
     "    line 64: 9",
     "     INPUT ERROR -- walls.dat LINE 64, PROBLEM 1, TITLE RECORD: THE FILE ENDS BEFORE THIS RECORD\n"
     "     LINE 64: 9"},
    {"EndsInTheControlRecord", "WALL\n2 0 1 1 0",
     "walls.dat:66: problem 2, control record: the file ends early, 7 of 12 values missing\n"
     "    line 66: 2 0 1 1 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD: THE FILE ENDS EARLY, 7 OF 12 VALUES MISSING\n"
     "     LINE 66: 2 0 1 1 0"},
    {"EndsInTheWallRecord", endingAt(3, "40 0.25 0.5\n"),
     "walls.dat:67: problem 2, wall record: the file ends early, 7 of 10 values missing\n"
     "    line 67: 40 0.25 0.5",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD: THE FILE ENDS EARLY, 7 OF 10 VALUES MISSING\n"
     "     LINE 67: 40 0.25 0.5"},
    {"EndsInAWallSection", endingAt(4, "0.0 10.0"),
     "walls.dat:68: problem 2, wall section 1 of 1: the file ends early, 1 of 3 values missing\n"
     "    line 68: 0.0 10.0",
     "     INPUT ERROR -- walls.dat LINE 68, PROBLEM 2, WALL SECTION 1 OF 1: THE FILE ENDS EARLY, 1 OF 3 VALUES MISSING\n"
     "     LINE 68: 0.0 10.0"},
    {"EndsInACrossSection", endingAt(7, "0.0 0.0 630.0"),
     "walls.dat:71: problem 2, cross section 1 of 1, top dimensions record: the file ends early, 5 of 8 values missing\n"
     "    line 71: 0.0 0.0 630.0",
     "     INPUT ERROR -- walls.dat LINE 71, PROBLEM 2, CROSS SECTION 1 OF 1, TOP DIMENSIONS RECORD: THE FILE ENDS EARLY, 5 OF 8 VALUES MISSING\n"
     "     LINE 71: 0.0 0.0 630.0"},
    {"EndsInTheStiffnessTable", endingAt(13, "2 0 0"),
     "walls.dat:77: problem 2, load record 1 of 2: the file ends early, 3 of 6 values missing\n"
     "    line 77: 2 0 0",
     "     INPUT ERROR -- walls.dat LINE 77, PROBLEM 2, LOAD RECORD 1 OF 2: THE FILE ENDS EARLY, 3 OF 6 VALUES MISSING\n"
     "     LINE 77: 2 0 0"},
    {"EndsInAUserCurve", endingAt(18, "0.0"),
     "walls.dat:82: problem 2, user p-y curve 1 of 6, point 2 of 7: the file ends early, 1 of 2 values missing\n"
     "    line 82: 0.0",
     "     INPUT ERROR -- walls.dat LINE 82, PROBLEM 2, USER P-Y CURVE 1 OF 6, POINT 2 OF 7: THE FILE ENDS EARLY, 1 OF 2 VALUES MISSING\n"
     "     LINE 82: 0.0"},
    {"EndsBeforeTheContinuationRecord", endingAt(64, ""),
     "walls.dat:127: problem 2, continuation record: the file ends before this record\n"
     "    line 127: 0.5 -310.0",
     "     INPUT ERROR -- walls.dat LINE 127, PROBLEM 2, CONTINUATION RECORD: THE FILE ENDS BEFORE THIS RECORD\n"
     "     LINE 127: 0.5 -310.0"},
    {"WrongKindOfValue", withLine(3, "40 0.25 0.5 1.0E-5 5.0 1.O 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 6: expected a real number, found '1.O'\n"
     "    line 67: 40 0.25 0.5 1.0E-5 5.0 1.O 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 6: EXPECTED A REAL NUMBER, FOUND '1.O'\n"
     "     LINE 67: 40 0.25 0.5 1.0E-5 5.0 1.O 10.0 100 0 0"},
    {"IntegerWithAPoint", withLine(2, "2 0 1 1 0 0 0 6.5 1 0 0 0"),
     "walls.dat:66: problem 2, control record, value 8: expected an integer, found '6.5'\n"
     "    line 66: 2 0 1 1 0 0 0 6.5 1 0 0 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 8: EXPECTED AN INTEGER, FOUND '6.5'\n"
     "     LINE 66: 2 0 1 1 0 0 0 6.5 1 0 0 0"},
    {"Overflow", withLine(3, "40 0.25 1E999 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 3: expected a real number from -1.797E+308 to 1.797E+308, found '1E999'\n"
     "    line 67: 40 0.25 1E999 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 3: EXPECTED A REAL NUMBER FROM -1.797E+308 TO 1.797E+308, FOUND '1E999'\n"
     "     LINE 67: 40 0.25 1E999 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"NotANumber", withLine(18, "NaN 0.0"),
     "walls.dat:82: problem 2, user p-y curve 1 of 6, point 2 of 7, value 1: expected a real number, found 'NaN'\n"
     "    line 82: NaN 0.0",
     "     INPUT ERROR -- walls.dat LINE 82, PROBLEM 2, USER P-Y CURVE 1 OF 6, POINT 2 OF 7, VALUE 1: EXPECTED A REAL NUMBER, FOUND 'NaN'\n"
     "     LINE 82: NaN 0.0"},
    {"Infinity", withLine(7, "0.0 0.0 630.0 inf 0.0 0.0 0.0 9.5"),
     "walls.dat:71: problem 2, cross section 1 of 1, top dimensions record, value 4: expected a real number, found 'inf'\n"
     "    line 71: 0.0 0.0 630.0 inf 0.0 0.0 0.0 9.5",
     "     INPUT ERROR -- walls.dat LINE 71, PROBLEM 2, CROSS SECTION 1 OF 1, TOP DIMENSIONS RECORD, VALUE 4: EXPECTED A REAL NUMBER, FOUND 'inf'\n"
     "     LINE 71: 0.0 0.0 630.0 inf 0.0 0.0 0.0 9.5"},
    {"NegativeCrossSectionCount", withLine(2, "2 0 1 -1 0 0 0 6 1 0 0 0"),
     "walls.dat:66: problem 2, control record, value 4: expected a number of cross sections from 0 to 20, found '-1'\n"
     "    line 66: 2 0 1 -1 0 0 0 6 1 0 0 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 4: EXPECTED A NUMBER OF CROSS SECTIONS FROM 0 TO 20, FOUND '-1'\n"
     "     LINE 66: 2 0 1 -1 0 0 0 6 1 0 0 0"},
    {"NegativePyFactorCount", withLine(2, "2 0 1 1 -1 0 0 6 1 0 0 0"),
     "walls.dat:66: problem 2, control record, value 5: expected a number of p-y modification factor rows from 0 to 51, found '-1'\n"
     "    line 66: 2 0 1 1 -1 0 0 6 1 0 0 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 5: EXPECTED A NUMBER OF P-Y MODIFICATION FACTOR ROWS FROM 0 TO 51, FOUND '-1'\n"
     "     LINE 66: 2 0 1 1 -1 0 0 6 1 0 0 0"},
    {"NegativeUserEISetCount", withLine(2, "2 0 1 1 0 0 0 6 1 -1 0 0"),
     "walls.dat:66: problem 2, control record, value 10: expected a number of user flexural-stiffness sets from 0 to 20, found '-1'\n"
     "    line 66: 2 0 1 1 0 0 0 6 1 -1 0 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 10: EXPECTED A NUMBER OF USER FLEXURAL-STIFFNESS SETS FROM 0 TO 20, FOUND '-1'\n"
     "     LINE 66: 2 0 1 1 0 0 0 6 1 -1 0 0"},
    {"NegativeTieBackCount", withLine(2, "2 0 1 1 0 0 0 6 1 0 -1 0"),
     "walls.dat:66: problem 2, control record, value 11: expected a number of tie-backs from 0 to 20, found '-1'\n"
     "    line 66: 2 0 1 1 0 0 0 6 1 0 -1 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 11: EXPECTED A NUMBER OF TIE-BACKS FROM 0 TO 20, FOUND '-1'\n"
     "     LINE 66: 2 0 1 1 0 0 0 6 1 0 -1 0"},
    {"TooManyWallSections", withLine(2, "2 0 21 1 0 0 0 6 1 0 0 0"),
     "walls.dat:66: problem 2, control record, value 3: expected at most 20 wall sections, found '21'\n"
     "    line 66: 2 0 21 1 0 0 0 6 1 0 0 0",
     "     INPUT ERROR -- walls.dat LINE 66, PROBLEM 2, CONTROL RECORD, VALUE 3: EXPECTED AT MOST 20 WALL SECTIONS, FOUND '21'\n"
     "     LINE 66: 2 0 21 1 0 0 0 6 1 0 0 0"},
    {"TooManyCurvePoints", withLine(16, "20 35 1.0 1.0"),
     "walls.dat:80: problem 2, user p-y curve 1 of 6, value 2: expected a point count from 2 to 34, found '35'\n"
     "    line 80: 20 35 1.0 1.0",
     "     INPUT ERROR -- walls.dat LINE 80, PROBLEM 2, USER P-Y CURVE 1 OF 6, VALUE 2: EXPECTED A POINT COUNT FROM 2 TO 34, FOUND '35'\n"
     "     LINE 80: 20 35 1.0 1.0"},
    {"HugeLoadRecordCount", withLine(12, "2000000000"),
     "walls.dat:81: problem 2, load record 3 of 2000000000 (begun on line 79), value 1: expected a continuation code of 1 or 2, found '0'\n"
     "    line 79: 0\n"
     "    line 81: -0.5 10.0\n"
     "walls.dat:79: the reading probably went out of step here: load record 3 of 2000000000 takes 6 values (contd, from, to, q, t, p), but line 79 holds 1: it took the rest from line 81 and skipped '10.0' after them\n"
     "walls.dat:76: the load count record, value 1, announces 2000000000 load records: probably more than follow\n"
     "    line 76: 2000000000",
     "     INPUT ERROR -- walls.dat LINE 81, PROBLEM 2, LOAD RECORD 3 OF 2000000000 (BEGUN ON LINE 79), VALUE 1: EXPECTED A CONTINUATION CODE OF 1 OR 2, FOUND '0'\n"
     "     LINE 79: 0\n"
     "     LINE 81: -0.5 10.0\n"
     "     NOTE -- LINE 79: THE READING PROBABLY WENT OUT OF STEP HERE: LOAD RECORD 3 OF 2000000000 TAKES 6 VALUES (CONTD, FROM, TO, Q, T, P), BUT LINE 79 HOLDS 1: IT TOOK THE REST FROM LINE 81 AND SKIPPED '10.0' AFTER THEM\n"
     "     NOTE -- LINE 76: THE LOAD COUNT RECORD, VALUE 1, ANNOUNCES 2000000000 LOAD RECORDS: PROBABLY MORE THAN FOLLOW\n"
     "     LINE 76: 2000000000"},
    {"StiffnessRowBelowTheTable", withLine(13, "2 -4 0 0.0 0.0 0.0"),
     "walls.dat:77: problem 2, load record 1 of 2, value 2: expected a station from -3 to 43, found '-4'\n"
     "    line 77: 2 -4 0 0.0 0.0 0.0",
     "     INPUT ERROR -- walls.dat LINE 77, PROBLEM 2, LOAD RECORD 1 OF 2, VALUE 2: EXPECTED A STATION FROM -3 TO 43, FOUND '-4'\n"
     "     LINE 77: 2 -4 0 0.0 0.0 0.0"},
    {"StiffnessRowBeyondTheTable", withLine(14, "1 0 44 7.5 0.0 0.0"),
     "walls.dat:78: problem 2, load record 2 of 2, value 3: expected a station from -3 to 43, found '44'\n"
     "    line 78: 1 0 44 7.5 0.0 0.0",
     "     INPUT ERROR -- walls.dat LINE 78, PROBLEM 2, LOAD RECORD 2 OF 2, VALUE 3: EXPECTED A STATION FROM -3 TO 43, FOUND '44'\n"
     "     LINE 78: 1 0 44 7.5 0.0 0.0"},
    {"CurveBelowTheTable", withLine(16, "-4 7 1.0 1.0"),
     "walls.dat:80: problem 2, user p-y curve 1 of 6, value 1: expected a station of -3 or more, found '-4'\n"
     "    line 80: -4 7 1.0 1.0",
     "     INPUT ERROR -- walls.dat LINE 80, PROBLEM 2, USER P-Y CURVE 1 OF 6, VALUE 1: EXPECTED A STATION OF -3 OR MORE, FOUND '-4'\n"
     "     LINE 80: -4 7 1.0 1.0"},
    {"ZeroIncrementLength", withLine(3, "40 0.0 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 2: expected a positive increment length, found '0.0'\n"
     "    line 67: 40 0.0 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 2: EXPECTED A POSITIVE INCREMENT LENGTH, FOUND '0.0'\n"
     "     LINE 67: 40 0.0 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"NegativeIncrementLength", withLine(3, "40 -0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 2: expected a positive increment length, found '-0.25'\n"
     "    line 67: 40 -0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 2: EXPECTED A POSITIVE INCREMENT LENGTH, FOUND '-0.25'\n"
     "     LINE 67: 40 -0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"IncrementLengthBeyondTheSolversRange", withLine(3, "40 4.4E108 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 2: expected an increment length from 1.0E-60 to 1.0E+60, found '4.4e+108'\n"
     "    line 67: 40 4.4E108 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 2: EXPECTED AN INCREMENT LENGTH FROM 1.0E-60 TO 1.0E+60, FOUND '4.4e+108'\n"
     "     LINE 67: 40 4.4E108 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"ZeroIncrementCount", withLine(3, "0 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 1: expected a number of increments from 1 to 100000, found '0'\n"
     "    line 67: 0 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 1: EXPECTED A NUMBER OF INCREMENTS FROM 1 TO 100000, FOUND '0'\n"
     "     LINE 67: 0 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"NegativeIncrementCount", withLine(3, "-40 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"),
     "walls.dat:67: problem 2, wall record, value 1: expected a number of increments from 1 to 100000, found '-40'\n"
     "    line 67: -40 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 1: EXPECTED A NUMBER OF INCREMENTS FROM 1 TO 100000, FOUND '-40'\n"
     "     LINE 67: -40 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0"},
    {"ZeroWallWidthWithATieBack",
     edited({{2, "2 0 1 1 0 0 0 6 1 0 1 0"},
             {3, "40 0.25 0.5 1.0E-5 5.0 0.0 10.0 100 0 0"},
             {15, "0\n6.0 0.001 2.0E8 3.0 15.0 2.0 0.0"}}),
     "walls.dat:67: problem 2, wall record, value 6: expected a positive width of wall for the analysis, found '0.0'\n"
     "    line 67: 40 0.25 0.5 1.0E-5 5.0 0.0 10.0 100 0 0",
     "     INPUT ERROR -- walls.dat LINE 67, PROBLEM 2, WALL RECORD, VALUE 6: EXPECTED A POSITIVE WIDTH OF WALL FOR THE ANALYSIS, FOUND '0.0'\n"
     "     LINE 67: 40 0.25 0.5 1.0E-5 5.0 0.0 10.0 100 0 0"},
    {"WallSectionNamesAMissingCrossSection", withLine(4, "0.0 10.0 2"),
     "walls.dat:68: problem 2, wall section 1 of 1, value 3: expected a cross section from 1 to 1, found '2'\n"
     "    line 68: 0.0 10.0 2",
     "     INPUT ERROR -- walls.dat LINE 68, PROBLEM 2, WALL SECTION 1 OF 1, VALUE 3: EXPECTED A CROSS SECTION FROM 1 TO 1, FOUND '2'\n"
     "     LINE 68: 0.0 10.0 2"},
    {"TieBackWithZeroSpacing",
     edited({{2, "2 0 1 1 0 0 0 6 1 0 1 0"}, {15, "0\n6.0 0.001 2.0E8 3.0 15.0 0.0 0.0"}}),
     "walls.dat:80: problem 2, tie-back 1 of 1, value 6: expected a non-zero anchor spacing, found '0.0'\n"
     "    line 80: 6.0 0.001 2.0E8 3.0 15.0 0.0 0.0",
     "     INPUT ERROR -- walls.dat LINE 80, PROBLEM 2, TIE-BACK 1 OF 1, VALUE 6: EXPECTED A NON-ZERO ANCHOR SPACING, FOUND '0.0'\n"
     "     LINE 80: 6.0 0.001 2.0E8 3.0 15.0 0.0 0.0"},
    {"UserEISetThatDoesNotExist",
     edited({{5, "0 0 0 1"},
             {7, "0.5 0.0 0.0 3.4E-4 0.0 0.0 0.0 0.0 2.1E8"},
             {8, "10 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nSTEEL\n0 0 0 0 0 0 0 0 0 0 0\n"
                 "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 0 3 0 0 0 0 0 0 0"}}),
     "walls.dat:79: problem 2, cross section 1 of 1, EI index record, value 4: expected a user EI set, but the control record announces none, found '3'\n"
     "    line 79: 0 0 0 3 0 0 0 0 0 0 0",
     "     INPUT ERROR -- walls.dat LINE 79, PROBLEM 2, CROSS SECTION 1 OF 1, EI INDEX RECORD, VALUE 4: EXPECTED A USER EI SET, BUT THE CONTROL RECORD ANNOUNCES NONE, FOUND '3'\n"
     "     LINE 79: 0 0 0 3 0 0 0 0 0 0 0"},
};

INSTANTIATE_TEST_SUITE_P(Classes, BadInputRun, ::testing::ValuesIn(badInputs),
                         [](const auto& test) { return std::string(test.param.name); });

// A negative number of specified points is the input's own way to end the run: no message.
// The deck's negative count still ends the run, with no report line, as it always has; the
// console says why.
TEST(BadInput, NegativeSpecifiedPointCountEndsTheRunWithOneConsoleLine) {
    EngineRuns runs;
    // Value 2 of the control record is the number of specified deflection points; -1 ends the run
    // there instead of reporting an input error.
    EXPECT_EQ(runs.run(joined(wallOnUserCurves, "9\n") + withLine(2, "2 -1 1 1 0 0 0 6 1 0 0 0")),
              RunOutcome::stopped);
    EXPECT_EQ(runs.console.str(), "walls.dat: problem 2: the control record's number of specified deflection points "
                                  "is -1: a negative value ends the run\n");
    EXPECT_TRUE(runs.report.ends_with("DEFLECTION CLOSURE TOLERANCE                       =  1.000E-05  M\n"
                                 "      MAXIMUM NUMBER OF ITERATIONS                       =        100\n" +
                                 endOfAnalysis));
}

// The in-memory run gives its warnings, its bad input and its stops as values, in order.
TEST(BadInput, MessagesComeAsValuesInTheOrderTheyArose) {
    Engine engine;
    const RunResult negativeCurves =
        engine.run(joined(wallOnUserCurves, "9\n") + withLine(2, "2 0 1 1 0 0 0 -6 1 0 0 0\nWALL\n2 0 1"),
                   RunOptions{.inputName = "walls.dat", .clock = [] { return fixedTime; }});
    // The console text goes into the failure message, to show what the run said if the count is
    // off.
    ASSERT_EQ(negativeCurves.messages.size(), 2u) << negativeCurves.console;
    const RunMessage& warning = negativeCurves.messages[0];
    EXPECT_EQ(warning.kind, RunMessage::Kind::warning);
    EXPECT_EQ(warning.problemNumber, 2);
    EXPECT_EQ(warning.line, 66);
    EXPECT_EQ(warning.text, "a negative number of user p-y curves (-6) means none");
    // The input error comes after the warning because it arose later, on the next record.
    const RunMessage& fault = negativeCurves.messages[1];
    EXPECT_EQ(fault.kind, RunMessage::Kind::inputError);
    EXPECT_EQ(fault.problemNumber, 2);
    EXPECT_EQ(fault.record, "wall record");
    EXPECT_NE(fault.text.find("walls.dat:"), std::string::npos);

    const RunResult negativePoints =
        engine.run(joined(wallOnUserCurves, "9\n") + withLine(2, "2 -1 1 1 0 0 0 6 1 0 0 0"),
                   RunOptions{.inputName = "walls.dat"});
    ASSERT_EQ(negativePoints.messages.size(), 1u);
    // A negative count of points is a stop, not an input error, and it gives the one message of
    // this run.
    EXPECT_EQ(negativePoints.messages[0].kind, RunMessage::Kind::stop);
    EXPECT_EQ(negativePoints.messages[0].text,
              "the control record's number of specified deflection points is -1: a negative value ends the run");
}

// A friction angle beyond 90 degrees under a backfill slope near the vertical has no active
// coefficient: the run stops at the layer instead of carrying NaN into the pressures.
TEST(BadInput, ActiveCoefficientWithoutARealValueStopsAtItsLayer) {
    std::vector<std::string> lines(wallOnUserCurves.begin(), wallOnUserCurves.begin() + 15);
    // Value 8 of the control record becomes 0, so no user curves follow; the appended lines take
    // their place.
    lines[1] = "2 0 1 1 0 2 2 0 1 0 0 0";
    // These lines hold the layer that the message quotes, with friction angle 95.0 under a
    // backfill slope of 89.99.
    for (const char* line : {"5.0 1.0 1.0 20.0 20.0 1.0 0 89.99 89.99", "0 0 0 0 0 0", "0", "1 1 0", "4 20.0",
                             "18.0 0.0 95.0 0.0 30 0", "18.0 0.0 95.0 0.0 30 0"}) {
        lines.emplace_back(line);
    }
    EngineRuns runs;
    // The wall is solved first as problem 1; the soil problem is problem 2 and must stop there.
    EXPECT_EQ(runs.run(joined(wallOnUserCurves, "9\n") + joined(lines, "0\n")), RunOutcome::stopped);
    EXPECT_EQ(runs.console.str(),
              "walls.dat: problem 2, soil layer 1: the active earth pressure coefficient is not a finite number "
              "(friction angle 95.0, backfill slope 89.99)\n");
    // The stop line follows the layer table's heading, which ends with COEFFICIENT, and comes just
    // before END OF ANALYSIS.
    EXPECT_TRUE(runs.report.ends_with(
        "COEFFICIENT  \n\n\n     ERROR STOP -- ACTIVE EARTH PRESSURE COEFFICIENT OF LAYER 1 IS NOT A FINITE NUMBER "
        "(FRICTION ANGLE 95.0, BACKFILL SLOPE 89.99)\n" + endOfAnalysis));
    // A NaN must not reach any pressure printed before the stop.
    EXPECT_EQ(runs.report.find("NaN"), std::string::npos);
}

// One engine object used over and over, good and bad files alternating, gives each file the
// files that a fresh object gives it; under the sanitizer build LeakSanitizer checks that
// nothing leaks between the runs.
TEST(BadInput, RepeatedRunsOnOneEngineEqualSingleRuns) {
    EngineRuns runs;
    const std::string good = joined(wallOnUserCurves, "0\n");
    const std::string bad = joined(wallOnUserCurves, "9\n") + withLine(16, "20 35 1.0 1.0");
    const std::string badFirst = withLine(3, "40 0.25 1E999 1.0E-5 5.0 1.0 10.0 100 0 0");
    struct Single {
        RunOutcome outcome;
        std::string report;
        std::string plot;
        std::string log;
        std::string console;
    };
    std::vector<Single> singles;
    // Each file runs once on its own fresh engine and folder, as the reference for the repeated
    // runs.
    for (const std::string* input : {&good, &bad, &badFirst}) {
        EngineRuns fresh;
        const RunOutcome outcome = fresh.run(*input);
        singles.push_back({outcome, fresh.report, readFile(fresh.folder / "walls.plt"), fresh.log,
                           fresh.console.str()});
    }
    // Pins the tail of badFirst's plot file, so a plot file that ended with an earlier run's
    // results would show here.
    EXPECT_TRUE(singles[2].plot.ends_with(" 0 0 2\n")) << singles[2].plot;
    for (int round = 1; round <= 20; ++round) {
        // round % 3 cycles through bad, badFirst, good, so each file follows a different one each
        // time; e.g. round 3 runs good right after badFirst.
        const auto which = static_cast<std::size_t>(round % 3);
        const std::string& input = which == 0 ? good : which == 1 ? bad : badFirst;
        SCOPED_TRACE("round " + std::to_string(round));
        // The shared console is emptied before each round, so it holds only this round's text for
        // comparison with a single run.
        runs.console.str("");
        EXPECT_EQ(runs.run(input), singles[which].outcome);
        EXPECT_EQ(runs.report, singles[which].report);
        // A file stopped in its first problem ends its plot file with a failed block of its own,
        // never with the results of the engine's previous run.
        EXPECT_EQ(readFile(runs.folder / "walls.plt"), singles[which].plot);
        // The log is read back after every run too, so a log kept from a previous run would differ
        // from the single run's.
        EXPECT_EQ(runs.log, singles[which].log);
        EXPECT_EQ(runs.console.str(), singles[which].console);
    }
}

}  // namespace
}  // namespace kestro
