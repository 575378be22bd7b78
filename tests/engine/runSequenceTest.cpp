// The run over the problems of an input data file: stages, long-term problems, stops, bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

// The clock value written into every report header, fixed so reports can be compared exactly.
constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

// Runs one input data file through a fresh engine and keeps what the run wrote.
class RunSequence : public ::testing::Test {
protected:
    // Writes the input as walls.dat in the fixture's folder and runs the file-based engine with
    // every output path inside that folder. It then rereads the report and the log, so each call
    // replaces both strings. The console stream keeps piling up across calls.
    RunOutcome run(const std::string& input) {
        folder.write("walls.dat", input);
        RunFiles files{"2.0", (folder / "walls.dat").string(), (folder / "walls.out").string(),
                       (folder / "walls.plt").string(), (folder / "walls.log").string(),
                       (folder / "py.tmp").string(), (folder / "pressure.tmp").string()};
        // The environment carries the folder, the fixed clock and the stream that gets console
        // messages.
        RunEnvironment environment{folder.path(), [] { return fixedTime; }, &console};
        const RunOutcome outcome = engine.run(files, environment);
        report = readFile(folder / "walls.out");
        log = readFile(folder / "walls.log");
        return outcome;
    }

    // Counts occurrences with overlaps, because the search resumes one past the last hit: "aa" is
    // found twice in "aaa".
    static int count(const std::string& text, const std::string& piece) {
        int found = 0;
        for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++found;
        return found;
    }

    TemporaryDirectory folder;
    std::ostringstream console;
    // One engine serves every run in a test, which the test of a second run on the same engine
    // relies on.
    Engine engine;
    std::string report;
    std::string log;
};

// A problem without wall sections: title, control record, wall record, then its continuation code.
std::string problem(const std::string& title, int stageCount, int continuationCode,
                    int specifiedPointCount = 0) {
    // Builds four lines: title, control record, wall record, continuation code. The control
    // record's first value is the unit flag, its third the wall-section count and its ninth the
    // stage count, as the bad-input messages below name them. problem("W", 1, 0) gives "W", "1 0 0
    // 0 0 0 0 0 1 0 0 0", the fixed wall record and "0".
    return title + "\n1 " + std::to_string(specifiedPointCount) + " 0 0 0 0 0 0 " +
           std::to_string(stageCount) + " 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0\n" +
           std::to_string(continuationCode) + "\n";
}

// The closing text that both the report and the log end with.
const std::string endOfAnalysis = "\n\n     END OF ANALYSIS                             \n";

// One problem gives one header and its title twice: when it opens and again before its results. It
// has one iteration line. The log opens with the padded title and holds it once. The console stays
// empty.
TEST_F(RunSequence, SingleProblemHasOneHeaderItsTitleAndEndOfAnalysis) {
    EXPECT_EQ(run(problem("FREE STANDING WALL", 1, 0)), RunOutcome::solved);
    EXPECT_EQ(count(report, "Time and Date of Analysis"), 1);
    // The problem line opens the problem and stands again before its results.
    EXPECT_EQ(count(report, "\n      FREE STANDING WALL" + std::string(52, ' ') + "\n"), 2);
    EXPECT_EQ(count(report, "NUMBER OF ITERATIONS :"), 1);
    EXPECT_TRUE(report.ends_with(endOfAnalysis));
    EXPECT_TRUE(log.starts_with("\n      FREE STANDING WALL" + std::string(52, ' ') + "\n"));
    EXPECT_EQ(count(log, "FREE STANDING WALL"), 1);
    EXPECT_TRUE(log.ends_with(endOfAnalysis));
    EXPECT_EQ(console.str(), "");
}

