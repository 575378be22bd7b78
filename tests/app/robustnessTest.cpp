// Nothing lost and no failure reported as success: full disks, clashing names, special files, long
// paths, stops, hostile values, values out of range and interrupts, as the program meets them.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysisJob.h"
#include "commandLine.h"
#include "engine/outputFile.h"
#include "interruptCleanup.h"
#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro::app {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

struct ProgramRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Parses the arguments as the command line does; when parsing fails, nothing runs and the result
// carries exitUsage, an empty out and the parser's message as err. Otherwise the run writes to
// string streams, so each test can compare whole messages.
ProgramRun runProgram(const std::vector<std::string>& arguments) {
    std::string error;
    const auto command = parseCommandLine(arguments, error);
    if (!command) return {exitUsage, "", error};
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(*command, out, err);
    return {status, out.str(), err.str()};
}

// Every file under the folder with its content: what "nothing changed" is checked against.
std::map<std::string, std::string> contentOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status rather than status, so a planted link to /dev/full or /dev/zero is
        // recorded by its target text and never followed or read. The map is keyed by full path,
        // so a leftover temporary file shows up as an extra key and fails the comparison.
        const auto status = entry.symlink_status();
        if (fs::is_regular_file(status)) files[entry.path().string()] = readFile(entry.path());
        if (fs::is_symlink(status)) files[entry.path().string()] = "-> " + fs::read_symlink(entry.path()).string();
        // Folders get an entry too, so a folder that is created or removed counts as a change.
        if (fs::is_directory(status)) files[entry.path().string()] = "folder";
    }
    return files;
}

// A bundled example with line `number` (from 1) replaced.
std::string exampleWith(const char* name, int number = 0, const std::string& line = "") {
    std::istringstream in(readFile(fs::path(KESTRO_EXAMPLES_DIR) / name));
    std::string text;
    int n = 0;
    // n counts lines from 1. With the default number 0, ++n never equals 0, so the file comes back
    // unchanged apart from a newline after every line. With number 2, only the second line, the
    // control record, is replaced.
    for (std::string read; std::getline(in, read);) text += (++n == number ? line : read) + "\n";
    return text;
}

const char* const example = "freeStandingSheetPile.dat";
// Written as a.out before a run; the NothingChanges snapshot shows whether it survives byte for
// byte.
const char* const oldReport = "an older report that must survive\n";

std::string handOff(const std::string& input, const std::string& report, const std::string& plot,
                    const std::string& log, const std::string& pyScratch = "py.tmp",
                    const std::string& pressureScratch = "pressure.tmp") {
    return "2.0\n\n\n\n" + input + "\n" + report + "\n" + plot + "\n" + log + "\n" + pyScratch + "\n" +
           pressureScratch + "\n";
}

// Runs the engine's hand-off mode in the folder with a fixed clock, so console text does not
// depend on the moment of the run. The console output is returned through the string argument.
RunOutcome runHandOff(const TemporaryDirectory& folder, std::string& console) {
    std::ostringstream stream;
    Engine engine;
    const RunOutcome outcome =
        engine.runHandOff({folder.path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, &stream});
    console = stream.str();
    return outcome;
}

// A run that fails before or while writing leaves every file as it was: inputs, old outputs, and
// no temporary file beside them.
class NothingChanges : public ::testing::Test {
protected:
    // Must be called after the files are set up and before the run. Tests call it again after
    // rewriting NAMES.dat so the new hand-off file becomes part of the baseline.
    void remember() { before = contentOf(folder.path()); }
    void expectNothingChanged() { EXPECT_EQ(contentOf(folder.path()), before); }

    // An absolute path in the folder: runs given this path echo it whole in their messages.
    std::string at(const char* name) const { return (folder / name).string(); }

    TemporaryDirectory folder;
    std::map<std::string, std::string> before;
};

