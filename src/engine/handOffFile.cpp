// The hand-off file NAMES.dat, which names every file of a run.
#include "engine/handOffFile.h"

#include <fstream>
#include <string>

namespace kestro::engine {
namespace {

constexpr std::size_t versionWidth = 12;
constexpr std::size_t pathWidth = 255;

bool readRecord(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
    return true;
}

std::string firstCharacters(const std::string& line, std::size_t width) {
    return line.substr(0, std::min(width, line.size()));
}

std::string withoutTrailingBlanks(std::string text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

}  // namespace

std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory) {
    std::ifstream in(workingDirectory / "NAMES.dat", std::ios::binary);
    if (!in) return std::nullopt;
    RunFiles files;
    std::string line;
    if (!readRecord(in, line)) return std::nullopt;
    files.versionText = firstCharacters(line, versionWidth);
    // Records 2 to 4 are reserved: they only have to be there, so that record 5 is the input path.
    for (int record = 2; record <= 4; ++record) {
        if (!readRecord(in, line)) return std::nullopt;
    }
    std::string* paths[] = {&files.inputPath,        &files.reportPath,    &files.plotPath,
                            &files.iterationLogPath, &files.pyScratchPath, &files.pressureScratchPath};
    for (std::string* path : paths) {
        if (!readRecord(in, line)) return std::nullopt;
        *path = withoutTrailingBlanks(firstCharacters(line, pathWidth));
    }
    for (const std::string* path : {&files.inputPath, &files.reportPath, &files.plotPath,
                                    &files.iterationLogPath}) {
        if (path->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    }
    return files;
}

}  // namespace kestro::engine
