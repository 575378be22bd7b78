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

// Every example twice in a row on one engine, after every other example: the bytes equal those of
// a fresh engine. The nonlinear-EI iteration, for one, starts from the deflections it finds.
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
    }
}

}  // namespace
}  // namespace kestro
