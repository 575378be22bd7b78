// Whole analyses of the examples, and the floor they are compared with.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro::bench {

// One stretch of an output file as the floor writes it: literal text, then a number (if any)
// formatted again with std::to_chars in the same precision and padded to the same width.
struct Piece {
    std::string_view text;
    enum Kind { none, integer, fixed, exponent } kind = none;
    double value = 0.0;
    int precision = 0;
    int width = 0;
};

// The output files of an analysis written again by a plain formatter: the same text, each number
// formatted with std::to_chars in its precision and width, each file built in one buffer and
// written at once. Its time is the floor a whole analysis is compared with.
class PlainFloor {
public:
    // `outputs`: where to write each file, and the content it is to match.
    explicit PlainFloor(const std::vector<std::pair<std::filesystem::path, std::string>>& outputs);
    ~PlainFloor();
    PlainFloor(const PlainFloor&) = delete;
    PlainFloor& operator=(const PlainFloor&) = delete;

    // Formats and writes every file once; returns the bytes written.
    std::size_t write() const;

    // Removes the files written, so that the next write creates them as a first run does.
    void removeFiles() const;

    // Median of 51 writes, each into new files.
    double secondsPerWrite() const;

    std::size_t byteCount() const { return bytes_; }

private:
    struct File {
        std::filesystem::path path;
        std::string content;
        std::vector<Piece> pieces;  // views into `content`
    };
    std::vector<File> files_;
    std::size_t bytes_ = 0;
    mutable std::string buffer_;
};

// Registers, for every example present when the benchmark starts, its whole analysis and its floor.
void registerExampleBenchmarks();

}  // namespace kestro::bench
