// A fault in an input file: where it is, what was read and what was expected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kestro::input {

struct InputError {
    std::string fileName;    // the file as the user named it
    int line = 0;            // line of the fault, counted from 1
    int problemNumber = 0;   // 1 for the first problem of the file; 0 outside a problem
    std::string record;      // the record as the user knows it: "wall record", "wall section 2 of 3"
    int valueNumber = 0;     // position of the faulty value in its record, from 1; 0: the record as a whole
    std::string found;       // the text read, unchanged (messages show it as echoedValue does)
    std::string expected;    // what belongs there: "a real number", "at most 20 wall sections"
    bool endsEarly = false;  // the file ended before the record was complete
    int missingCount = 0;    // with endsEarly: values of the record not found (0: the whole record)
    int valueCount = 0;      // with endsEarly: values the record holds
    int recordLine = 0;      // line where the record began, when it is not `line`; 0 otherwise
    // Lines of the file quoted under the message (shown as echoedValue shows a value): (line number, text).
    std::vector<std::pair<int, std::string>> quotedLines;
    // An earlier place that probably caused the fault: a record read out of step, a wrong count.
    struct Note {
        int line = 0;
        std::string text;  // lower-case wording
        std::vector<std::pair<int, std::string>> quotedLines;
    };
    std::vector<Note> notes;

    // The first line: "walls.dat:17: problem 1, wall record, value 3: expected a real number, found '1O.5'".
    std::string message() const;
    // The whole message: the first line, then each quoted line ("    line 17: 60 0.2 1O.5"), then
    // each note as "walls.dat:14: ..." with its quoted lines. Lines end with a line feed.
    std::string fullMessage() const;
    // The same facts as a report stop line: five blanks, upper-case wording, the text read as
    // echoedValue shows it.
    std::string reportLine() const;
    // The lines that follow the stop line in the report: the quoted lines and the notes.
    std::vector<std::string> reportDetailLines() const;
};

// Text from outside as a message may show it: every control byte (below 32, and 127) written as
// \x1b, so that no terminal acts on it; the rest unchanged.
std::string withControlBytesEscaped(std::string_view text);

// A value read from outside as messages echo it: control bytes escaped, and cut to
// echoedValueWidth characters followed by "..." when it is longer.
std::string echoedValue(std::string_view text);

inline constexpr std::size_t echoedValueWidth = 80;

// What a reader returns: the record it read, or the fault that stopped it.
template <class T>
class ReadResult {
public:
    ReadResult(T value) : content_(std::move(value)) {}            // NOLINT: implicit on purpose
    ReadResult(InputError error) : content_(std::move(error)) {}   // NOLINT: implicit on purpose

    explicit operator bool() const { return std::holds_alternative<T>(content_); }
    T& value() { return std::get<T>(content_); }
    const T& value() const { return std::get<T>(content_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const InputError& error() const { return std::get<InputError>(content_); }

private:
    std::variant<T, InputError> content_;
};

}  // namespace kestro::input
