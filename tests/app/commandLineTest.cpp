// The kestro program's command line: options, output files and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "analysisJob.h"
#include "commandLine.h"
#include "support/temporaryDirectory.h"

namespace kestro::app {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

// The smallest deck the tests run: a title line, a control record whose twelfth value the bad
// decks replace with 'x', and a wall record of ten values, which the warned deck extends with an
// eleventh. It solves, so tests reuse it wherever a run must succeed.
const char* const wall = "WALL\n1 0 0 0 0 0 0 0 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0\n0\n";

// Runs the program on the arguments and keeps what it printed.
struct ProgramRun {
    // The status runCommandLine returned, or exitUsage when parsing already failed and nothing
    // ran.
    int status = 0;
    // What the run wrote to standard output and standard error; after a parse failure, err holds
    // the parser's message as given, with no trailing newline, and out is empty.
    std::string out;
    std::string err;
};

// Parsing and running are two steps here. This lets a test check usage faults and finished runs
// through the same struct: a parse failure returns at once with exitUsage, and runCommandLine is
// never reached.
ProgramRun runProgram(const std::vector<std::string>& arguments) {
    std::string error;
    const auto command = parseCommandLine(arguments, error);
    if (!command) return {exitUsage, "", error};
    std::ostringstream out;
    std::ostringstream err;
    // runCommandLine writes to the streams it is given, so everything printed can be compared
    // exactly.
    const int status = runCommandLine(*command, out, err);
    return {status, out.str(), err.str()};
}

// Each case pairs bad arguments with the exact message parseCommandLine must give: a missing
// input, counts of zero for -j and --time-limit, an unknown option, options left at the end
// without a value, a wrongly separated timestamp and one with an out-of-range month, --names
// beside a file, and an unknown curves value.
TEST(CommandLine, UsageFaultsAreNamed) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{}, "no input file"},
        {{"-j", "0", "a.dat"}, "-j expects a number of analyses from 1 to 1024, found '0'"},
        {{"--frobnicate", "a.dat"}, "unknown option '--frobnicate'"},
        {{"a.dat", "--out-dir"}, "--out-dir needs a value"},
        {{"--at", "2001-02-30 13:45:30", "a.dat"}, "--at expects YYYY-MM-DDTHH:MM:SS, found '2001-02-30 13:45:30'"},
        {{"--at", "2001-13-01T13:45:30", "a.dat"}, "--at expects YYYY-MM-DDTHH:MM:SS, found '2001-13-01T13:45:30'"},
        {{"--names", "a.dat"}, "--names takes the input file from NAMES.dat, not from the command line"},
        {{"--curves", "sometimes", "a.dat"}, "--curves expects every-station or per-layer, found 'sometimes'"},
        {{"a.dat", "--curves"}, "--curves needs a value"},
        {{"--time-limit", "0", "a.dat"}, "--time-limit expects a number of seconds from 1 to 1000000, found '0'"},
    };
    for (const auto& c : cases) {
        // Labels any failure with the expected message, so a failing case can be told apart from
        // the others.
        SCOPED_TRACE(c.error);
        std::string error;
        // A usage fault leaves the optional empty and puts the message into error.
        EXPECT_FALSE(parseCommandLine(c.arguments, error));
        EXPECT_EQ(error, c.error);
    }
}

// Options may come before the input, and --at is split into its fields. The second parse shows
// that the curve density is perLayer unless --curves every-station is given.
TEST(CommandLine, ReadsTheOptions) {
    std::string error;
    const auto command = parseCommandLine({"--at", "2001-02-01T13:45:30", "--out-dir", "results", "walls.dat"}, error);
    ASSERT_TRUE(command) << error;
    EXPECT_EQ(command->inputs, std::vector<std::string>{"walls.dat"});
    EXPECT_EQ(command->outputDirectory, "results");
    ASSERT_TRUE(command->fixedTime);
    EXPECT_EQ(command->fixedTime->day, 1);
    EXPECT_EQ(command->fixedTime->second, 30);
    EXPECT_EQ(command->analysis.curves, CurveDensity::perLayer);
    const auto everyStation = parseCommandLine({"--curves", "every-station", "walls.dat"}, error);
    ASSERT_TRUE(everyStation) << error;
    EXPECT_EQ(everyStation->analysis.curves, CurveDensity::everyStation);
}

