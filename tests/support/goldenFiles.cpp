// Compares a produced file with its golden copy, or rewrites the copy in an update run.
#include "support/goldenFiles.h"

#include <fstream>
#include <sstream>

#include "support/temporaryDirectory.h"

namespace kestro::testing {

// Read on every call to compareWithGolden; while it is true, each comparison rewrites its golden
// file and reports success instead of checking anything.
bool updateGoldenFiles = false;

std::string compareWithGolden(const std::filesystem::path& golden, const std::string& actual) {
    if (updateGoldenFiles) {
        // Creating the parent folders lets an update run add a golden file in a new folder, and
        // trunc drops any longer old content.
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream out(golden, std::ios::binary | std::ios::trunc);
        out << actual;
        return {};
    }
    // A missing golden file fails instead of being compared as empty text.
    if (!std::filesystem::exists(golden)) return "missing golden file " + golden.string();
    const std::string expected = readFile(golden);
    if (expected == actual) return {};
    std::istringstream expectedLines(expected);
    std::istringstream actualLines(actual);
    std::string e;
    std::string a;
    // Lines are counted from 1, and the loop ends only through one of the returns below.
    for (int line = 1;; ++line) {
        const bool moreExpected = static_cast<bool>(std::getline(expectedLines, e));
        const bool moreActual = static_cast<bool>(std::getline(actualLines, a));
        // Both texts ran out with every line equal, yet the texts differ, so only a final line end
        // differs: "a\n" and "a" each read as the single line "a".
        if (!moreExpected && !moreActual) return golden.string() + ": the files differ in their last line end";
        if (!moreExpected || !moreActual || e != a) {
            std::ostringstream message;
            // A line is shown in brackets so trailing spaces stay visible, and a side that ran out
            // shows as "(end of file)".
            message << golden.string() << ":" << line << ": first difference\n"
                    << "  expected: " << (moreExpected ? "[" + e + "]" : "(end of file)") << "\n"
                    << "  actual:   " << (moreActual ? "[" + a + "]" : "(end of file)");
            return message.str();
        }
    }
}

}  // namespace kestro::testing
