// The files of a run: the input data file read whole; the report, plot file and iteration log open for the whole run.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/outputFile.h"
#include "kestro/runFiles.h"

namespace kestro::engine {

struct OpenRunFiles {
    std::string inputText;      // the whole input data file (empty when RunFiles::inputText holds it)
    bool inputMissing = false;  // the input data file does not exist
    OutputFile report;
    OutputFile plot;
    OutputFile iterationLog;

    // True once a write to the report, plot file or log has failed.
    bool writeFailed() const { return report.failed() || plot.failed() || iterationLog.failed(); }
};

// A path of the hand-off file, taken relative to the working directory unless it is absolute.
std::filesystem::path resolveRunPath(const std::filesystem::path& workingDirectory,
                                     const std::string& path);

// Checks the paths of the run against each other (no output may be an input or another output;
// the input must be a regular file), then reads the input data file and opens the report, the
// plot file and the iteration log, each as a temporary file beside its final name. Returns
// nothing, with `failure` naming the file and the reason, when a check fails or a file cannot be
// read or created; nothing is written then, and no existing file changes.
std::unique_ptr<OpenRunFiles> openRunFiles(const RunFiles& files, const std::filesystem::path& workingDirectory,
                                           std::string& failure);

// Finishes the report, plot file and iteration log and puts them in place of the old ones. When a
// write or a close failed, none of the three is put in place: the old files stay as they were,
// and the failure naming the file and the reason is returned. Returns an empty text otherwise.
std::string closeRunFiles(OpenRunFiles& open);

// Removes the temporary files of the run: the old files stay as they were.
void discardRunFiles(OpenRunFiles& open);

}  // namespace kestro::engine