TEST(CommandLine, WritesTheThreeFilesBesideTheInput) {
    TemporaryDirectory folder;
    const auto input = folder.write("job 7/walls.dat", wall);
    std::ostringstream out;
    std::ostringstream err;
    CommandLine command;
    command.inputs = {input.string()};
    // A fixed time makes the report's date and time line predictable, so it can be searched for
    // verbatim.
    command.fixedTime = LocalDateTime{2001, 2, 1, 13, 45, 30};
    EXPECT_EQ(runCommandLine(command, out, err), exitSolved);
    EXPECT_EQ(err.str(), "");
    const std::string report = readFile(folder / "job 7/walls.out");
    EXPECT_NE(report.find("               Date:  February 01, 2001     Time:  13:45:30\n"), std::string::npos);
    // The report's path line gives the input's folder with a trailing separator.
    EXPECT_NE(report.find("     Path to file locations      : " + (folder / "job 7/").string() + "\n"),
              std::string::npos);
    EXPECT_NE(readFile(folder / "job 7/walls.log").find("END OF ANALYSIS"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "job 7/walls.plt"));
}

// One case for each way a run ends: solved, an unreadable record, an absent input, an analysis
// with no solution, and an output folder that does not exist.
TEST(CommandLine, ExitStatusTellsHowTheRunEnded) {
    TemporaryDirectory folder;
    folder.write("walls.dat", wall);
    folder.write("bad.dat", "WALL\n1 0 0 0 0 0 0 0 1 0 0 x\n");
    // The example with an allowable deflection of 1 mm: the wall moves more, so it has no solution.
    std::string stiff = readFile(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "freeStandingSheetPile.dat");
    // The ASSERT checks that the example still holds this record. Without that check, find would
    // return npos and replace would throw instead of failing the test.
    const std::string wallRecord = "40 0.25 0.5 1.0E-5";
    ASSERT_NE(stiff.find(wallRecord), std::string::npos);
    stiff.replace(stiff.find(wallRecord), wallRecord.size(), "40 0.25 0.001 1.0E-5");
    folder.write("tooSoft.dat", stiff);
    // Only "out" is created; "nowhere" must stay absent for the last case.
    std::filesystem::create_directory(folder / "out");
    const struct {
        const char* name;
        std::string input;
        std::string outputDirectory;
        int status;
        std::string error;
    } cases[] = {
        {"solved", (folder / "walls.dat").string(), (folder / "out").string(), exitSolved, ""},
        {"bad input", (folder / "bad.dat").string(), (folder / "out").string(), exitStopped,
         "bad.dat:2: problem 1, control record, value 12: expected an integer, found 'x'\n"
         "    line 2: 1 0 0 0 0 0 0 0 1 0 0 x\n"},
        {"missing input", (folder / "absent.dat").string(), "", exitStopped,
         "kestro: cannot read the input file '" + (folder / "absent.dat").string() + "': no such file\n"},
        {"no solution", (folder / "tooSoft.dat").string(), (folder / "out").string(), exitNoSolution, ""},
        {"missing output folder", (folder / "walls.dat").string(), (folder / "nowhere").string(), exitStopped,
         "kestro: the output folder '" + (folder / "nowhere").string() + "' does not exist\n"},
    };
    // Each case gets fresh streams, so err holds only that run's messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        CommandLine command;
        command.inputs = {c.input};
        // An empty output folder means the files go beside the input.
        command.outputDirectory = c.outputDirectory;
        EXPECT_EQ(runCommandLine(command, out, err), c.status);
        EXPECT_EQ(err.str(), c.error);
    }
    // The solved run leaves its report in out, the absent input leaves no report beside it, and a
    // missing output folder is reported, not created.
    EXPECT_TRUE(std::filesystem::exists(folder / "out/walls.out"));
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.out"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
}

