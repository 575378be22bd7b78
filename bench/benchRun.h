// Whole analyses for the benchmarks: a private folder for the run files, and one run of a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestro/engine.h"

namespace kestro::bench {

// A private folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file in the folder and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path path_;
};

// The example input files, in name order, as they are when the benchmark starts.
std::vector<std::filesystem::path> exampleInputs();

// The run files of `input` with the report, plot file and log in `folder`; no scratch files, as
// the kestro program names none.
RunFiles runFilesIn(const std::filesystem::path& input, const std::filesystem::path& folder);

// Removes the report, plot file and log of `files`: the next run creates them, as a first run does
// (rewriting a file in place costs a truncation that some file systems make expensive).
void removeRunFiles(const RunFiles& files);

// Runs `files` on `engine` with a fixed clock; console text is discarded.
RunOutcome runFiles(Engine& engine, const RunFiles& files);

// The report, plot file and log of one run of `input` in `folder`, each with the path where the
// floor writes the same bytes again (its own name with ".floor" added).
std::vector<std::pair<std::filesystem::path, std::string>> floorOutputsOf(const std::filesystem::path& input,
                                                                          const std::filesystem::path& folder);

// CPU time of the process so far, in seconds.
double cpuSeconds();

// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace kestro::bench
