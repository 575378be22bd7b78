// Reads the free-field records and the title lines of an input file, counting lines for messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "input/inputError.h"

namespace kestro::input {

// Reads records from the text of one file. A record starts on a new line and may continue over
// as many lines as it needs (blank lines between its values are passed over); blanks or commas
// separate its values. A slash ends the record early, and an empty value (two commas with only
// blanks between them) is allowed; in both cases the values not given keep what they held. What
// remains on the record's last line after its values is skipped. Integers are optionally signed
// digits; reals may be written with or without a point and with an E or D exponent (upper or lower
// case). A real where an integer belongs, text where a number belongs, or a value outside the range
// of its type (including a real that overflows to infinity, NaN and Infinity) is a fault. A real
// too small to hold reads as zero. A tab counts as a blank, and a carriage return before the line
// end belongs to the line end.
class FreeFieldReader {
public:
    FreeFieldReader(std::string text, std::string fileName);

    // The problem number that messages name from now on.
    void setProblemNumber(int problemNumber) { problemNumber_ = problemNumber; }
    int problemNumber() const { return problemNumber_; }
    const std::string& fileName() const { return fileName_; }

    // Reads the next record into the given variables, in order (each an int or a double).
    // On a fault the variables before the faulty value hold what was read, the others keep their
    // values, and the error names `record`, the line and the value. When the file ends within the
    // record the error has `endsEarly` and counts the values missing; when it ends before the
    // record begins, `missingCount` is 0.
    template <class... Targets>
    std::optional<InputError> read(std::string_view record, Targets&... targets) {
        static_assert(sizeof...(Targets) > 0, "a record holds at least one value");
        Target list[] = {Target(&targets)...};
        return readValues(record, list, sizeof...(Targets));
    }

    // Reads the next line whole and returns its first `width` characters (fewer when the line is
    // shorter; the line end is not part of it). When the file has ended, the error names `record`
    // and has `endsEarly` with `missingCount` 0.
    ReadResult<std::string> readText(std::string_view record, std::size_t width);

    // True when no line is left to read.
    bool atEnd() const;

    // Line number (from 1) of the last line a read took from, 0 before the first read.
    int lineNumber() const { return lineNumber_; }

private:
    using Target = std::variant<int*, double*>;
    std::optional<InputError> readValues(std::string_view record, Target* targets, std::size_t count);
    // The next line without its line end, counted; nothing when the file has ended.
    std::optional<std::string_view> takeLine();
    // An error at the current line that names `record` and the problem.
    InputError errorHere(std::string_view record) const;

    std::string text_;
    std::string fileName_;
    std::size_t position_ = 0;  // start of the next unread line in text_
    int lineNumber_ = 0;
    int problemNumber_ = 0;
};

}  // namespace kestro::input
