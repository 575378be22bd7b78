// A private folder for one test, removed at the end even when the test fails.
#include "support/temporaryDirectory.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace kestro::testing {

TemporaryDirectory::TemporaryDirectory() {
    // A fresh random seed gives each test its own name sequence, so tests running at the same time
    // rarely pick the same folder.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("kestro-test-" + std::to_string(random()));
        std::error_code error;
        // create_directory returns false when the name already exists, and the error_code overload
        // does not throw, so a failed candidate just moves on to the next of 100 attempts.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overload keeps remove_all from throwing out of the destructor, and any
    // failure to delete is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDirectory::write(std::string_view name, std::string_view content) const {
    const auto file = path_ / name;
    // Parent folders are created, so a name such as "a/b.txt" works.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Binary mode with an explicit size writes the bytes unchanged, including zero bytes and line
    // ends.
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as stored, so golden comparisons see the exact bytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace kestro::testing