// A deck may ask for a billion iterations with a tolerance no change meets: --time-limit ends it.
TEST(CommandLine, TimeLimitStopsARunawayAnalysis) {
    TemporaryDirectory folder;
    std::string endless = readFile(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "freeStandingSheetPile.dat");
    const std::string wallRecord = "40 0.25 0.5 1.0E-5 5.0 1.0 10.0 100 0 0";
    ASSERT_NE(endless.find(wallRecord), std::string::npos);
    // Only the first occurrence of the record is rewritten: its fourth value becomes negative and
    // the count of iterations becomes a billion, so the run can only end through the time limit.
    endless.replace(endless.find(wallRecord), wallRecord.size(), "40 0.25 0.5 -1.0 5.0 1.0 10.0 1000000000 0 0");
    const auto input = folder.write("endless.dat", endless);
    // With a one-second limit the run stops with exitStopped, and err names the file and problem.
    // The report is still finished, with its stop banner and END OF ANALYSIS.
    const ProgramRun run = runProgram({"--time-limit", "1", input.string()});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.err, "endless.dat: problem 1: the time limit was reached\n");
    const std::string report = readFile(folder / "endless.out");
    EXPECT_NE(report.find("\n     ANALYSIS STOPPED -- THE TIME LIMIT WAS REACHED\n"), std::string::npos) << report;
    EXPECT_NE(report.find("END OF ANALYSIS"), std::string::npos);
}

// Three good decks written out of alphabetical order, one deck with a bad control record, and a
// .txt file that the batch must skip.
TEST(CommandLine, BatchRunsEveryFileOfAFolderAndSummarisesThemInOrder) {
    TemporaryDirectory folder;
    for (const char* name : {"c.dat", "a.dat", "b.dat"}) folder.write(std::string("jobs/") + name, wall);
    folder.write("jobs/d.dat", "WALL\n1 0 0 0 0 0 0 0 1 0 0 x\n");
    folder.write("jobs/notes.txt", "not an input file");
    std::filesystem::create_directory(folder / "one");
    std::filesystem::create_directory(folder / "many");
    const std::string at = "2001-02-01T13:45:30";

    // Both runs use the same --at time, so the files of b can be compared byte for byte between
    // the single run and the batch.
    const ProgramRun alone = runProgram({"--at", at, "--out-dir", (folder / "one").string(), (folder / "jobs/b.dat").string()});
    // -j 3 runs up to three analyses at once, yet the verdict lines must still come out sorted by
    // file name.
    const ProgramRun batch = runProgram({"--at", at, "-j", "3", "--out-dir", (folder / "many").string(), (folder / "jobs").string()});
    EXPECT_EQ(alone.status, exitSolved);
    // A single stopped file makes the whole batch end with exitStopped, even though three files
    // solved.
    EXPECT_EQ(batch.status, exitStopped);
    const std::string jobs = (folder / "jobs").string();
    const std::string solved = ": solved; problem 1: converged, 3 iterations, max deflection 0 in, max moment 0 lb-in\n";
    // A single file prints the verdict line that a batch prints for it.
    EXPECT_EQ(alone.out, jobs + "/b.dat" + solved);
    // A file that fails to read gets the bare verdict "stopped", with no problem details.
    EXPECT_EQ(batch.out, jobs + "/a.dat" + solved + jobs + "/b.dat" + solved + jobs + "/c.dat" + solved + jobs +
                             "/d.dat: stopped\n");
    // Error messages name the file by its bare name, while verdict lines carry the full path.
    EXPECT_EQ(batch.err, "d.dat:2: problem 1, control record, value 12: expected an integer, found 'x'\n"
              "    line 2: 1 0 0 0 0 0 0 0 1 0 0 x\n");
    // Running in parallel must not change a file's output: each of b's three files matches the one
    // from the single run.
    for (const char* extension : {".out", ".plt", ".log"}) {
        EXPECT_EQ(readFile(folder / "many" / (std::string("b") + extension)),
                  readFile(folder / "one" / (std::string("b") + extension)));
    }
}

