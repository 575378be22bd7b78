// The floor a whole analysis is compared with: its output bytes written again by a plain formatter.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestro::bench {

// One stretch of an output file as the floor writes it: literal text, then a number (if any)
// formatted again with std::to_chars in the same precision and padded to the same width.
struct Piece {
    std::string_view text;
    enum Kind : unsigned char { none, integer, fixed, exponent } kind = none;
    double value = 0.0;
    int precision = 0;
    int width = 0;
};

// Appends the number of a piece (if any) as the floor formats it: std::to_chars in its precision,
// padded with blanks on the left to its width.
void appendPlainNumber(std::string& buffer, const Piece& piece);

// The output files of an analysis written again by a plain formatter: the same text, each number
// formatted with std::to_chars in its precision and width, each file built in one buffer and
// written at once. Needs nothing but the standard library, so that the floor program links it
// alone.
class PlainFloor {
public:
    // `outputs`: where to write each file, and the content it is to match.
    explicit PlainFloor(const std::vector<std::pair<std::filesystem::path, std::string>>& outputs);

    // The pieces of every file in one block of bytes, and the floor read back from such a block:
    // the floor program loads its work with one read.
    std::string serialize() const;
    static PlainFloor deserialize(std::string block);

    // The pieces of every file as C++ constants that the fair floor program is compiled with (see
    // compiledFloor.h): one CompiledExample named `stem`, its data in names that end in `index`.
    void writeCompiledSource(std::ostream& out, std::string_view stem, int index) const;

    // Formats and writes every file once; returns the bytes written.
    std::size_t write() const;

    // Formats every file into its buffer and writes nothing; returns the bytes formatted.
    std::size_t format() const;

    // Removes the files written, so that the next write creates them as a first run does.
    void removeFiles() const;

    std::size_t byteCount() const { return bytes_; }

private:
    PlainFloor() = default;

    struct File {
        std::filesystem::path path;
        std::vector<Piece> pieces;  // views into `texts_`
    };
    std::vector<std::string> texts_;  // the contents the pieces' texts point into
    std::vector<File> files_;
    std::size_t bytes_ = 0;
    mutable std::string buffer_;
};

}  // namespace kestro::bench
