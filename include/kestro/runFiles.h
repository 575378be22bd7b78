// The files of one run, as the hand-off file names them.
#pragma once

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
    std::string pyScratchPath;        // scratch p-y file, written and read back within a problem
    std::string pressureScratchPath;  // scratch pressure file, written and read back within a problem
};

}  // namespace kestro
