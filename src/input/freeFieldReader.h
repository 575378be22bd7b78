// Reads the free-field records and the title lines of an input file, counting lines for messages.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    // Reads `text` where it stands, without a copy: the caller keeps it alive while the reader reads.
    static FreeFieldReader over(std::string_view text, std::string fileName);

    // The problem number that messages name from now on. The records of the problem before are
    // forgotten: a fault looks back only within its own problem.
    void setProblemNumber(int problemNumber);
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

    // Line number of the first value of the last record read (its only line for a text record).
    int recordLine() const { return history_.empty() ? lineNumber_ : history_.back().firstLine; }

    // Line of the first value of the last record of this name in the problem; 0 when none was read.
    int recordLineOf(std::string_view record) const;

    // The text of line `number` (from 1) without its line end; empty for a line not yet read.
    std::string_view lineText(int number) const;

    // A count that announces how many records named "`item` i of n" follow, read from value
    // `valueNumber` of `countRecord` on `line`; with `listFollows` the records follow the count
    // record straight away. A fault later in the problem that looks like a wrong count names it.
    void noteCount(std::string item, int count, std::string countRecord, int valueNumber, int line,
                   bool listFollows = true);
    // The records counted by the earlier count of `item` begin after the record last read.
    void noteListStart(const std::string& item);

    // Adds to `error` what the reader knows about it: the line where its record began, the lines
    // to quote, and the earlier record of the problem that probably put the reading out of step.
    // `error.line` and `error.record` must be set.
    void explain(InputError& error) const;

    // The shape of a record as read: where its values came from and what was skipped after them.
    struct RecordShape {
        std::string record;       // the record's name in messages
        int firstLine = 0;        // line of its first value
        int lastLine = 0;         // line of its last value
        int valueCount = 0;       // values it takes; 0 for a text record
        int valuesOnFirstLine = 0;  // values its first line holds, up to a slash
        std::string skipped;      // text after its last value on its last line, skipped unread
    };
    // The records of the current problem read so far, in order.
    const std::vector<RecordShape>& history() const { return history_; }

private:
    using Target = std::variant<int*, double*>;
    std::optional<InputError> readValues(std::string_view record, Target* targets, std::size_t count);
    // The next line without its line end, counted; nothing when the file has ended.
    std::optional<std::string_view> takeLine();
    // An error at the current line that names `record` and the problem.
    InputError errorHere(std::string_view record) const;

    struct AnnouncedCount {
        std::string item;         // "tie-back": the records "tie-back 1 of 2", "tie-back 2 of 2"
        int count = 0;
        std::string countRecord;  // "control record"
        int valueNumber = 0;
        int line = 0;
        std::size_t countRecordIndex = 0;  // position of the count record in the history, when it
                                           // was the last record read; else past the end
    };
    const AnnouncedCount* countOf(const std::string& record, int& number) const;
    void explainStep(InputError& error, std::size_t faultIndex) const;
    void addStepNote(InputError& error, const RecordShape& record, bool isLast) const;
    void addCountNote(InputError& error, const std::vector<const RecordShape*>& records, std::size_t k) const;
    void addCountNote(InputError& error, const AnnouncedCount& count, bool moreAnnounced) const;

    struct Viewing {};
    FreeFieldReader(Viewing, std::string_view text, std::string fileName);

    std::unique_ptr<const std::string> owned_;  // the text when the reader holds it; stays put on a move
    std::string_view text_;
    std::string fileName_;
    std::vector<std::size_t> lineStarts_;  // offset in text_ of each line read, by line number - 1
    std::vector<RecordShape> history_;
    std::vector<AnnouncedCount> counts_;
    int recordStart_ = 0;  // line of the first value of the record being read
    int recordValueCount_ = 0;  // values the record being read takes
    std::size_t position_ = 0;  // start of the next unread line in text_
    int lineNumber_ = 0;
    int problemNumber_ = 0;
};

}  // namespace kestro::input