// 1. Write errors: a full device under the plot file's name, from the command line, through
// NAMES.dat and in a batch.
TEST_F(NothingChanges, FullDiskEndsTheRunWithTheFileAndTheReasonAndKeepsTheOldFiles) {
    folder.write("a.dat", exampleWith(example));
    folder.write("a.out", oldReport);
    // Writing to /dev/full fails with "No space left on device", so the plot output is the one
    // that fails. The link must still be there afterwards, because the snapshot records it.
    fs::create_symlink("/dev/full", folder / "a.plt");
    remember();
    const ProgramRun run = runProgram({"--at", "2001-02-01T13:45:30", at("a.dat")});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.err, "cannot write '" + at("a.plt") +
                           "': No space left on device; the report, plot file and log of the run were not kept\n");
    expectNothingChanged();

    // Here the log, not the plot file, is named a.plt, so the log write is the one that fails. The
    // message names it as NAMES.dat spells it, without the folder.
    folder.write("NAMES.dat", handOff("a.dat", "a.out", "names.plt", "a.plt"));
    remember();
    std::string console;
    EXPECT_EQ(runHandOff(folder, console), RunOutcome::writeFailed);
    EXPECT_EQ(console, "cannot write 'a.plt': No space left on device; the report, plot file and log of the run "
                       "were not kept\n");
    // names.plt must not be left behind either; any new file would break the equality with the
    // snapshot.
    expectNothingChanged();

    // b.dat is added after the snapshot, and no nothing-changed check follows, because b.dat
    // solves and writes its outputs.
    folder.write("b.dat", exampleWith(example));
    const ProgramRun batch = runProgram({"-j", "1", at("a.dat"), at("b.dat")});
    // One failed input makes the batch status exitStopped, even though b.dat solved.
    EXPECT_EQ(batch.status, exitStopped);
    EXPECT_NE(batch.out.find(at("a.dat") + ": not written (cannot write '" + at("a.plt") +
                             "': No space left on device)\n"),
              std::string::npos)
        << batch.out;
    EXPECT_NE(batch.out.find(at("b.dat") + ": solved"), std::string::npos) << batch.out;
}

// 2. and 3. An output that is an input, or two outputs that are one file: refused before anything
// is opened, naming both.
TEST_F(NothingChanges, OutputThatIsAnInputOrAnotherOutputIsRefusedNamingBoth) {
    // The report name follows the input's stem with .out, so an input named a.out is its own
    // report. The same holds for a.csv under --csv.
    folder.write("a.out", exampleWith(example));
    folder.write("a.csv", exampleWith(example));
    fs::create_directory(folder / "sub");
    folder.write("sub/w.dat", exampleWith(example));
    remember();
    ProgramRun run = runProgram({at("a.out")});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.err, "kestro: the report '" + at("a.out") + "' is the input data file '" + at("a.out") +
                           "': the run would overwrite its input; nothing was written\n");
    run = runProgram({"--csv", at("a.csv")});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.err, "kestro: the CSV results '" + at("a.csv") + "' is the input data file '" + at("a.csv") +
                           "': the run would overwrite its input; nothing was written\n");
    expectNothingChanged();

    const struct {
        const char* name;
        std::string names;
        std::string message;
    } cases[] = {
        {"input as report", handOff("sub/w.dat", "sub/../sub/w.dat", "w.plt", "w.log"),
         "the report 'sub/../sub/w.dat' is the input data file 'sub/w.dat': the run would overwrite its input; "
         "nothing was written\n"},
        {"input as scratch file", handOff("sub/w.dat", "w.out", "w.plt", "w.log", "py.tmp", "sub/w.dat"),
         "the scratch pressure file 'sub/w.dat' is the input data file 'sub/w.dat': the run would overwrite its "
         "input; nothing was written\n"},
        {"hand-off file as scratch file", handOff("sub/w.dat", "w.out", "w.plt", "w.log", "NAMES.dat"),
         "the scratch p-y file 'NAMES.dat' is the hand-off file 'NAMES.dat': the run would overwrite its input; "
         "nothing was written\n"},
        {"report, plot file and log as one", handOff("sub/w.dat", "w.out", "w.out", "w.out"),
         "the plot file 'w.out' is the report 'w.out': two outputs of the run would write one file; nothing was "
         "written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // NAMES.dat differs in each case, so the snapshot is retaken after each write.
        folder.write("NAMES.dat", c.names);
        remember();
        std::string console;
        EXPECT_EQ(runHandOff(folder, console), RunOutcome::startUpFailed);
        EXPECT_EQ(console, c.message);
        expectNothingChanged();
    }
}