// Three stages with codes 1, 2 and 3 each get a header. Every stage line pairs its own number with
// the first problem's title, so the later titles never appear. Each stage line appears twice in
// the report and once in the log.
TEST_F(RunSequence, StagesPrintTheirNumberWithTheFirstTitle) {
    EXPECT_EQ(run(problem("EXCAVATION TO 10 FT", 3, 1) + problem("EXCAVATION TO 15 FT", 3, 2) +
                  problem("EXCAVATION TO 20 FT", 3, 3)),
              RunOutcome::solved);
    EXPECT_EQ(count(report, "Time and Date of Analysis"), 3);
    for (const char* number : {" 1", " 2", " 3"}) {
        const std::string line = std::string("\n      Stage No :") + number + "  EXCAVATION TO 10 FT" +
                                 std::string(51, ' ') + "\n";
        EXPECT_EQ(count(report, line), 2) << line;
        EXPECT_EQ(count(log, line), 1) << line;
    }
    EXPECT_EQ(count(report, "15 FT"), 0);
    // From the second problem on, two empty lines separate a problem from the header of the next.
    EXPECT_EQ(count(report, "\n\n\n     ======"), 2);
}

// Code 0 in stage 2 ends the run although three stages were declared. neverRead would fail as a
// control record, so the solved outcome shows it was never read.
TEST_F(RunSequence, ContinuationCodeZeroEndsAStagedRunEarly) {
    const std::string neverRead = "STAGE 3\nthis is not a control record\n";
    EXPECT_EQ(run(problem("STAGE 1", 3, 1) + problem("STAGE 2", 3, 0) + neverRead),
              RunOutcome::solved);
    EXPECT_EQ(count(log, "Stage No :"), 2);
    EXPECT_EQ(count(report, "NUMBER OF ITERATIONS :"), 2);
    EXPECT_TRUE(report.ends_with(endOfAnalysis));
}

// After code 9, the long-term problem's results carry the first problem's title after "Long Term
// :", and its own title never appears.
TEST_F(RunSequence, CodeNineIsFollowedByTheLongTermProblem) {
    EXPECT_EQ(run(problem("SHORT TERM", 1, 9) + problem("LONG TERM CASE", 1, 0)), RunOutcome::solved);
    EXPECT_EQ(count(report, "\n      Long Term :  SHORT TERM" + std::string(60, ' ') + "\n"), 2);
    EXPECT_EQ(count(log, "Long Term :  SHORT TERM"), 1);
    EXPECT_EQ(count(report, "LONG TERM CASE"), 0);
}

// Stage 2 asks for 21 specified points against a limit of 20. Stage 1 completes with two stage
// lines and one iteration line. Stage 2 shows its stage line once before the storage message. The
// malformed third problem is never read.
TEST_F(RunSequence, StopInsideTheSecondProblemKeepsTheFirstAndNeverReadsTheThird) {
    const std::string thirdIsGarbage = "STAGE 3\n1 2 3 oops\n";
    EXPECT_EQ(run(problem("STAGE 1", 3, 1) + problem("STAGE 2", 3, 2, 21) + thirdIsGarbage),
              RunOutcome::stopped);
    EXPECT_EQ(count(report, "Stage No : 1"), 2);
    EXPECT_EQ(count(report, "Stage No : 2"), 1);
    EXPECT_EQ(count(report, "Stage No : 3"), 0);
    EXPECT_EQ(count(report, "NUMBER OF ITERATIONS :"), 1);
    EXPECT_TRUE(report.ends_with("\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n" + endOfAnalysis));
    EXPECT_TRUE(log.ends_with(endOfAnalysis));
    EXPECT_EQ(console.str(), "walls.dat: problem 2: too much data for available storage: 21 specified deflection "
                             "points, at most 20\n");
}

// The eighth wall value is -1. The report ends right after the echoed increment length of 6.000,
// with no stop line, and only the console explains why.
TEST_F(RunSequence, NegativeIterationLimitEndsTheRunWithOneConsoleLineAndNoReportLine) {
    EXPECT_EQ(run("WALL\n1 0 0 0 0 0 0 0 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 -1 0 0\n0\n"),
              RunOutcome::stopped);
    EXPECT_EQ(console.str(), "walls.dat: problem 1: the wall record's maximum number of iterations is -1: "
                             "a negative value ends the run\n");
    EXPECT_TRUE(report.ends_with("      INCREMENT LENGTH                                   =      6.000 IN\n" +
                                 endOfAnalysis));
}

