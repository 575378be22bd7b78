// The README shows the in-memory example exactly as the file the test suite builds and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

TEST(ReadmeExample, IsTheFileTheTestSuiteBuilds) {
    const std::filesystem::path project = std::filesystem::path(KESTRO_EXAMPLES_DIR).parent_path();
    const std::string example = testing::readFile(project / "examples" / "inMemoryRun.cpp");
    ASSERT_FALSE(example.empty());
    const std::string readme = testing::readFile(project / "README.md");
    EXPECT_NE(readme.find("```cpp\n" + example + "```\n"), std::string::npos)
        << "README.md does not show examples/inMemoryRun.cpp as it stands";
}

}  // namespace
}  // namespace kestro
