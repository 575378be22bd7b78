// The paths of a run checked against each other before any of them is opened.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestro::engine {

// A path with the part it plays in the run: "the input data file", "the report".
struct RunPath {
    std::string role;
    std::string path;  // as given; empty paths are not checked
};

// Checks, before anything is opened, that each input is a regular file (where it exists), that
// no output is a folder, FIFO or other special file (a character device such as /dev/null is
// written directly), and that no output is an input or another output: by device and inode where
// the file exists, by normalised path otherwise. Relative paths start at `workingDirectory`.
// Returns the first fault as one line naming both paths, or an empty text.
std::string checkRunPaths(const std::vector<RunPath>& inputs, const std::vector<RunPath>& outputs,
                          const std::filesystem::path& workingDirectory);

}  // namespace kestro::engine
