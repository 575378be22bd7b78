// A private temporary folder, removed with everything in it when its owner goes.
#pragma once

#include <filesystem>
#include <string>

namespace kestro::app {

class PrivateFolder {
public:
    // Creates a new folder named PREFIX-… in the system's temporary folder, readable by its owner
    // only; path() is empty when none could be made.
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kestro::app