// Two inputs with the same stem sent to one output folder would overwrite each other's files, so
// the command is refused as a usage fault before anything runs.
TEST(CommandLine, BatchRefusesInputsThatWouldWriteTheSameFiles) {
    TemporaryDirectory folder;
    folder.write("a/walls.dat", wall);
    folder.write("b/walls.dat", wall);
    folder.write("empty/notes.txt", "");
    const ProgramRun collision = runProgram({"--out-dir", folder.path().string(), (folder / "a/walls.dat").string(),
                                             (folder / "b/walls.dat").string()});
    EXPECT_EQ(collision.status, exitUsage);
    EXPECT_EQ(collision.err, "kestro: '" + (folder / "a/walls.dat").string() + "' and '" +
                                 (folder / "b/walls.dat").string() + "' would write the same files\n");
    // A folder given as input must hold at least one .dat file; otherwise the run is also a usage
    // fault.
    const ProgramRun empty = runProgram({(folder / "empty").string()});
    EXPECT_EQ(empty.status, exitUsage);
    EXPECT_EQ(empty.err, "kestro: the folder '" + (folder / "empty").string() + "' holds no .dat file\n");
}

// The summary follows the verdict line: for every problem its largest deflection and moment with
// their depths in ft or m, and the force of each tie-back anchor, tension as a positive number.
TEST(CommandLine, SummaryGivesTheLargestValuesWithTheirDepthsAndTheAnchorForces) {
    const std::filesystem::path examples(KESTRO_EXAMPLES_DIR);
    TemporaryDirectory folder;
    const std::string input = (examples / "soldierPileTwoTieBacks.dat").string();
    // --summary adds, for each problem, lines giving its largest values and anchor forces after
    // the verdict line.
    const ProgramRun run = runProgram({"--summary", "--out-dir", folder.path().string(), input});
    EXPECT_EQ(run.status, exitSolved);
    EXPECT_EQ(run.out, input +
                           ": solved; problem 1: converged, 5 iterations, max deflection -0.1709 in, max moment "
                           "-6.787e+05 lb-in\n"
                           "  problem 1: converged, 5 iterations\n"
                           "    largest deflection -0.1709 in at 0 ft\n"
                           "    largest moment     -6.787e+05 lb-in at 18 ft\n"
                           "    tie-back 1 at 5 ft (station 10): 1.283e+04 lb tension per anchor\n"
                           "    tie-back 2 at 13 ft (station 26): 3.289e+04 lb tension per anchor\n");
}

// Every example, deck and model file, and every golden case reads and checks without an error
// or a warning.
TEST(CommandLineCheck, ExamplesAndGoldenCasesGiveNoErrorAndNoWarning) {
    // The examples folder and tests/cases share one parent, so both are found from
    // KESTRO_EXAMPLES_DIR.
    const std::filesystem::path root = std::filesystem::path(KESTRO_EXAMPLES_DIR).parent_path();
    std::vector<std::string> arguments{"check", (root / "examples").string()};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "tests/cases")) {
        // NAMES.dat is left out of the list.
        if (entry.path().extension() == ".dat" && entry.path().filename() != "NAMES.dat") {
            arguments.push_back(entry.path().string());
        }
    }
    // check reads and validates every input without analysing it, and ends with exitSolved when no
    // file has an error.
    const ProgramRun run = runProgram(arguments);
    EXPECT_EQ(run.status, exitSolved);
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    std::istringstream lines(run.out);
    int files = 0;
    // Each line of standard output is one file's verdict, so counting lines counts the files
    // checked.
    for (std::string line; std::getline(lines, line); ++files) {
        EXPECT_TRUE(line.ends_with(": no error, no warning")) << line;
    }
    EXPECT_GE(files, 2 * 11 + 1);  // the decks and model files of the examples, and the golden cases
}

