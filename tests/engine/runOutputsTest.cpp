// An in-memory run that writes its texts into the caller's streams as it goes, as the file-based
// run does with its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "kestro/engine.h"
#include "support/stringScratchFile.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// A fixed clock makes the time and date in every report header the same from run to run, so texts
// from separate runs can be compared byte for byte.
const LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

// Returns the text of a sample input from the examples directory the build names; the engine is
// given this text, not a path.
std::string example(const char* name) { return testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / name); }

// Takes `capacity` characters, then fails every write, as a full disk does.
class FullAfter : public std::streambuf {
public:
    // capacity is the number of characters accepted before every later write fails.
    explicit FullAfter(std::size_t capacity) : capacity_(capacity) {}

protected:
    // No put area is ever set, so each character comes here. Returning eof makes the owning
    // ostream go bad: with a capacity of 100, characters 1 to 100 succeed and the 101st fails.
    // not_eof turns an eof argument into a success value.
    int_type overflow(int_type c) override {
        if (written_ >= capacity_) return traits_type::eof();
        ++written_;
        return traits_type::not_eof(c);
    }

private:
    std::size_t capacity_;
    std::size_t written_ = 0;
};

// One engine runs the same input twice: once keeping its texts in the result, once writing them
// into streams. The streamed texts must equal the kept ones, and the streamed result's own text
// fields stay empty even though keepReport is set.
TEST(RunOutputs, StreamsReceiveWhatTheKeptTextsHold) {
    const std::string input = example("threeStageExcavation.dat");
    Engine engine;
    const RunResult kept = engine.run(input, {.inputName = "stages.dat",
                                              .clock = [] { return fixedTime; },
                                              .keepReport = true,
                                              .keepPlotFile = true,
                                              .keepIterationLog = true});
    // The outputs take their streams in the order report, plot file, iteration log, console, p-y
    // scratch, pressure scratch.
    std::ostringstream report, plot, log, console;
    testing::StringScratchFile pyCurves("py.tmp");
    testing::StringScratchFile pressure("pressure.tmp");
    const RunResult streamed = engine.run(
        input, {.inputName = "stages.dat",
                .clock = [] { return fixedTime; },
                .keepReport = true,  // the streams take the place of the kept texts
                .outputs = {&report, &plot, &log, &console, &pyCurves, &pressure}});
    // Where the texts go changes neither the outcome nor the number of problems.
    EXPECT_EQ(streamed.outcome, kept.outcome);
    EXPECT_EQ(streamed.problems.size(), kept.problems.size());
    EXPECT_EQ(report.str(), kept.report);
    EXPECT_EQ(plot.str(), kept.plotFile);
    EXPECT_EQ(log.str(), kept.iterationLog);
    EXPECT_EQ(console.str(), kept.console);
    EXPECT_EQ(streamed.report, "");
    EXPECT_EQ(streamed.console, "");
    // The scratch files hold the last problem's profile and curves: a count record, then the rows.
    EXPECT_TRUE(pressure.text().starts_with(" 241\n")) << pressure.text().substr(0, 40);
    EXPECT_TRUE(pyCurves.text().starts_with(" 5\n")) << pyCurves.text().substr(0, 40);
}

// In each pass one of the three outputs takes more than 100 characters during the first stage, so
// its write fails there. The run must end as writeFailed with only that stage in its result.
TEST(RunOutputs, AStreamGoneBadEndsTheRunAfterTheProblemInHand) {
    const std::string input = example("threeStageExcavation.dat");
    Engine engine;
    // A baseline run without streams shows this input solves in three problems, so a shorter
    // result can only come from the failed write.
    const RunResult whole = engine.run(input, {.clock = [] { return fixedTime; }});
    ASSERT_EQ(whole.outcome, RunOutcome::solved);
    ASSERT_EQ(whole.problems.size(), 3u);
    // failing picks which output gets the broken stream; the other two stay string streams.
    for (const int failing : {0, 1, 2}) {
        SCOPED_TRACE(failing);
        // A new buffer in each pass restarts the 100-character allowance.
        FullAfter full(100);
        std::ostream broken(&full);
        std::ostringstream report, plot, log;
        // Only three outputs are given; the members after them keep their defaults.
        RunOptions options{.clock = [] { return fixedTime; }, .outputs = {&report, &plot, &log}};
        if (failing == 0) options.outputs.report = &broken;
        if (failing == 1) options.outputs.plotFile = &broken;
        if (failing == 2) options.outputs.iterationLog = &broken;
        const RunResult result = engine.run(input, options);
        EXPECT_EQ(result.outcome, RunOutcome::writeFailed);
        EXPECT_EQ(result.problems.size(), 1u);  // the first stage, in which the write failed
    }
}

// The names an in-memory run shows are names only: no file of them is read, created or changed,
// whatever the run comes to.
TEST(RunOutputs, AnInMemoryRunOpensNoFileOfTheNamesItShows) {
    // The folder is listed at the end, so any file the run created would show up there.
    testing::TemporaryDirectory folder;
    // The file has known content, so a read that changed it or a rewrite would be detected.
    const fs::path input = folder.write("walls.dat", "an input file that must not be read\n");
    const RunOptions named{.inputName = input.string(),
                           .reportName = (folder / "walls.out").string(),
                           .plotName = (folder / "walls.plt").string(),
                           .clock = [] { return fixedTime; },
                           .keepReport = true};
    Engine engine;
    // Both paths are checked. A solve shows the report name, and inputNotFound stops the run with
    // the input name on its error line. Neither path may touch the files.
    for (const bool inputNotFound : {false, true}) {
        SCOPED_TRACE(inputNotFound);
        RunOptions options = named;
        options.inputNotFound = inputNotFound;
        // The engine gets the text of another example, so the content of walls.dat never reaches
        // it.
        const RunResult result = engine.run(example("softClayCyclic.dat"), options);
        EXPECT_EQ(result.outcome, inputNotFound ? RunOutcome::stopped : RunOutcome::solved);
        // The solved report shows only the file-name part of reportName, while the stop line shows
        // the whole input name.
        const std::string shown = inputNotFound ? "     ERROR STOP -- INPUT DATA FILE NOT FOUND: " + input.string() + "\n"
                                                : "     Name of output file         : walls.out\n";
        EXPECT_NE(result.report.find(shown), std::string::npos) << result.report;
    }
    // Only walls.dat may remain; no report or plot file may appear beside it.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"walls.dat"});
    EXPECT_EQ(testing::readFile(input), "an input file that must not be read\n");
}

}  // namespace
}  // namespace kestro
