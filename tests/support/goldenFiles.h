// Compares a produced file with its golden copy, or rewrites the copy in an update run.
#pragma once

#include <filesystem>
#include <string>

namespace kestro::testing {

// Set by the test program's --update-golden option.
extern bool updateGoldenFiles;

// Empty when `actual` equals the golden file (or the golden file was just rewritten); otherwise
// the number of the first line that differs with the expected and the actual line.
std::string compareWithGolden(const std::filesystem::path& golden, const std::string& actual);

}  // namespace kestro::testing