// A report left from before is truncated: the new one starts with the header rule, not the old
// text.
TEST_F(RunSequence, ExistingReportIsReplacedNotAppended) {
    folder.write("walls.out", "left from an earlier run\n");
    run(problem("WALL", 1, 0));
    EXPECT_TRUE(report.starts_with("     ====="));
}

// The first run ends after three stages. A single problem run next on the same engine must still
// solve and show its own title twice.
TEST_F(RunSequence, ProblemRecordsSurviveIntoTheNextRunOfTheSameEngine) {
    run(problem("FIRST RUN", 3, 1) + problem("SECOND", 3, 3) + problem("THIRD", 3, 3));
    // A second run counts its problems from 1 again.
    EXPECT_EQ(run(problem("ANOTHER RUN", 1, 0)), RunOutcome::solved);
    EXPECT_EQ(count(report, "\n      ANOTHER RUN "), 2);
}

// Bad input: one message on the console, the same facts in the report, then the run ends.
struct BadInputCase {
    const char* name;
    std::string input;
    std::string message;  // the console message: its first line and the line it quotes
};

// Every case starts with a two-stage first problem that solves. So each report holds two "Stage No
// : 1" lines before its one input-error line, and both outputs still close normally.
TEST_F(RunSequence, BadInputEndsTheRunWithOneMessageAndKeepsEarlierProblems) {
    const std::string first = problem("STAGE 1", 2, 1);  // lines 1 to 4
    const BadInputCase cases[] = {
        {"text for a number", first + "STAGE 2\n1 0 0 0 0 0 0 0 2 0 0 O\n",
         "walls.dat:6: problem 2, control record, value 12: expected an integer, found 'O'\n"
         "    line 6: 1 0 0 0 0 0 0 0 2 0 0 O"},
        {"real for an integer", first + "STAGE 2\n1 0 0 0 0 0 0 0 2 0 0 0\n60.5 6.0 10 1 1 1 1 1 0 0\n",
         "walls.dat:7: problem 2, wall record, value 1: expected an integer, found '60.5'\n"
         "    line 7: 60.5 6.0 10 1 1 1 1 1 0 0"},
        {"file ends inside a record", first + "STAGE 2\n1 0 0 0 0 0 0 0 2 0 0 0\n60 6.0 10.0\n",
         "walls.dat:7: problem 2, wall record: the file ends early, 7 of 10 values missing\n"
         "    line 7: 60 6.0 10.0"},
        {"title missing after a continuation code", first,
         "walls.dat:4: problem 1, title record: the file ends before this record\n"
         "    line 4: 1"},
        {"count beyond its capacity", first + "STAGE 2\n1 0 21 0 0 0 0 0 2 0 0 0\n",
         "walls.dat:6: problem 2, control record, value 3: expected at most 20 wall sections, found '21'\n"
         "    line 6: 1 0 21 0 0 0 0 0 2 0 0 0"},
        {"unknown unit flag", first + "STAGE 2\n3 0 0 0 0 0 0 0 2 0 0 0\n",
         "walls.dat:6: problem 2, control record, value 1: expected a unit flag of 1 (English) or 2 (SI), found '3'\n"
         "    line 6: 3 0 0 0 0 0 0 0 2 0 0 0"},
        {"no increments", first + "STAGE 2\n1 0 0 0 0 0 0 0 2 0 0 0\n0 6.0 10 1 1 1 1 1 0 0\n",
         "walls.dat:7: problem 2, wall record, value 1: expected a number of increments from 1 to 100000, found '0'\n"
         "    line 7: 0 6.0 10 1 1 1 1 1 0 0"},
        {"zero increment length", first + "STAGE 2\n1 0 0 0 0 0 0 0 2 0 0 0\n60 0.0 10 1 1 1 1 1 0 0\n",
         "walls.dat:7: problem 2, wall record, value 2: expected a positive increment length, found '0.0'\n"
         "    line 7: 60 0.0 10 1 1 1 1 1 0 0"},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case because the fixture's console keeps what earlier runs wrote; the
        // report and log are reread by run itself.
        console.str({});
        EXPECT_EQ(run(c.input), RunOutcome::stopped);
        EXPECT_EQ(console.str(), c.message + "\n");
        EXPECT_EQ(count(report, "Stage No : 1"), 2);
        EXPECT_EQ(count(report, "     INPUT ERROR -- walls.dat LINE "), 1);
        EXPECT_TRUE(report.ends_with(endOfAnalysis));
        EXPECT_TRUE(log.ends_with(endOfAnalysis));
    }
}