// 4. A run that cannot start leaves the old report as it was.
TEST_F(NothingChanges, FolderUnderAnOutputNameRefusesTheRunAndKeepsTheOldReport) {
    folder.write("a.dat", exampleWith(example));
    folder.write("a.out", oldReport);
    // A folder where the plot file should go: the run is refused before the report is opened, so
    // a.out keeps its old text.
    fs::create_directory(folder / "a.plt");
    remember();
    const ProgramRun run = runProgram({at("a.dat")});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.err, "kestro: cannot write the plot file '" + at("a.plt") + "': it is a folder\n");
    expectNothingChanged();
}

// 6. Special files are refused by name, through NAMES.dat too; read-backs are bounded.
TEST_F(NothingChanges, SpecialFilesAreRefusedByName) {
    // Opening this FIFO for reading would wait for a writer that never comes. Refusing it by its
    // type also keeps the test from hanging.
    ASSERT_EQ(::mkfifo((folder / "pipe.dat").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.dat");
    folder.write("a.out", oldReport);
    remember();
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"pipe.dat", "cannot read the input data file 'pipe.dat': a FIFO, not a regular file\n"},
        {"folder.dat", "cannot read the input data file 'folder.dat': a folder, not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        folder.write("NAMES.dat", handOff(c.input, "w.out", "w.plt", "w.log"));
        remember();
        std::string console;
        EXPECT_EQ(runHandOff(folder, console), RunOutcome::startUpFailed);
        EXPECT_EQ(console, c.message);
        expectNothingChanged();
    }
    // Reading /dev/zero as a plot file would never reach an end, so the html command must refuse
    // it by type before reading.
    const ProgramRun page = runProgram({"html", "/dev/zero", at("a.out")});
    EXPECT_EQ(page.status, exitStopped);
    EXPECT_EQ(page.err, "kestro: cannot read the plot file '/dev/zero': a character device, not a regular file\n");
    expectNothingChanged();

    // A plot file that is a link to a device is written to the device; the page is drawn from the
    // results in memory and does not read the plot file back.
    folder.write("b.dat", exampleWith(example));
    // Writes through this link go to the device and succeed. The page still appears as a regular
    // file b.html, drawn without reading b.plt.
    fs::create_symlink("/dev/zero", folder / "b.plt");
    const ProgramRun html = runProgram({"--html", at("b.dat")});
    EXPECT_EQ(html.status, exitSolved);
    EXPECT_EQ(html.err, "");
    EXPECT_TRUE(fs::is_regular_file(folder / "b.html"));
}

// 7. A path longer than NAMES.dat allows is refused, not cut.
TEST_F(NothingChanges, LongNamesPathIsRefusedNotCut) {
    folder.write("a.dat", exampleWith(example));
    // 252 characters plus ".out" make 256, one over the 255 allowed. The message quotes the first
    // 80 characters followed by "...".
    const std::string longReport = std::string(252, 'r') + ".out";
    folder.write("NAMES.dat", handOff("a.dat", longReport, "a.plt", "a.log"));
    remember();
    std::string console;
    EXPECT_EQ(runHandOff(folder, console), RunOutcome::startUpFailed);
    EXPECT_EQ(console, "NAMES.dat:6: the path is longer than 255 characters (256): '" + std::string(80, 'r') +
                           "...'\n PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n");
    expectNothingChanged();
}

// 8. to 10. Runs that stop on their input: each prints one line naming file, problem and fault,
// exits 2 and leaves the input as it was.
TEST(StoppedRuns, EveryStopNamesFileProblemAndFault) {
    const struct {
        const char* name;
        std::string deck;
        std::string lastConsoleLine;
    } cases[] = {
        {"more than 20 specified points", exampleWith(example, 2, "2 21 1 1 0 0 0 6 1 0 0 0"),
         "a.dat: problem 1: too much data for available storage: 21 specified deflection points, at most 20"},
        {"negative specified point count", exampleWith(example, 2, "2 -1 1 1 0 0 0 6 1 0 0 0"),
         "a.dat: problem 1: the control record's number of specified deflection points is -1: a negative value "
         "ends the run"},
        {"process stop", exampleWith("cantileverSheetPileInSand.dat", 17, "0 1 0.0"),
         "a.dat: problem 1: stopped by a consistency check: no earth pressure layer starts at the excavation depth"},
        {"earth pressure option -1", exampleWith(example, 2, "2 0 1 1 0 -1 0 6 1 0 0 0"),
         "a.dat:2: problem 1, control record, value 6: expected an earth pressure option from 0 to 5, found '-1'"},
        {"p-y option -1", exampleWith(example, 2, "2 0 1 1 0 0 -1 6 1 0 0 0"),
         "a.dat:2: problem 1, control record, value 7: expected a p-y option of 0 or 1 (user curves), 2 (generated "
         "curves) or 3 and more (no curves), found '-1'"},
        {"hinge option 10^9", exampleWith(example, 2, "2 0 1 1 0 0 0 6 1 0 0 1000000000"),
         "a.dat:2: problem 1, control record, value 12: expected a hinge option of 0 or 1, found '1000000000'"},
        {"stage count -1", exampleWith(example, 2, "2 0 1 1 0 0 0 6 -1 0 0 0"),
         "a.dat:2: problem 1, control record, value 9: expected a number of stages from 0 to 99, found '-1'"},
        {"stage count 10^9", exampleWith(example, 2, "2 0 1 1 0 0 0 6 1000000000 0 0 0"),
         "a.dat:2: problem 1, control record, value 9: expected a number of stages from 0 to 99, found '1000000000'"},
        {"analysis width 0", exampleWith(example, 3, "40 0.25 0.5 1.0E-5 5.0 0.0 10.0 100 0 0"),
         "a.dat:3: problem 1, wall record, value 6: expected a positive width of wall for the analysis, found '0.0'"},
        {"negative excavation depth", exampleWith(example, 3, "40 0.25 0.5 1.0E-5 -5.0 1.0 10.0 100 0 0"),
         "a.dat:3: problem 1, wall record, value 5: expected an excavation depth from 0 to the wall length N h = "
         "10.0, found '-5.0'"},
        {"excavation below the tip", exampleWith(example, 3, "40 0.25 0.5 1.0E-5 10.5 1.0 10.0 100 0 0"),
         "a.dat:3: problem 1, wall record, value 5: expected an excavation depth from 0 to the wall length N h = "
         "10.0, found '10.5'"},
        {"negative E", exampleWith(example, 8, "0.0 0.0 0.0 3.4E8 0.0 0.0 0.0 0.0 -2.1E8 0.0 0.0 0"),
         "a.dat:8: problem 1, cross section 1 of 1, top properties record, value 9: expected a modulus of "
         "elasticity E of 0 or more, found '-2.1e+08'"},
        {"negative I", exampleWith(example, 8, "0.0 0.0 0.0 -3.4E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0"),
         "a.dat:8: problem 1, cross section 1 of 1, top properties record, value 4: expected a moment of inertia "
         "I of 0 or more, found '-3.4e+08'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory folder;
        folder.write("a.dat", c.deck);
        // The input is given with its folder. The expected line starts at "a.dat" and is found
        // with find, so it still matches when the message prefixes the folder.
        const ProgramRun run = runProgram({(folder / "a.dat").string()});
        EXPECT_EQ(run.status, exitStopped);
        ASSERT_FALSE(run.err.empty());
        EXPECT_NE(run.err.find(c.lastConsoleLine + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(folder / "a.dat"), c.deck);
        // A stopped run still leaves a report behind.
        EXPECT_TRUE(fs::exists(folder / "a.out"));  // the report of a stopped run is complete
    }
}

TEST(StoppedRuns, NegativeUserCurveCountKeepsItsMeaningAndWarns) {
    TemporaryDirectory folder;
    // The eighth value of the control record, -1, is the number of user p-y curves. The run still
    // solves, and the warning is the only text on stderr.
    folder.write("a.dat", "WALL\n1 0 0 0 0 0 0 -1 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0\n0\n");
    const ProgramRun run = runProgram({(folder / "a.dat").string()});
    EXPECT_EQ(run.status, exitSolved);
    EXPECT_EQ(run.err, "a.dat:2: problem 1, control record, value 8: warning: a negative number of user p-y curves "
                       "(-1) means none\n");
}

// 9. Hostile values: control bytes are escaped and a huge token is cut, on the console and in the
// report alike.
TEST(StoppedRuns, EchoedValuesAreEscapedAndCut) {
    const struct {
        const char* name;
        std::string value;
        std::string shown;
    } cases[] = {
        {"terminal sequences", "\x1b]0;x\x07\x1b[2J", "\\x1b]0;x\\x07\\x1b[2J"},
        {"one megabyte", std::string(1 << 20, '7') + "x", std::string(80, '7') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory folder;
        folder.write("a.dat", exampleWith(example, 3, "40 0.25 " + c.value + " 1.0E-5 5.0 1.0 10.0 100 0 0"));
        const ProgramRun run = runProgram({(folder / "a.dat").string()});
        EXPECT_EQ(run.status, exitStopped);
        const std::string report = readFile(folder / "a.out");
        EXPECT_NE(run.err.find("a.dat:3: problem 1, wall record, value 3: expected a real number, found '" + c.shown +
                               "'\n"),
                  std::string::npos)
            << run.err.substr(0, 300);
        // The report carries the same message in upper case, with the same escaped or cut value.
        EXPECT_NE(report.find("VALUE 3: EXPECTED A REAL NUMBER, FOUND '" + c.shown + "'\n"), std::string::npos);
        for (const std::string* text : {&run.err, &report}) {
            EXPECT_EQ(text->find('\x1b'), std::string::npos);
            EXPECT_EQ(text->find('\x07'), std::string::npos);
            // Staying under 100,000 bytes shows the megabyte token was not copied whole into
            // either text.
            EXPECT_LT(text->size(), 100'000u);
        }
    }
}

// 11. An interrupt removes the temporary outputs and leaves the old files under their names.
TEST_F(NothingChanges, InterruptLeavesNoTemporaryFileAndNoPartialOutput) {
    folder.write("a.out", oldReport);
    remember();
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        // The signal is raised in a forked child, so the handler's exit ends only the child, not
        // the test runner.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The handlers must be installed before the outputs are opened, or the signal would
            // find nothing to clean up.
            removeTemporaryFilesOnInterrupt();
            engine::OutputFile report;
            engine::OutputFile log;
            // Exit code 3 means an output could not be opened. The parent then sees a normal exit,
            // and WIFSIGNALED fails.
            if (!report.open(folder / "a.out", "a.out") || !log.open(folder / "a.log", "a.log")) ::_exit(3);
            report.stream() << "half a report";
            // The flush puts part of a report on disk before the signal, so there is something to
            // remove.
            report.stream().flush();
            ::raise(signalNumber);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must end by the same signal, not by _exit(4), which would mean raise returned.
        // The snapshot then shows a.out unchanged and no a.log.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        expectNothingChanged();
    }
}

}  // namespace
}  // namespace kestro::app
