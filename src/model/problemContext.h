// What every step of a problem works with: the problem records and the files of the run.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "kestro/runFiles.h"

namespace kestro::input {
class FreeFieldReader;
}

namespace kestro {

struct ProblemData;

// Steps report bad input and stops by throwing the records of model/runStop.h; the run sequence
// catches them and ends the run.
struct ProblemContext {
    ProblemData& data;
    input::FreeFieldReader& input;  // the input data file, read front to back
    std::ostream& report;
    std::ostream& plot;
    std::ostream& iterationLog;
    std::ostream& console;          // warnings and stop codes
    const RunFiles& files;
    std::filesystem::path workingDirectory;  // relative paths of the run files start here

    // The scratch files, relative paths resolved against the working directory.
    std::filesystem::path pyScratchPath() const { return resolve(files.pyScratchPath); }
    std::filesystem::path pressureScratchPath() const { return resolve(files.pressureScratchPath); }

private:
    std::filesystem::path resolve(const std::string& path) const {
        const std::filesystem::path given(path);
        return given.is_absolute() ? given : workingDirectory / given;
    }
};

}  // namespace kestro
