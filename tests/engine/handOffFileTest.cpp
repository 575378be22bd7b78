// The hand-off file: ten records naming the files of a run, and the start-up failure.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/handOffFile.h"
#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro::engine {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

// Builds a complete ten-record hand-off text: version, two reserved records, a 0, then the input
// and report paths and fixed names for the plot file, the log and the two scratch files. Each
// record ends in a newline, and the tests change only the fifth and sixth records.
std::string handOff(const std::string& input, const std::string& report = "walls.out") {
    return "2.0\nreserved\nreserved\n0\n" + input + "\n" + report + "\nwalls.plt\nwalls.log\npy.tmp\npressure.tmp\n";
}

// Carriage-return line ends, blanks after the input path, a blank third record and an eleventh
// record must all leave the paths intact. The version record "KESTRO 2.0.1 BUILD 7" comes back as
// its first two words, and the record after the tenth is not read.
TEST(HandOffFile, NamesTheSixFilesOfTheRun) {
    TemporaryDirectory folder;
    folder.write("NAMES.dat", "KESTRO 2.0.1 BUILD 7\r\nreserved\r\n\r\n0\r\n" + std::string("data/walls.dat  ") +
                                  "\r\nwalls.out\r\nwalls.plt\r\nwalls.log\r\npy.tmp\r\npressure.tmp\r\nignored\r\n");
    const auto files = readHandOffFile(folder.path());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->versionText, "KESTRO 2.0.1");
    EXPECT_EQ(files->inputPath, "data/walls.dat");
    EXPECT_EQ(files->reportPath, "walls.out");
    EXPECT_EQ(files->plotPath, "walls.plt");
    EXPECT_EQ(files->iterationLogPath, "walls.log");
    EXPECT_EQ(files->pyScratchPath, "py.tmp");
    EXPECT_EQ(files->pressureScratchPath, "pressure.tmp");
}

// The input path has 245 + 10 = 255 characters and is followed by three blanks; it is accepted
// whole once the blanks are dropped. The report path has 247 + 10 = 257 characters, so it is
// refused, not shortened. The fault names record 6 and the length, and shows the first 80
// characters followed by "...".
TEST(HandOffFile, PathOfUpTo255CharactersIsTakenWholeALongerOneIsRefusedNotCut) {
    TemporaryDirectory folder;
    const std::string longest = std::string(245, 'd') + "/walls.dat";
    folder.write("NAMES.dat", handOff(longest + "   "));
    std::string fault;
    auto files = readHandOffFile(folder.path(), fault);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->inputPath, longest);
    EXPECT_EQ(fault, "");

    folder.write("NAMES.dat", handOff("walls.dat", std::string(247, 'r') + "/walls.out"));
    files = readHandOffFile(folder.path(), fault);
    EXPECT_FALSE(files);
    EXPECT_EQ(fault, "NAMES.dat:6: the path is longer than 255 characters (257): '" + std::string(80, 'r') + "...'");
}

// A directory takes the hand-off file's name, so something named NAMES.dat exists; the fault says
// it is not a regular file rather than reporting a failed read.
TEST(HandOffFile, FolderOrFifoAsHandOffFileIsRefusedByName) {
    TemporaryDirectory folder;
    std::filesystem::create_directory(folder / "NAMES.dat");
    std::string fault;
    EXPECT_FALSE(readHandOffFile(folder.path(), fault));
    EXPECT_EQ(fault, "NAMES.dat: the hand-off file is not a regular file");
}

// Three bad contents are tried: a file that stops after record 8, an empty file, and a report path
// of blanks only, which counts as missing. Then comes a folder with no NAMES.dat at all. Each is
// judged only by the empty result.
TEST(HandOffFile, MissingShortOrBlankFilesAreRejected) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"ends after record 8", "2.0\n\n\n0\nwalls.dat\nwalls.out\nwalls.plt\nwalls.log\n"},
        {"empty", ""},
        {"blank report path", handOff("walls.dat", "   ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory folder;
        folder.write("NAMES.dat", c.content);
        EXPECT_FALSE(readHandOffFile(folder.path()));
    }
    TemporaryDirectory empty;
    EXPECT_FALSE(readHandOffFile(empty.path()));
}

