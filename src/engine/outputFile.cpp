// An output file that takes its name only when it is complete, with every write checked.
#include "engine/outputFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <direct.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "input/inputError.h"

namespace kestro::engine {
namespace fs = std::filesystem;

// A stream buffer over a C file that remembers the system's reason for the first failed write.
class CheckedFileBuffer : public std::streambuf {
public:
    // The put area spans the whole 64 KiB array. Characters collect there until overflow or sync
    // writes them out.
    CheckedFileBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~CheckedFileBuffer() override { close(); }

    // On the non-Windows branch, "x" makes fopen fail with EEXIST when the name already exists,
    // which open uses to retry with another name. The Windows branch ignores exclusive.
    bool open(const fs::path& path, bool exclusive) {
#if defined(_WIN32)
        (void)exclusive;
        file_ = _wfopen(path.c_str(), L"wb");
#else
        file_ = std::fopen(path.c_str(), exclusive ? "wbx" : "wb");
#endif
        if (file_ == nullptr) {
            // A zero errno becomes EIO, so error_ is always non-zero after a failure.
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        // With the C library's own buffering off, bytes go from buffer_ straight to the file at
        // each fwrite.
        std::setvbuf(file_, nullptr, _IONBF, 0);  // this buffer is the only one
        return true;
    }

    bool isOpen() const { return file_ != nullptr; }
    int error() const { return error_; }

    // Flushes and closes; returns false when that or an earlier write failed.
    bool close() {
        // Closing again only reports whether an earlier write failed.
        if (file_ == nullptr) return error_ == 0;
        drain();
        errno = 0;
        // A close error is recorded only when no earlier error was kept, so error_ holds the first
        // reason.
        if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
        file_ = nullptr;
        return error_ == 0;
    }

protected:
    // Called when the put area is full: it writes the area out, then stores c at the start of the
    // emptied area. Returning eof on a failed write puts the stream into a bad state.
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    // A flush of the stream writes the pending bytes; -1 marks the stream bad.
    int sync() override { return drain() ? 0 : -1; }

private:
    // After the first error, or once closed, pending output is dropped and the area reset, so only
    // the first error is ever recorded.
    bool drain() {
        if (error_ != 0 || file_ == nullptr) {
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (size == 0) return true;
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, size, file_) != size) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        return true;
    }

    std::FILE* file_ = nullptr;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_;  // not cleared: only what is written is ever read
};

namespace {

// At most 256 paths can be registered at once.
constexpr std::size_t removalCapacity = 256;
// Slots hold raw pointers, with null meaning free. Atomics let removeRegisteredPaths read them
// without a lock.
std::array<std::atomic<const char*>, removalCapacity> registeredPaths{};

std::string reasonOf(int error) { return std::strerror(error); }

// A name for the temporary file that no other run picks: the final name with a random tail.
fs::path temporaryBeside(const fs::path& finalPath) {
    // The counter keeps names distinct within the process; the random number does so across
    // processes. "report.txt" becomes ".report.txt.kestro-<number>-0" in the same folder, so the
    // later rename stays within one directory.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 generator{std::random_device{}()};
    const std::string tail = std::to_string(generator()) + "-" + std::to_string(counter++);
    return finalPath.parent_path() / ("." + finalPath.filename().string() + ".kestro-" + tail);
}

}  // namespace

// The stream writes through the checked buffer, which the OutputFile owns and which outlives no
// stream.
OutputFile::OutputFile() : buffer_(std::make_unique<CheckedFileBuffer>()), stream_(buffer_.get()) {}

// A file that was never put in place leaves no temporary file behind.
OutputFile::~OutputFile() { discard(); }

// The shown name has its control bytes escaped for messages. A character device such as a console
// is written directly, with no temporary file; replace then does nothing, because temporaryPath_
// stays empty.
bool OutputFile::open(const fs::path& path, std::string shownName) {
    shownName_ = input::withControlBytesEscaped(shownName);
    std::error_code error;
    fs::path target = path;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_character_file(status)) {
        finalPath_ = path;
        if (!buffer_->open(path, false)) {
            fail("cannot write", buffer_->error());
            return false;
        }
        return true;
    }
    // Through a link, the file it points to is the one replaced.
    if (fs::is_symlink(fs::symlink_status(path, error)) && fs::is_regular_file(status)) {
        target = fs::canonical(path, error);
        if (error) target = path;
    }
    finalPath_ = target;
    // Up to 20 names are tried; only a name clash (EEXIST) leads to another try.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const fs::path candidate = temporaryBeside(target);
        if (buffer_->open(candidate, true)) {
            temporaryPath_ = candidate;
            temporaryText_ = candidate.string();
            // The registered pointer is temporaryText_'s buffer, so that string must not change
            // until replace or discard unregisters it.
            registerForRemoval(temporaryText_.c_str());
            return true;
        }
        if (buffer_->error() != EEXIST) break;
    }
    fail("cannot write", buffer_->error());
    return false;
}

