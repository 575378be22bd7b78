// The files of a run: the input data file read whole; the report, plot file and iteration log open for the whole run.
#include "engine/openRunFiles.h"

#include <system_error>

#include "engine/runPaths.h"

namespace kestro::engine {

// An absolute path is kept as given; a relative one such as "out/r.txt" becomes the working
// directory joined with "out/r.txt".
std::filesystem::path resolveRunPath(const std::filesystem::path& workingDirectory,
                                     const std::string& path) {
    const std::filesystem::path given(path);
    return given.is_absolute() ? given : workingDirectory / given;
}

std::unique_ptr<OpenRunFiles> openRunFiles(const RunFiles& files, const std::filesystem::path& workingDirectory,
                                           std::string& failure) {
    // An empty result means the paths passed every check.
    failure = checkRunPaths({{"the input data file", files.inputPath}},
                            {{"the report", files.reportPath},
                             {"the plot file", files.plotPath},
                             {"the iteration log", files.iterationLogPath},
                             {"the scratch p-y file", files.pyScratchPath},
                             {"the scratch pressure file", files.pressureScratchPath}},
                            workingDirectory);
    if (!failure.empty()) return nullptr;

    auto open = std::make_unique<OpenRunFiles>();
    const auto inputPath = resolveRunPath(workingDirectory, files.inputPath);
    std::error_code error;
    // The input is in memory already, so no disk read happens and inputMissing stays false.
    if (files.inputText) {
        // The input data are in memory already: the path only names them.
    } else if (!std::filesystem::exists(inputPath, error)) {
        open->inputMissing = true;
    } else if (!readWholeFile(inputPath, files.inputPath, open->inputText, failure)) {
        return nullptr;
    }

    // Opened in this order. On the first failure, the files already opened are discarded, so no
    // temporary file is left behind.
    const std::pair<OutputFile*, const std::string*> outputs[] = {{&open->report, &files.reportPath},
                                                                  {&open->plot, &files.plotPath},
                                                                  {&open->iterationLog, &files.iterationLogPath}};
    for (const auto& [file, path] : outputs) {
        if (!file->open(resolveRunPath(workingDirectory, *path), *path)) {
            failure = file->failure();
            discardRunFiles(*open);
            return nullptr;
        }
    }
    return open;
}

// Drops the input text first to free its memory. Then it works in two passes: finish all three
// files, and only if every one finished, rename them into place. One bad file therefore keeps all
// three old files.
std::string closeRunFiles(OpenRunFiles& open) {
    open.inputText = std::string();
    std::string failure;
    for (OutputFile* file : {&open.report, &open.plot, &open.iterationLog}) {
        // Every file is finished even after one fails, so each is closed; only the first failure
        // message is kept.
        if (!file->finish() && failure.empty()) failure = file->failure();
    }
    if (!failure.empty()) {
        discardRunFiles(open);
        return failure;
    }
    for (OutputFile* file : {&open.report, &open.plot, &open.iterationLog}) {
        // Renames run in order. The first failure message is returned, and files already renamed
        // stay replaced.
        if (!file->replace() && failure.empty()) failure = file->failure();
    }
    return failure;
}

// Each file closes its buffer and removes its own temporary file.
void discardRunFiles(OpenRunFiles& open) {
    open.report.discard();
    open.plot.discard();
    open.iterationLog.discard();
}

}  // namespace kestro::engine
