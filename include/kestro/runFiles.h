// The files of one run, as the hand-off file names them.
#pragma once

#include <optional>
#include <string>

namespace kestro {

// Filled once per run and never changed afterwards. Paths are used as written: absolute, or
// relative to the run's working directory.
struct RunFiles {
    std::string versionText;          // printed after "Version" in the report header, at most 12 characters
    std::string inputPath;            // input data file
    std::string reportPath;           // report (output file)
    std::string plotPath;             // plot data file
    std::string iterationLogPath;     // iteration log
    std::string pyScratchPath;        // scratch p-y file, rewritten by each problem that generates curves
    std::string pressureScratchPath;  // scratch pressure file, likewise; empty: none. Neither is read back
    // When set, the input data themselves (the deck a model file converts to): nothing is read
    // from `inputPath`, which only names them in the report header and the messages.
    std::optional<std::string> inputText;
};

}  // namespace kestro