// A missing input stops the run with a console line and a report holding only the stop line and
// the closing text. Checking the path afterwards shows the absent input was not created.
TEST_F(RunSequence, MissingInputFileEndsTheRunWithItsName) {
    RunFiles files{"2.0", (folder / "absent.dat").string(), (folder / "walls.out").string(),
                   (folder / "walls.plt").string(), (folder / "walls.log").string(), "", ""};
    RunEnvironment environment{folder.path(), [] { return fixedTime; }, &console};
    EXPECT_EQ(engine.run(files, environment), RunOutcome::stopped);
    EXPECT_EQ(console.str(), files.inputPath + ": the input data file does not exist\n");
    EXPECT_EQ(readFile(folder / "walls.out"),
              "\n\n     ERROR STOP -- INPUT DATA FILE NOT FOUND: " + files.inputPath + "\n" + endOfAnalysis);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.dat"));
}

// A cantilever sheet pile in sand with generated p-y curves: one p-y layer, five curves.
const std::string sandWall = R"(CANTILEVER SHEET PILE IN SAND
1 0 1 1 0 2 2 0 1 0 0 0
100 3.0 12.0 1.0E-5 120.0 12.0 300.0 100 0 0
0.0 25.0 1
0 0 6 0
PZ27
0.0 0.0 18.0 12.0 0.0 0.0 0.0 0.375
0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0
0 0 0.0 0 0
PZ27
0 0
0
0
120.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0
0.0 0.0 0.0 0.0 0.0 0.0
0
1 1 0.0
4 320.0
0.0671 0.0 32.0 0.0 60.0 0.0
0.0671 0.0 32.0 0.0 60.0 0.0
0
)";

// A py.tmp already present is overwritten. The new one holds a count line " 5", then five blocks
// of 1 + 34 lines: 176 newlines in all.
TEST_F(RunSequence, GeneratedCurvesRewriteTheScratchPyFile) {
    folder.write("py.tmp", "old content\n");
    EXPECT_EQ(run(sandWall), RunOutcome::solved);
    const std::string scratch = readFile(folder / "py.tmp");
    EXPECT_TRUE(scratch.starts_with(" 5\n")) << scratch.substr(0, 40);
    EXPECT_EQ(count(scratch, "\n"), 1 + 5 * (1 + 34));
    // Generating the soil data writes one progress line to the console, and nothing else is
    // written there.
    EXPECT_EQ(console.str(), " READ SOIL DATA....\n");
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// Runs the same code-9 input alone, then in two threads at once, each with its own engine and
// folder. Equal reports show the concurrent runs do not disturb each other. The relative file
// names are resolved inside each environment's folder, where the report is read back.
TEST(Engines, TwoEnginesRunSideBySideInOneProcess) {
    // Each run is in a folder of its own with the same input, so all reports must be equal.
    const std::string input = problem("SHORT TERM", 1, 9) + problem("LONG TERM", 1, 0);
    auto runOne = [&](std::string& report) {
        testing::TemporaryDirectory folder;
        folder.write("walls.dat", input);
        Engine engine;
        std::ostringstream console;
        RunFiles files{"2.0", "walls.dat", "walls.out", "walls.plt", "walls.log", "", ""};
        engine.run(files, RunEnvironment{folder.path(), [] { return fixedTime; }, &console});
        report = testing::readFile(folder / "walls.out");
    };
    std::string alone;
    runOne(alone);
    std::string a;
    std::string b;
    std::thread first([&] { runOne(a); });
    std::thread second([&] { runOne(b); });
    first.join();
    second.join();
    // Checks that the baseline really holds the long-term problem, so the comparisons cover both
    // problems.
    EXPECT_NE(alone.find("Long Term :  SHORT TERM"), std::string::npos);
    EXPECT_EQ(a, alone);
    EXPECT_EQ(b, alone);
}

}  // namespace
}  // namespace kestro
