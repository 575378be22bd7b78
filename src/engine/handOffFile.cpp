// The hand-off file NAMES.dat, which names every file of a run.
#include "engine/handOffFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "input/inputError.h"

namespace kestro::engine {
namespace {

// Only the first 12 characters of record 1 are kept as the version text.
constexpr std::size_t versionWidth = 12;

// Returns false at end of file. One trailing carriage return is dropped, so CRLF and LF files read
// the same.
bool readRecord(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // written on Windows
    return true;
}

// A line shorter than width is kept whole.
std::string firstCharacters(const std::string& line, std::size_t width) {
    return line.substr(0, std::min(width, line.size()));
}

// Only spaces are trimmed. An all-blank line gives npos and is erased from 0, so it becomes empty;
// "run.out  " becomes "run.out".
std::string withoutTrailingBlanks(std::string text) {
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

}  // namespace

// For callers that do not need the reason.
std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory) {
    std::string fault;
    return readHandOffFile(workingDirectory, fault);
}

std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory, std::string& fault) {
    const std::filesystem::path namesPath = workingDirectory / "NAMES.dat";
    std::error_code error;
    // The error is ignored. A missing file counts as not existing and falls through to the open
    // below, which fails and returns nothing with fault left empty.
    const auto status = std::filesystem::status(namesPath, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A FIFO would block the call for good, a folder reads as an empty file.
        fault = "NAMES.dat: the hand-off file is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(namesPath, std::ios::binary);
    if (!in) return std::nullopt;
    RunFiles files;
    std::string line;
    if (!readRecord(in, line)) return std::nullopt;
    files.versionText = firstCharacters(line, versionWidth);
    // Records 2 to 4 are reserved: they only have to be there, so that record 5 is the input path.
    for (int record = 2; record <= 4; ++record) {
        if (!readRecord(in, line)) return std::nullopt;
    }
    // Records 5 to 10 in this order: input, report, plot file, iteration log, p-y scratch,
    // pressure scratch.
    std::string* paths[] = {&files.inputPath,        &files.reportPath,    &files.plotPath,
                            &files.iterationLogPath, &files.pyScratchPath, &files.pressureScratchPath};
    int record = 5;
    for (std::string* path : paths) {
        if (!readRecord(in, line)) return std::nullopt;
        *path = withoutTrailingBlanks(line);
        // Measured after trimming, so trailing blanks do not count: 255 characters pass and 256
        // fail.
        if (path->size() > handOffPathLimit) {
            fault = "NAMES.dat:" + std::to_string(record) + ": the path is longer than " +
                    std::to_string(handOffPathLimit) + " characters (" + std::to_string(path->size()) +
                    "): '" + input::echoedValue(*path) + "'";
            return std::nullopt;
        }
        ++record;
    }
    // Only these four must be non-blank. A blank scratch path is allowed and means that scratch
    // file is not written. After trimming, a blank path is empty, so the search returns npos.
    for (const std::string* path : {&files.inputPath, &files.reportPath, &files.plotPath,
                                    &files.iterationLogPath}) {
        if (path->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    }
    return files;
}

}  // namespace kestro::engine
