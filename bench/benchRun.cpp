// Whole analyses for the benchmarks: a private folder for the run files, and one run of a file.
#include "benchRun.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <time.h>

namespace kestro::bench {
namespace fs = std::filesystem;

// Up to 100 random names are tried; create_directory returns false for an existing name, so a
// clash just tries another, and the constructor throws after 100 failures.
ScratchFolder::ScratchFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate = base / ("kestro-bench-" + std::to_string(random()));
        std::error_code failure;
        if (fs::create_directory(candidate, failure)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("cannot create a folder for the benchmark's run files");
}

// Errors go to an error code so the destructor never throws.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::write(std::string_view name, std::string_view content) const {
    const fs::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

// An unreadable folder leaves the list empty rather than throwing; sorting gives name order.
std::vector<fs::path> exampleInputs() {
    std::vector<fs::path> inputs;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR, failure)) {
        if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

RunFiles runFilesIn(const fs::path& input, const fs::path& folder) {
    const std::string stem = input.stem().string();
    RunFiles files;
    files.versionText = KESTRO_VERSION;
    files.inputPath = input.string();
    files.reportPath = (folder / (stem + ".out")).string();
    files.plotPath = (folder / (stem + ".plt")).string();
    files.iterationLogPath = (folder / (stem + ".log")).string();
    return files;
}

void removeRunFiles(const RunFiles& files) {
    std::error_code ignored;
    // Files that do not exist are ignored.
    for (const std::string& path : {files.reportPath, files.plotPath, files.iterationLogPath}) fs::remove(path, ignored);
}

RunOutcome runFiles(Engine& engine, const RunFiles& files) {
    std::ostringstream console;
    // A fixed clock makes every run write the same date and time, so repeated runs write the same
    // bytes; console text goes to a stream that is dropped.
    const RunEnvironment environment{fs::temp_directory_path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; },
                                     &console};
    return engine.run(files, environment);
}

// One run on a fresh engine supplies the bytes; each path gets ".floor" appended so the floor
// never overwrites the run's own files.
std::vector<std::pair<fs::path, std::string>> floorOutputsOf(const fs::path& input, const fs::path& folder) {
    Engine engine;
    const RunFiles files = runFilesIn(input, folder);
    runFiles(engine, files);
    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const std::string& path : {files.reportPath, files.plotPath, files.iterationLogPath}) {
        outputs.emplace_back(fs::path(path + ".floor"), readWholeFile(path));
    }
    return outputs;
}

// POSIX per-process CPU clock: time spent by every thread of the process, not wall time.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1.0e-9;
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kestro::bench
