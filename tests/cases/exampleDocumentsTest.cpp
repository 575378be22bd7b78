// The documents of a command-line run of every example (page, diagrams, wall drawings, CSV and
// JSON) compared whole with their golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "analysisJob.h"
#include "support/goldenFiles.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::compareWithGolden;
using testing::readFile;
using testing::TemporaryDirectory;

constexpr LocalDateTime fixedTime{2001, 2, 1, 13, 45, 30};

std::vector<fs::path> examples() {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The documents a run of `stem` writes beside its report, by file name.
bool isDocumentOf(const std::string& stem, const std::string& name) {
    const auto endsWith = [&](const char* end) {
        const std::string e(end);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (name == stem + ".html" || name == stem + ".json" || name == stem + ".csv") return true;
    return name.rfind(stem + "-", 0) == 0 && (endsWith(".svg") || endsWith(".csv"));
}

// Runs `kestro --at ... --html --json --csv --svg NAME.dat` in a folder of its own, the input
// named without a folder as a user in that folder names it; returns the documents by file name.
std::map<std::string, std::string> documentsOf(const fs::path& example, std::string& console) {
    TemporaryDirectory folder;
    fs::copy_file(example, folder / example.filename().string());
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    std::ostringstream messages;
    const app::DocumentOptions documents{.html = true, .svg = true, .csv = true, .json = true};
    const app::JobResult job =
        app::runAnalysisJob(example.filename(), {}, [] { return fixedTime; }, messages, documents, {}, "GOLDEN");
    fs::current_path(before);
    console = messages.str();
    EXPECT_NE(job.exitStatus, 2) << console;
    std::map<std::string, std::string> found;
    const std::string stem = example.stem().string();
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (isDocumentOf(stem, name)) found[name] = readFile(entry.path());
    }
    return found;
}

class ExampleDocuments : public ::testing::TestWithParam<fs::path> {};

TEST_P(ExampleDocuments, EqualTheirGoldenFiles) {
    const fs::path example = GetParam();
    const std::string stem = example.stem().string();
    const fs::path goldenFolder = fs::path(KESTRO_TEST_DATA_DIR) / "cases" / "examples";
    std::string console;
    const auto documents = documentsOf(example, console);
    ASSERT_FALSE(documents.empty());
    for (const auto& [name, text] : documents) {
        SCOPED_TRACE(name);
        EXPECT_EQ(compareWithGolden(goldenFolder / name, text), "");
    }
    // A golden document the run no longer writes is a difference too.
    if (!testing::updateGoldenFiles) {
        for (const auto& entry : fs::directory_iterator(goldenFolder)) {
            const std::string name = entry.path().filename().string();
            if (isDocumentOf(stem, name)) {
                EXPECT_TRUE(documents.count(name) != 0) << "not written: " << name;
            }
        }
    }
    // The same run again gives the same bytes: nothing in the documents depends on the moment or
    // the folder of the run.
    std::string again;
    EXPECT_TRUE(documentsOf(example, again) == documents);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDocuments, ::testing::ValuesIn(examples()),
                         [](const auto& test) { return test.param.stem().string(); });

}  // namespace
}  // namespace kestro
