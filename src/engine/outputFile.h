// An output file that takes its name only when it is complete, with every write checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::engine {

class CheckedFileBuffer;

// Writes go to a temporary file in the folder of the final path; replace() renames it over the
// final path once everything is written and closed, so a run that fails leaves the previous file
// as it was, and an interrupted one leaves no partial file under the final name. Every write and
// the close are checked: the first failure keeps its reason, and later writes are dropped.
//
// A final path that is a link to a regular file is written through the link (the link stays); one
// that names a character device (/dev/null) is written directly, there being nothing to replace.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();  // removes the temporary file unless it has replaced the final one
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file beside `path`. `shownName` is the name messages give the file.
    // Returns false, with failure() set, when it cannot be created.
    bool open(const std::filesystem::path& path, std::string shownName);

    bool isOpen() const;
    std::ostream& stream() { return stream_; }

    // True once a write has failed.
    bool failed() const;

    // Flushes and closes the temporary file. Returns false, with failure() set, when a write or
    // the close failed; the final path is untouched either way.
    bool finish();

    // Renames the finished temporary file over the final path. Returns false, with failure() set,
    // when it cannot; the temporary file is then removed.
    bool replace();

    // Removes the temporary file: the final path stays as it was.
    void discard();

    // "cannot write 'walls.out': No space left on device", empty while nothing failed.
    const std::string& failure() const { return failure_; }

private:
    void fail(const char* what, int error);

    std::unique_ptr<CheckedFileBuffer> buffer_;
    std::ostream stream_;
    std::filesystem::path finalPath_;
    std::filesystem::path temporaryPath_;  // empty when the final path is written directly
    std::string temporaryText_;            // the temporary path as the interrupt handler removes it
    std::string shownName_;
    std::string failure_;
    bool replaced_ = false;
};

// Writes `text` as the whole file `path` through an OutputFile. Returns false, with `failure`
// naming the file and the reason, when it cannot; the previous file then stays as it was.
bool writeWholeFile(const std::filesystem::path& path, std::string_view text, std::string& failure);

// Files larger than this are refused as inputs and read-backs: bad input, not something to read.
inline constexpr std::uintmax_t readableFileLimit = std::uintmax_t{1} << 30;

// Reads a whole regular file of at most readableFileLimit bytes. Returns false, with `failure`
// naming the file (as `shownName`) and what is wrong, for a missing, special or oversized file.
bool readWholeFile(const std::filesystem::path& path, const std::string& shownName, std::string& text,
                   std::string& failure);

// Paths removed by removeRegisteredPaths(): temporary outputs and private scratch files and
// folders. Registration holds the pointer, so the text must live until it is unregistered.
void registerForRemoval(const char* path);
void unregisterForRemoval(const char* path);

// Registers paths for the time it lives: files first, then the folder that holds them.
class RemovedOnInterrupt {
public:
    explicit RemovedOnInterrupt(std::vector<std::string> paths);
    ~RemovedOnInterrupt();
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

private:
    const std::vector<std::string> paths_;
};

// Removes every registered file, then every registered (empty) folder. Safe to call from a signal
// handler: it calls nothing but unlink and rmdir.
void removeRegisteredPaths() noexcept;

}  // namespace kestro::engine
