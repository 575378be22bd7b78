// Each run of an engine starts from the same state, whatever the engine ran before.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

struct Outputs {
    std::string report, plot, log, console;
    bool operator==(const Outputs&) const = default;
};

Outputs runOn(Engine& engine, const fs::path& example) {
    TemporaryDirectory folder;
    fs::copy_file(example, folder / "walls.dat");
    RunFiles files{"2.0", "walls.dat", "walls.out", "walls.plt", "walls.log", "py.tmp", "pressure.tmp"};
    std::ostringstream console;
    engine.run(files, RunEnvironment{folder.path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, &console});
    return {readFile(folder / "walls.out"), readFile(folder / "walls.plt"), readFile(folder / "walls.log"),
            console.str()};
}

Outputs runInMemory(Engine& engine, const fs::path& example) {
    RunOptions options;
    options.inputName = "walls.dat";
    options.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; };
    options.keepReport = options.keepPlotFile = options.keepIterationLog = true;
    const RunResult result = engine.run(readFile(example), options);
    return {result.report, result.plotFile, result.iterationLog, result.console};
}

// Every example twice in a row on one engine, from files and in memory, after every other example:
// the bytes equal those of a fresh engine. The nonlinear-EI iteration, for one, starts from the deflections it finds.
TEST(RepeatedRuns, EveryExampleTwiceOnOneEngineEqualsAFreshEngine) {
    std::vector<fs::path> examples;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".dat") examples.push_back(entry.path());
    }
    std::sort(examples.begin(), examples.end());
    ASSERT_FALSE(examples.empty());
    Engine shared;
    for (const fs::path& example : examples) {
        SCOPED_TRACE(example.filename().string());
        Engine fresh;
        const Outputs expected = runOn(fresh, example);
        EXPECT_TRUE(runOn(shared, example) == expected);
        EXPECT_TRUE(runOn(shared, example) == expected);
        const Outputs inMemory = runInMemory(fresh, example);
        EXPECT_FALSE(inMemory.report.empty());
        EXPECT_TRUE(runInMemory(shared, example) == inMemory);
        EXPECT_TRUE(runInMemory(shared, example) == inMemory);
    }
}

}  // namespace
}  // namespace kestro