// The warned deck carries an extra value on its wall record. Warnings leave the status at
// exitSolved, an error gives exitStopped, and check never writes .out, .plt or .log files.
TEST(CommandLineCheck, ExitsTwoOnAnErrorAndZeroOnWarningsAndWritesNoFile) {
    TemporaryDirectory folder;
    const std::string good = wall;
    const std::string warned = "WALL\n1 0 0 0 0 0 0 0 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0 9\n0\n";
    const std::string bad = "WALL\n1 0 0 0 0 0 0 0 1 0 0 x\n";
    folder.write("good.dat", good);
    folder.write("warned.dat", warned);
    folder.write("bad.dat", bad);
    const auto path = [&](const char* name) { return (folder / name).string(); };

    ProgramRun run = runProgram({"check", path("good.dat"), path("warned.dat")});
    EXPECT_EQ(run.status, exitSolved);
    EXPECT_EQ(run.out, path("good.dat") + ": no error, no warning\n" + path("warned.dat") + ": no error, 1 warning\n");
    // The warning names the file by its bare name, the line and the problem, and says which value
    // was ignored.
    EXPECT_EQ(run.err, "warned.dat:3: problem 1, warning: wall record takes 10 values; '9' after them is not read\n");

    // An error in the first file does not stop the files after it from being checked.
    run = runProgram({"check", path("bad.dat"), path("good.dat")});
    EXPECT_EQ(run.status, exitStopped);
    EXPECT_EQ(run.out, path("bad.dat") + ": error, no warning\n" + path("good.dat") + ": no error, no warning\n");
    EXPECT_EQ(run.err, "bad.dat:2: problem 1, control record, value 12: expected an integer, found 'x'\n"
                       "    line 2: 1 0 0 0 0 0 0 0 1 0 0 x\n");

    // An input that cannot be read also ends check with exitStopped.
    run = runProgram({"check", path("absent.dat")});
    EXPECT_EQ(run.status, exitStopped);
    for (const char* name : {"good.out", "good.plt", "good.log", "bad.out", "warned.out"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
    std::string error;
    // check without any input is a usage fault, and its message shows the expected form.
    EXPECT_FALSE(parseCommandLine({"check"}, error));
    EXPECT_EQ(error, "check takes one or more input files or folders: kestro check INPUT...");
}

}  // namespace
}  // namespace kestro::app