bool OutputFile::isOpen() const { return buffer_->isOpen(); }

// True after a write error or any recorded failure message.
bool OutputFile::failed() const { return buffer_->error() != 0 || !failure_.empty(); }

// Only the first failure message is kept.
void OutputFile::fail(const char* what, int error) {
    if (failure_.empty()) failure_ = std::string(what) + " '" + shownName_ + "': " + reasonOf(error);
}

// Flushes the stream into the buffer, then writes and closes the file. It fails on an error from
// any write or the close, or on an earlier recorded failure.
bool OutputFile::finish() {
    stream_.flush();
    if (!buffer_->close()) {
        fail("cannot write", buffer_->error());
        return false;
    }
    return failure_.empty();
}

// Renames the temporary file over the final name. Without a temporary file (character device),
// there is nothing to move.
bool OutputFile::replace() {
    if (!failure_.empty()) return false;
    if (temporaryPath_.empty()) return true;
    std::error_code error;
    fs::rename(temporaryPath_, finalPath_, error);
    if (error) {
        // A failed rename removes the temporary file; the old file at the final name stays as it
        // was.
        failure_ = "cannot write '" + shownName_ + "': " + error.message();
        discard();
        return false;
    }
    unregisterForRemoval(temporaryText_.c_str());
    temporaryPath_.clear();
    replaced_ = true;
    return true;
}

// Calling it again does nothing more: the buffer is already closed and the temporary path cleared.
void OutputFile::discard() {
    buffer_->close();
    if (temporaryPath_.empty()) return;
    std::error_code ignored;
    fs::remove(temporaryPath_, ignored);
    unregisterForRemoval(temporaryText_.c_str());
    temporaryPath_.clear();
}

// Writes text under a temporary name and renames it into place, so a failure never leaves a cut
// file at path.
bool writeWholeFile(const fs::path& path, std::string_view text, std::string& failure) {
    OutputFile file;
    if (!file.open(path, path.string())) {
        failure = file.failure();
        return false;
    }
    file.stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.finish() || !file.replace()) {
        failure = file.failure();
        return false;
    }
    return true;
}

// The shown name has control bytes escaped. The checks run in order: existence, regular file,
// size, open, then read.
bool readWholeFile(const fs::path& path, const std::string& name, std::string& text, std::string& failure) {
    const std::string shownName = input::withControlBytesEscaped(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        failure = "cannot read '" + shownName + "': " + reasonOf(ENOENT);
        return false;
    }
    if (!fs::is_regular_file(status)) {
        failure = "cannot read '" + shownName + "': not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // When the size cannot be read, the limit check is skipped and reading goes ahead.
    if (!error && size > readableFileLimit) {
        failure = "cannot read '" + shownName + "': larger than 1 GB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure = "cannot read '" + shownName + "': " + reasonOf(errno != 0 ? errno : EIO);
        return false;
    }
    // Reads to end of file in binary mode, so line ends and any bytes arrive unchanged.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        failure = "cannot read '" + shownName + "': " + reasonOf(EIO);
        return false;
    }
    return true;
}

// Claims the first free slot by compare-and-swap, so two concurrent registrations never take the
// same slot.
void registerForRemoval(const char* path) {
    for (auto& slot : registeredPaths) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path)) return;
    }
    // Beyond the capacity a path is simply not removed on an interrupt.
}

// Matches by pointer address, not by text: only the same buffer that was registered is released.
void unregisterForRemoval(const char* path) {
    for (auto& slot : registeredPaths) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr)) return;
    }
}

// The paths are stored first and never changed afterwards, so the registered c_str pointers stay
// valid until the destructor unregisters them.
RemovedOnInterrupt::RemovedOnInterrupt(std::vector<std::string> paths) : paths_(std::move(paths)) {
    for (const std::string& path : paths_) registerForRemoval(path.c_str());
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    for (const std::string& path : paths_) unregisterForRemoval(path.c_str());
}

// Each slot gets both calls. unlink fails on a folder, and rmdir on a file already removed, so
// each path is removed by the matching pass.
void removeRegisteredPaths() noexcept {
    // Files first, so that the folders holding them are empty when their turn comes.
    for (auto& slot : registeredPaths) {
        if (const char* path = slot.load()) {
#if defined(_WIN32)
            _unlink(path);
#else
            ::unlink(path);
#endif
        }
    }
    for (auto& slot : registeredPaths) {
        if (const char* path = slot.load()) {
#if defined(_WIN32)
            _rmdir(path);
#else
            ::rmdir(path);
#endif
        }
    }
}

}  // namespace kestro::engine
