// The paths of a run checked against each other before any of them is opened.
#include "engine/runPaths.h"

#include <optional>
#include <system_error>

#include "engine/outputFile.h"
#include "input/inputError.h"

namespace kestro::engine {
namespace fs = std::filesystem;
namespace {

// Maps a file type to the phrase the messages use; a regular file or any other type falls to the
// default.
const char* kindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block: return "a block device";
        case fs::file_type::character: return "a character device";
        default: return "not a regular file";
    }
}

// A run path as given, its absolute form and its status; a path whose status cannot be read counts
// as missing.
struct Checked {
    const RunPath* given;
    fs::path resolved;
    fs::file_status status;
    bool exists() const { return fs::exists(status); }
};

// For example, "the report 'walls.out'", with control bytes in the path escaped.
std::string quoted(const RunPath& path) { return path.role + " '" + input::withControlBytesEscaped(path.path) + "'"; }

// Two existing paths are compared by device and inode, and a failing comparison counts as
// different. An existing path never matches a missing one. Two missing paths match when their
// normalised forms are equal.
bool sameFile(const Checked& a, const Checked& b) {
    std::error_code error;
    if (a.exists() && b.exists()) return fs::equivalent(a.resolved, b.resolved, error);
    if (a.exists() || b.exists()) return false;
    // weakly_canonical resolves the existing prefix, so "out/../a.txt" and "a.txt" in the same
    // folder compare equal.
    const fs::path left = fs::weakly_canonical(a.resolved, error);
    const fs::path right = fs::weakly_canonical(b.resolved, error);
    return left.lexically_normal() == right.lexically_normal();
}

}  // namespace

// All inputs are collected first, so each output is compared with every input and with each
// earlier output. The first fault is returned.
std::string checkRunPaths(const std::vector<RunPath>& inputs, const std::vector<RunPath>& outputs,
                          const fs::path& workingDirectory) {
    auto check = [&](const RunPath& path) {
        const fs::path given(path.path);
        // A relative path is taken from `workingDirectory`, not from the process's current folder.
        Checked checked{&path, given.is_absolute() ? given : workingDirectory / given, {}};
        std::error_code error;
        checked.status = fs::status(checked.resolved, error);
        return checked;
    };
    std::vector<Checked> in;
    for (const RunPath& path : inputs) {
        // Missing inputs are still kept, so an output can be matched to them by path.
        if (path.path.empty()) continue;
        Checked checked = check(path);
        if (checked.exists()) {
            if (!fs::is_regular_file(checked.status)) {
                return "cannot read " + quoted(path) + ": " + kindOf(checked.status) + ", not a regular file";
            }
            std::error_code error;
            // file_size returns the largest value on error, so the error test keeps an unreadable
            // size from being reported as too large.
            if (fs::file_size(checked.resolved, error) > readableFileLimit && !error) {
                return "cannot read " + quoted(path) + ": larger than 1 GB";
            }
        }
        in.push_back(std::move(checked));
    }
    std::vector<Checked> out;
    for (const RunPath& path : outputs) {
        if (path.path.empty()) continue;
        Checked checked = check(path);
        if (checked.exists() && !fs::is_regular_file(checked.status) && !fs::is_character_file(checked.status)) {
            return "cannot write " + quoted(path) + ": it is " + std::string(kindOf(checked.status));
        }
        for (const Checked& input : in) {
            if (sameFile(checked, input)) {
                return quoted(path) + " is " + quoted(*input.given) +
                       ": the run would overwrite its input; nothing was written";
            }
        }
        // A device written twice loses nothing: /dev/null may stand for several outputs.
        if (!fs::is_character_file(checked.status)) {
            for (const Checked& other : out) {
                if (sameFile(checked, other)) {
                    return quoted(path) + " is " + quoted(*other.given) +
                           ": two outputs of the run would write one file; nothing was written";
                }
            }
        }
        // Devices are kept too, so a later regular output is still compared with them.
        out.push_back(std::move(checked));
    }
    return {};
}

}  // namespace kestro::engine
