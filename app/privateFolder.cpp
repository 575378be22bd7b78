// A private temporary folder, removed with everything in it when its owner goes.
#include "privateFolder.h"

#include <random>
#include <system_error>

#if !defined(_WIN32)
#include <stdlib.h>
#endif

namespace kestro::app {
namespace fs = std::filesystem;

PrivateFolder::PrivateFolder(const std::string& prefix) {
    std::error_code failure;
    const fs::path base = fs::temp_directory_path(failure);
#if defined(_WIN32)
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        auto candidate = base / (prefix + "-" + std::to_string(seed()));
        if (fs::create_directory(candidate, failure)) path_ = candidate;
    }
#else
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // created with mode 0700
#endif
}

PrivateFolder::~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace kestro::app
