// The four files that stay open for a whole run: input data file, report, plot file, iteration log.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "input/freeFieldReader.h"
#include "kestro/runFiles.h"

namespace kestro::engine {

struct OpenRunFiles {
    std::unique_ptr<input::FreeFieldReader> input;  // the whole input data file, read front to back
    bool inputMissing = false;                      // the input data file does not exist: it reads as empty
    std::ofstream report;
    std::ofstream plot;
    std::ofstream iterationLog;
};

// A path of the hand-off file, taken relative to the working directory unless it is absolute.
std::filesystem::path resolveRunPath(const std::filesystem::path& workingDirectory,
                                     const std::string& path);

// Opens, in this order, the input data file, the report, the plot file and the iteration log.
// An existing output file is written from its beginning. Returns nothing, with `failure` naming
// the file and the reason, when a file cannot be opened; files opened before it are closed.
std::optional<OpenRunFiles> openRunFiles(const RunFiles& files,
                                         const std::filesystem::path& workingDirectory,
                                         std::string& failure);

// Flushes and closes the files in the order report, input, plot file, iteration log.
void closeRunFiles(OpenRunFiles& open);

}  // namespace kestro::engine