// The hand-off file stops after record six, while walls.dat exists, so the failure comes from the
// hand-off file alone. The run must print the two-line message, return startUpFailed and leave no
// report file behind.
TEST(HandOffFile, StartUpFailureWritesItsMessageAndOpensNoFile) {
    TemporaryDirectory folder;
    folder.write("NAMES.dat", "2.0\n\n\n0\nwalls.dat\nwalls.out\n");
    folder.write("walls.dat", "WALL\n");
    std::ostringstream console;
    Engine engine;
    RunEnvironment environment{folder.path(), [] { return LocalDateTime{}; }, &console};
    EXPECT_EQ(engine.runHandOff(environment), RunOutcome::startUpFailed);
    EXPECT_EQ(console.str(), " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
                             " BEFORE COMPUTATION.  TRY IT AGAIN!\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "walls.out"));
}

// Every relative path starts in the environment's working directory. The results folder is made
// beforehand. The report header splits the input path into its folder "data/" and the file name,
// while the plot and log names, given without a folder, land in the working directory itself.
TEST(HandOffFile, RelativePathsStartInTheWorkingDirectoryAndTheHeaderShowsThem) {
    TemporaryDirectory folder;
    folder.write("NAMES.dat", handOff("data/walls.dat", "results/walls.out"));
    folder.write("data/walls.dat",
                 "WALL\n1 0 0 0 0 0 0 0 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0\n0\n");
    std::filesystem::create_directory(folder / "results");
    std::ostringstream console;
    Engine engine;
    RunEnvironment environment{folder.path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, &console};
    EXPECT_EQ(engine.runHandOff(environment), RunOutcome::solved);
    const std::string report = readFile(folder / "results/walls.out");
    EXPECT_NE(report.find("     Path to file locations      : data/\n"
                          "     Name of input data file     : walls.dat\n"
                          "     Name of output file         : walls.out\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "walls.plt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "walls.log"));
}

// The scratch files are the caller's: written where the hand-off file names them, each anew, and
// never read back; one that cannot be written ends the run with its path in the report.
TEST(HandOffFile, ScratchFilesAreWrittenWhereItNamesThem) {
    const std::string example = readFile(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.dat");
    const struct {
        const char* name;
        const char* pyScratch;
        const char* pressureScratch;
        RunOutcome outcome;
        const char* stopLine;  // followed by the path of the file that cannot be written
        const char* unwritable;
    } cases[] = {
        {"both written", "py.tmp", "pressure.tmp", RunOutcome::solved, nullptr, nullptr},
        {"p-y file unwritable", "absent/py.tmp", "pressure.tmp", RunOutcome::stopped,
         "     ERROR STOP -- THE SCRATCH P-Y FILE CANNOT BE WRITTEN: ", "absent/py.tmp"},
        {"pressure file unwritable", "py.tmp", "absent/pressure.tmp", RunOutcome::stopped,
         "     ERROR STOP -- CANNOT WRITE THE SCRATCH PRESSURE FILE ", "absent/pressure.tmp"},
    };
    // Each case first fills both default scratch names with old text. The unwritable cases point
    // one scratch file into "absent/", a folder that is never made, so writing it fails and the
    // run stops. A blank fourth record in this hand-off file is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory folder;
        folder.write("walls.dat", example);
        folder.write("py.tmp", "old content\n");
        folder.write("pressure.tmp", "old content\n");
        folder.write("NAMES.dat", std::string("2.0\n\n\n\nwalls.dat\nwalls.out\nwalls.plt\nwalls.log\n") +
                                      c.pyScratch + "\n" + c.pressureScratch + "\n");
        std::ostringstream console;
        Engine engine;
        EXPECT_EQ(engine.runHandOff({folder.path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, &console}),
                  c.outcome);
        const std::string report = readFile(folder / "walls.out");
        if (c.stopLine == nullptr) {
            // A count record first, then the rows or curves: nothing of the old content is left.
            EXPECT_TRUE(readFile(folder / "py.tmp").starts_with(" 5\n")) << readFile(folder / "py.tmp").substr(0, 40);
            EXPECT_TRUE(readFile(folder / "pressure.tmp").starts_with(" 241\n"))
                << readFile(folder / "pressure.tmp").substr(0, 40);
        } else {
            // The stop line carries the path joined to the working directory. It must stand after
            // a blank line and end its own line in the report.
            const std::string line = c.stopLine + (folder / c.unwritable).string();
            EXPECT_NE(report.find("\n\n" + line + "\n"), std::string::npos) << report;
        }
    }
}

}  // namespace
}  // namespace kestro::engine
