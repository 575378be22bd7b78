// The four files that stay open for a whole run: input data file, report, plot file, iteration log.
#include "engine/openRunFiles.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

namespace kestro::engine {

std::filesystem::path resolveRunPath(const std::filesystem::path& workingDirectory,
                                     const std::string& path) {
    const std::filesystem::path given(path);
    return given.is_absolute() ? given : workingDirectory / given;
}

std::optional<OpenRunFiles> openRunFiles(const RunFiles& files,
                                         const std::filesystem::path& workingDirectory,
                                         std::string& failure) {
    OpenRunFiles open;
    const auto inputPath = resolveRunPath(workingDirectory, files.inputPath);
    const std::string inputName = std::filesystem::path(files.inputPath).filename().string();
    std::string text;
    std::error_code error;
    if (!std::filesystem::exists(inputPath, error)) {
        open.inputMissing = true;
    } else {
        std::ifstream in(inputPath, std::ios::binary);
        if (!in) {
            failure = "cannot read the input data file '" + files.inputPath + "': " + std::strerror(errno);
            return std::nullopt;
        }
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    open.input = std::make_unique<input::FreeFieldReader>(std::move(text), inputName);

    const std::pair<std::ofstream*, const std::string*> outputs[] = {
        {&open.report, &files.reportPath},
        {&open.plot, &files.plotPath},
        {&open.iterationLog, &files.iterationLogPath}};
    for (const auto& [stream, path] : outputs) {
        stream->open(resolveRunPath(workingDirectory, *path), std::ios::binary | std::ios::trunc);
        if (!*stream) {
            failure = "cannot write '" + *path + "': " + std::strerror(errno);
            closeRunFiles(open);
            return std::nullopt;
        }
    }
    return open;
}

void closeRunFiles(OpenRunFiles& open) {
    if (open.report.is_open()) open.report.close();
    open.input.reset();
    if (open.plot.is_open()) open.plot.close();
    if (open.iterationLog.is_open()) open.iterationLog.close();
}

}  // namespace kestro::engine