namespace kestro::app {
namespace {

// A model file is analysed through the deck made from it, whose lines are not the user's: a fault
// that only the analysis finds names the file, problem, record and value, and no deck line.
TEST(CommandLine, ConvertingAModelWithCapacitiesSaysTheDeckLeavesThemOut) {
    TemporaryDirectory folder;
    const std::string model = readFile(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "soldierPileTwoTieBacks.toml");
    folder.write("plain.toml", model);
    std::string withCapacity = model;
    // "[[tieBacks]]\n" is 13 characters long, so the capacity line goes right below the first
    // tie-back header.
    withCapacity.insert(withCapacity.find("[[tieBacks]]\n") + 13, "capacity = \"150 kip\"\n");
    folder.write("anchored.toml", withCapacity);
    const std::string plainDeck = (folder.path() / "plain.dat").string();
    const std::string anchoredDeck = (folder.path() / "anchored.dat").string();
    const ProgramRun plain = runProgram({"convert", (folder.path() / "plain.toml").string(), plainDeck});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    // Conversion still succeeds with status 0; the note only warns that the deck drops the
    // capacities.
    const ProgramRun anchored = runProgram({"convert", (folder.path() / "anchored.toml").string(), anchoredDeck});
    EXPECT_EQ(anchored.status, 0);
    EXPECT_EQ(anchored.err, "kestro: note: the deck has no field for the capacities of cross sections and tie-backs; '" +
                                anchoredDeck + "' leaves them out\n");
    // Both decks are identical because the capacity has no deck field.
    EXPECT_EQ(readFile(anchoredDeck), readFile(plainDeck));
}

// A file name with a control byte (a line break, an escape sequence) reaches the terminal escaped,
// on standard output as on standard error.
TEST(CommandLine, FileNamesAreEscapedOnStandardOutput) {
    TemporaryDirectory folder;
    // The file name holds an escape sequence and a line break, both of which a terminal would act
    // on.
    const auto input = folder.write("wall\x1b[2J\nx.dat", wall);
    // The expected form on output spells each control byte as \x followed by two hex digits.
    const std::string shown = (folder.path() / "wall\\x1b[2J\\x0ax.dat").string();
    const ProgramRun run = runProgram({"--out-dir", folder.path().string(), input.string()});
    EXPECT_EQ(run.status, exitSolved) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    // rfind from position 0 checks that the output begins with the escaped name and its verdict.
    EXPECT_EQ(run.out.rfind(shown + ": solved", 0), 0u) << run.out;
}

// A deck's title in Latin-1 cannot stand in a model file, which is UTF-8: nothing is written that
// the program would refuse to read.
TEST(CommandLine, ConvertRefusesADeckWhoseModelWouldNotReadBack) {
    TemporaryDirectory folder;
    // substr(5) drops the deck's first line, "WALL" and its newline, so the rest of the deck
    // follows the new title line with its non-UTF-8 byte.
    const auto deck = folder.write("latin.dat", "WALL \xe9TAGE 1\n" + std::string(wall).substr(5));
    const std::string model = (folder.path() / "latin.toml").string();
    const ProgramRun run = runProgram({"convert", deck.string(), model});
    EXPECT_EQ(run.status, exitStopped);
    const std::string start = "kestro: convert: the model file of '" + deck.string() +
                              "' would not read back, so it is not written: latin.toml";
    // Only the start of the message is compared, since a reason follows it.
    EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
    EXPECT_FALSE(std::filesystem::exists(model));
}

// The analysis choices of a model's [options] reach `kestro MODEL.toml` as the command line's do
// reach a deck; converting the model says the deck leaves them out.
TEST(CommandLine, AModelsCurvesAtEveryStationGiveWhatTheCommandLineGivesItsDeck) {
    const std::filesystem::path examples(KESTRO_EXAMPLES_DIR);
    TemporaryDirectory folder;
    std::string model = readFile(examples / "cantileverSandOverSoftClay.toml");
    // "[options]\n" is 10 characters long, so the new option becomes the first line of the table.
    model.insert(model.find("[options]\n") + 10, "curves = \"every-station\"\n");
    folder.write("fine.toml", model);
    const std::string deck = (folder.path() / "fine.dat").string();
    const ProgramRun converted = runProgram({"convert", (folder.path() / "fine.toml").string(), deck});
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, "kestro: note: the deck has no field for the options curves and softClayJ; '" + deck +
                                 "' leaves them out (a run of it takes per-layer curves, or --curves every-station, "
                                 "and J = 0.5)\n");
    const auto summary = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--summary", "--out-dir", folder.path().string()});
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, exitSolved) << run.err;
        return run.out.substr(run.out.find(':'));  // the file name left out
    };
    const std::string fromModel = summary({(folder.path() / "fine.toml").string()});
    // A model asking for every-station curves must give the same summary as its deck run with
    // --curves every-station. It must differ from the deck run alone, which takes per-layer
    // curves.
    EXPECT_EQ(fromModel, summary({"--curves", "every-station", deck}));
    EXPECT_NE(fromModel, summary({deck}));
}

TEST(CommandLine, AnalysisFaultOfAModelFileNamesNoLineOfItsDeck) {
    TemporaryDirectory folder;
    std::string model = readFile(std::filesystem::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml");
    const auto at = model.find("bottomDepth = 5.0");
    ASSERT_NE(at, std::string::npos);
    // "bottomDepth = 5.0" is 17 characters, so only that value is replaced, by a depth above the
    // top of the wall.
    model.replace(at, 17, "bottomDepth = -5.0");
    folder.write("neg.toml", model);
    const ProgramRun run = runProgram({(folder.path() / "neg.toml").string()});
    EXPECT_EQ(run.status, 2);
    const std::string name = "neg.toml";
    // The message names the .toml file, the problem, the layer and the value, and quotes no line
    // of the deck made from the model.
    EXPECT_EQ(run.err, name + ": problem 1, soil layer 1 of 2, value 2: expected a bottom depth not above the top "
                              "of the wall, found '-5.0'\n");
    // The report repeats the same fault in capitals under an INPUT ERROR banner.
    EXPECT_NE(readFile(folder.path() / "neg.out")
                  .find("     INPUT ERROR -- " + name + ", PROBLEM 1, SOIL LAYER 1 OF 2, VALUE 2: EXPECTED A BOTTOM "
                        "DEPTH NOT ABOVE THE TOP OF THE WALL, FOUND '-5.0'\n\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kestro::app
