// End-to-end runs compared whole with their golden report, plot file and iteration log.
#include <gtest/gtest.h>

#include <sstream>

#include "kestro/engine.h"
#include "support/goldenFiles.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::compareWithGolden;
using testing::readFile;
using testing::TemporaryDirectory;

// The run's clock returns this one fixed time, so any date or time the run writes into its files
// is the same on every run and can match the golden files byte for byte.
constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

// A case: an input data file and the folder that holds its golden files.
struct GoldenCase {
    // Also the test's name, through the instantiation's name generator, so it must hold only
    // characters that gtest accepts in a test name.
    std::string name;
    // The data file the case runs; its stem names both the outputs and the golden files, e.g.
    // wall.dat is compared with wall.out, wall.plt and wall.log.
    fs::path input;
    // Every example shares one golden folder, cases/examples, and its files are told apart by the
    // input's stem.
    fs::path goldenFolder;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

// Every tests/cases/<name>/<name>.dat, and every bundled example with its golden files in
// tests/cases/examples/.
std::vector<GoldenCase> goldenCases() {
    std::vector<GoldenCase> cases;
    const fs::path casesFolder = fs::path(KESTRO_TEST_DATA_DIR) / "cases";
    for (const auto& entry : fs::directory_iterator(casesFolder)) {
        // A folder counts as a case only if it holds a data file named after itself, e.g.
        // cases/wall/wall.dat; for a plain file entry the path is built but the directory check
        // rejects it.
        const fs::path input = entry.path() / (entry.path().filename().string() + ".dat");
        if (entry.is_directory() && fs::exists(input)) {
            cases.push_back({entry.path().filename().string(), input, entry.path()});
        }
    }
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".dat") {
            // The example_ prefix keeps an example's test name apart from a folder case of the
            // same stem.
            cases.push_back({"example_" + entry.path().stem().string(), entry.path(), casesFolder / "examples"});
        }
    }
    // directory_iterator gives no set order, so sorting by name makes the list of cases the same
    // on every machine.
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return cases;
}

class GoldenCases : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenCases, ReportPlotFileAndLogEqualTheirGoldenFiles) {
    const GoldenCase& c = GetParam();
    TemporaryDirectory folder;
    const std::string stem = c.input.stem().string();
    // The run reads its input relative to the run folder, so the data file is copied in beside the
    // outputs it will write.
    fs::copy_file(c.input, folder.path() / c.input.filename());
    // Relative names keep the folder of the run out of the report header.
    RunFiles files{"GOLDEN", c.input.filename().string(), stem + ".out", stem + ".plt", stem + ".log",
                   "py.tmp", "pressure.tmp"};
    std::ostringstream console;
    Engine engine;
    // The fixed clock keeps the report's time stamp fixed, and the console text is captured rather
    // than printed so it can be compared as well.
    engine.run(files, RunEnvironment{folder.path(), [] { return fixedTime; }, &console});
    for (const char* extension : {".out", ".plt", ".log"}) {
        // Names the extension in any failure, so it is clear which of the three outputs differs.
        SCOPED_TRACE(extension);
        const std::string difference =
            compareWithGolden(c.goldenFolder / (stem + extension), readFile(folder / (stem + extension)));
        EXPECT_EQ(difference, "");
    }
    const fs::path expectedConsole = c.goldenFolder / (stem + ".console");
    // A run that writes nothing to the console needs no .console golden file, but any console text
    // is compared with one.
    if (fs::exists(expectedConsole) || !console.str().empty()) {
        EXPECT_EQ(compareWithGolden(expectedConsole, console.str()), "");
    }
}

TEST_P(GoldenCases, InMemoryRunGivesTheBytesOfTheGoldenFiles) {
    const GoldenCase& c = GetParam();
    const std::string stem = c.input.stem().string();
    // The three keep flags make the in-memory run return the report, plot file and iteration log
    // as strings, in place of files to read back.
    const RunOptions options{.inputName = c.input.filename().string(),
                             .reportName = stem + ".out",
                             .plotName = stem + ".plt",
                             .versionText = "GOLDEN",
                             .clock = [] { return fixedTime; },
                             .keepReport = true,
                             .keepPlotFile = true,
                             .keepIterationLog = true};
    Engine engine;
    const RunResult result = engine.run(readFile(c.input), options);
    EXPECT_EQ(compareWithGolden(c.goldenFolder / (stem + ".out"), result.report), "");
    EXPECT_EQ(compareWithGolden(c.goldenFolder / (stem + ".plt"), result.plotFile), "");
    EXPECT_EQ(compareWithGolden(c.goldenFolder / (stem + ".log"), result.iterationLog), "");
    const fs::path expectedConsole = c.goldenFolder / (stem + ".console");
    if (fs::exists(expectedConsole) || !result.console.empty()) {
        EXPECT_EQ(compareWithGolden(expectedConsole, result.console), "");
    }
    // A second run on the same engine starts afresh: the same input gives the same results.
    const RunResult again = engine.run(readFile(c.input), options);
    // The log is not compared on the second run; the report and plot file must be equal, and the
    // results must have the same count.
    EXPECT_EQ(again.report, result.report);
    EXPECT_EQ(again.plotFile, result.plotFile);
    ASSERT_EQ(again.results.size(), result.results.size());
}

// Each test takes its case's name, e.g.
// GoldenCases.ReportPlotFileAndLogEqualTheirGoldenFiles/example_firstWall.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenCases, ::testing::ValuesIn(goldenCases()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace kestro
