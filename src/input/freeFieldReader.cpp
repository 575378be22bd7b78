// Reads the free-field records and the title lines of an input file.
#include "input/freeFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "input/deckRecords.h"

namespace kestro::input {

namespace {

constexpr auto integerExpected = "an integer";
constexpr auto integerRangeExpected = "an integer from -2147483648 to 2147483647";
constexpr auto realExpected = "a real number";
// The largest double is 1.7976931348623157E+308; the bound is rounded down so that every value
// rejected for its size lies outside the range the message states.
constexpr auto realRangeExpected = "a real number from -1.797E+308 to 1.797E+308";

enum class ValueFault { none, wrongKind, outOfRange };

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }
bool isSign(char c) { return c == '+' || c == '-'; }

// The leading run of digits of `text`, removed from it.
std::string_view takeDigits(std::string_view& text) {
    const auto length = static_cast<std::size_t>(
        std::find_if_not(text.begin(), text.end(), isDigit) - text.begin());
    const std::string_view digits = text.substr(0, length);
    text.remove_prefix(length);
    return digits;
}

ValueFault parseInteger(std::string_view text, int& value) {
    std::string_view rest = text;
    if (!rest.empty() && isSign(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), isDigit)) {
        return ValueFault::wrongKind;
    }
    // from_chars takes a minus but no plus.
    if (text.front() == '+') text.remove_prefix(1);
    int result = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (status == std::errc::result_out_of_range) return ValueFault::outOfRange;
    if (status != std::errc() || end != text.data() + text.size()) return ValueFault::wrongKind;
    value = result;
    return ValueFault::none;
}

// A real is [sign] digits [. [digits]] or [sign] . digits, then an optional exponent: E or D
// (either case), an optional sign and digits.
ValueFault parseReal(std::string_view text, double& value) {
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && isSign(rest.front())) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::string_view wholeDigits = takeDigits(rest);
    bool hasPoint = false;
    std::string_view fractionDigits;
    if (!rest.empty() && rest.front() == '.') {
        hasPoint = true;
        rest.remove_prefix(1);
        fractionDigits = takeDigits(rest);
    }
    if (wholeDigits.empty() && fractionDigits.empty()) return ValueFault::wrongKind;
    bool exponentNegative = false;
    std::string_view exponentDigits;
    if (!rest.empty()) {
        const char letter = rest.front();
        if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') {
            return ValueFault::wrongKind;
        }
        rest.remove_prefix(1);
        if (!rest.empty() && isSign(rest.front())) {
            exponentNegative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        exponentDigits = takeDigits(rest);
        if (exponentDigits.empty() || !rest.empty()) return ValueFault::wrongKind;
    }

    // The C++ form of the same number: no plus sign, and E for the D exponent.
    std::string written;
    if (negative) written += '-';
    written += wholeDigits;
    if (hasPoint) {
        written += '.';
        written += fractionDigits;
    }
    if (!exponentDigits.empty()) {
        written += exponentNegative ? "e-" : "e";
        written += exponentDigits;
    }
    double result = 0.0;
    const auto [end, status] =
        std::from_chars(written.data(), written.data() + written.size(), result);
    if (status == std::errc::result_out_of_range) {
        // Out of range is either too large or too small for a double. The decimal place of the
        // first significant digit tells which: a number too small to hold reads as zero.
        const std::string digits = std::string(wholeDigits) + std::string(fractionDigits);
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            value = negative ? -0.0 : 0.0;
            return ValueFault::none;
        }
        constexpr long exponentCap = 100000;  // far beyond the range of a double either way
        long exponent = 0;
        for (const char digit : exponentDigits) {
            exponent = std::min(exponent * 10 + (digit - '0'), exponentCap);
        }
        if (exponentNegative) exponent = -exponent;
        const long place =
            static_cast<long>(wholeDigits.size()) - static_cast<long>(first) - 1 + exponent;
        if (place > 0) return ValueFault::outOfRange;
        value = negative ? -0.0 : 0.0;
        return ValueFault::none;
    }
    if (status != std::errc() || end != written.data() + written.size()) {
        return ValueFault::wrongKind;
    }
    if (!std::isfinite(result)) return ValueFault::outOfRange;
    value = result;
    return ValueFault::none;
}

// Values on a line up to a slash, as the reader would take them (empty values not counted).
int countValues(std::string_view line) {
    int count = 0;
    while (!line.empty()) {
        if (line.front() == '/') break;
        if (isBlank(line.front()) || line.front() == ',') {
            line.remove_prefix(1);
            continue;
        }
        const auto length = static_cast<std::size_t>(
            std::find_if(line.begin(), line.end(), endsValue) - line.begin());
        line.remove_prefix(length);
        ++count;
    }
    return count;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string valuesText(int count) { return count == 1 ? "1 value" : std::to_string(count) + " values"; }

// Where "`item` i of n" stands in `record` as a whole word: i, or 0.
int memberNumber(const std::string& record, const std::string& item) {
    for (std::size_t at = record.find(item + " "); at != std::string::npos; at = record.find(item + " ", at + 1)) {
        if (at != 0 && record[at - 1] != ' ') continue;
        std::string_view rest(record);
        rest.remove_prefix(at + item.size() + 1);
        const std::string_view digits = takeDigits(rest);
        if (digits.empty() || !rest.starts_with(" of ")) continue;
        int number = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        return number;
    }
    return 0;
}


}  // namespace

FreeFieldReader::FreeFieldReader(std::string text, std::string fileName)
    : owned_(std::make_unique<const std::string>(std::move(text))), text_(*owned_), fileName_(std::move(fileName)) {}

FreeFieldReader::FreeFieldReader(Viewing, std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

FreeFieldReader FreeFieldReader::over(std::string_view text, std::string fileName) {
    return FreeFieldReader(Viewing{}, text, std::move(fileName));
}

void FreeFieldReader::setProblemNumber(int problemNumber) {
    problemNumber_ = problemNumber;
    // The title of the new problem is the last record read: it stays, so that a fault in the
    // control record can look back at it.
    if (!history_.empty()) history_.erase(history_.begin(), history_.end() - 1);
    counts_.clear();
}

int FreeFieldReader::recordLineOf(std::string_view record) const {
    for (auto r = history_.rbegin(); r != history_.rend(); ++r) {
        if (r->record == record) return r->firstLine;
    }
    return 0;
}

std::string_view FreeFieldReader::lineText(int number) const {
    if (number < 1 || number > static_cast<int>(lineStarts_.size())) return {};
    const std::size_t start = lineStarts_[static_cast<std::size_t>(number - 1)];
    std::size_t end = text_.find('\n', start);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line(text_.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void FreeFieldReader::noteCount(std::string item, int count, std::string countRecord, int valueNumber, int line,
                                bool listFollows) {
    counts_.push_back(AnnouncedCount{std::move(item), count, std::move(countRecord), valueNumber, line,
                                     history_.size() + 1});
    if (listFollows) noteListStart(counts_.back().item);
}

void FreeFieldReader::noteListStart(const std::string& item) {
    for (AnnouncedCount& count : counts_) {
        if (count.item == item && !history_.empty()) count.countRecordIndex = history_.size() - 1;
    }
}

const FreeFieldReader::AnnouncedCount* FreeFieldReader::countOf(const std::string& record, int& number) const {
    for (const AnnouncedCount& count : counts_) {
        number = memberNumber(record, count.item);
        if (number != 0) return &count;
    }
    return nullptr;
}

void FreeFieldReader::explain(InputError& error) const {
    // The record of the fault: the last one of its name in the problem, when it was read whole.
    // A record stopped within its values is not in the history; one read whole and found wrong
    // afterwards is its last record of that name.
    std::size_t faultIndex = history_.size();
    for (std::size_t i = history_.size(); recordStart_ == 0 && i-- > 0;) {
        if (history_[i].record == error.record) {
            faultIndex = i;
            break;
        }
    }
    int firstLine = error.line;
    if (faultIndex < history_.size() && history_[faultIndex].firstLine < error.line) {
        firstLine = history_[faultIndex].firstLine;
    } else if (recordStart_ != 0 && recordStart_ < error.line) {
        firstLine = recordStart_;
    }
    if (firstLine != error.line) error.recordLine = firstLine;
    for (const int line : {firstLine, error.line}) {
        if (!error.quotedLines.empty() && error.quotedLines.back().first == line) continue;
        const std::string_view text = lineText(line);
        if (trimmed(text).empty()) continue;
        error.quotedLines.emplace_back(line, std::string(text));
    }
    explainStep(error, faultIndex);
}

// A record whose values do not match its line, in a file whose records each fill a line of
// their own, is where a value too few or too many, or a wrong count, put the reading out of step.
void FreeFieldReader::explainStep(InputError& error, std::size_t faultIndex) const {
    // The records read so far, and the record stopped within its values (not in the history).
    std::vector<const RecordShape*> records;
    const std::size_t end = std::min(faultIndex + 1, history_.size());
    for (std::size_t i = 0; i < end; ++i) records.push_back(&history_[i]);
    RecordShape stopped;
    if (recordStart_ != 0 && recordValueCount_ > 0) {
        stopped = RecordShape{.record = error.record,
                              .firstLine = recordStart_,
                              .lastLine = error.line,
                              .valueCount = recordValueCount_,
                              .valuesOnFirstLine = countValues(lineText(recordStart_))};
        records.push_back(&stopped);
    }
    std::size_t k = 0;
    for (; k < records.size(); ++k) {
        const RecordShape& r = *records[k];
        if (r.valueCount == 0) continue;
        const bool isStopped = &r == &stopped;
        if (!r.skipped.empty() || r.valuesOnFirstLine < r.valueCount ||
            (isStopped && r.valuesOnFirstLine != r.valueCount)) {
            break;
        }
    }
    if (k == records.size()) return;
    const RecordShape& r = *records[k];
    // A file that ends within a record says so itself; only a count can add to that.
    if (&r != &stopped || !error.endsEarly) addStepNote(error, r, k + 1 == records.size());
    addCountNote(error, records, k);
}

void FreeFieldReader::addStepNote(InputError& error, const RecordShape& r, bool isLast) const {
    const bool isFault = isLast && r.record == error.record;
    std::string text = r.record + " takes " + valuesText(r.valueCount);
    // The fields of the record, from the record table, tell what belongs on its line.
    const DeckRecord* described = describeRecord(r.record);
    if (described != nullptr && static_cast<int>(described->fields.size()) == r.valueCount) {
        const char* separator = " (";
        for (const DeckField& field : described->fields) {
            text += separator + std::string(field.name);
            separator = ", ";
        }
        text += ")";
    }
    text += ", but line " + std::to_string(r.firstLine) + " holds " + std::to_string(r.valuesOnFirstLine);
    if (r.lastLine != r.firstLine && r.valuesOnFirstLine < r.valueCount) {
        text += ": it took the rest from line " + std::to_string(r.lastLine);
        if (!r.skipped.empty()) text += " and skipped '" + echoedValue(r.skipped) + "' after them";
    } else if (!r.skipped.empty()) {
        text += ": '" + echoedValue(r.skipped) + "' after its values was skipped";
    }
    if (!isFault) text += "; the records after it were read from the wrong values";
    const auto quote = [this](int line) { return std::pair<int, std::string>(line, std::string(lineText(line))); };
    std::vector<std::pair<int, std::string>> quoted;
    for (const int line : {r.firstLine, r.lastLine}) {
        const bool shown = std::any_of(error.quotedLines.begin(), error.quotedLines.end(),
                                       [line](const auto& q) { return q.first == line; }) ||
                           (!quoted.empty() && quoted.back().first == line);
        if (!shown && !trimmed(lineText(line)).empty()) quoted.push_back(quote(line));
    }
    error.notes.push_back({r.firstLine, "the reading probably went out of step here: " + text, quoted});
}

void FreeFieldReader::addCountNote(InputError& error, const std::vector<const RecordShape*>& records,
                                   std::size_t k) const {
    const RecordShape& r = *records[k];

    // A wrong count: the first record out of step is a later member of a counted list (more
    // announced than follow), or the record right after its last member or after a count of none
    // (fewer announced).
    int number = 0;
    const AnnouncedCount* count = countOf(r.record, number);
    const bool member = count != nullptr;
    const bool moreAnnounced = member && number >= 2;
    if (!moreAnnounced) count = nullptr;
    std::vector<const AnnouncedCount*> fewer;
    if (!member && k > 0) {
        count = countOf(records[k - 1]->record, number);
        if (count != nullptr && number == count->count) fewer.push_back(count);
        count = nullptr;
        // Lists announced as empty that would have begun where this record stands.
        for (const AnnouncedCount& c : counts_) {
            if (c.count == 0 && c.countRecordIndex == k - 1) fewer.push_back(&c);
        }
    }
    if (count != nullptr) addCountNote(error, *count, true);
    for (const AnnouncedCount* c : fewer) addCountNote(error, *c, false);
}

void FreeFieldReader::addCountNote(InputError& error, const AnnouncedCount& counted, bool moreAnnounced) const {
    const AnnouncedCount* count = &counted;
    const auto quote = [this](int line) { return std::pair<int, std::string>(line, std::string(lineText(line))); };
    std::vector<std::pair<int, std::string>> countLine;
    const bool shown = std::any_of(error.quotedLines.begin(), error.quotedLines.end(),
                                   [count](const auto& q) { return q.first == count->line; });
    if (!shown) countLine.push_back(quote(count->line));
    error.notes.push_back({count->line,
                           count->countRecord + ", value " + std::to_string(count->valueNumber) +
                               ", announces " + std::to_string(count->count) + " " + count->item +
                               (count->count == 1 ? "" : "s") + ": probably " + (moreAnnounced ? "more" : "fewer") +
                               " than follow",
                           countLine});
}

bool FreeFieldReader::atEnd() const { return position_ >= text_.size(); }

std::optional<std::string_view> FreeFieldReader::takeLine() {
    if (atEnd()) return std::nullopt;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line(text_.data() + position_, end - position_);
    lineStarts_.push_back(position_);
    position_ = std::min(end + 1, text_.size());
    // A file written on Windows ends its lines with a carriage return and a line feed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return line;
}

InputError FreeFieldReader::errorHere(std::string_view record) const {
    InputError error;
    error.fileName = fileName_;
    // At the end of the file this is its last line; an empty file has only line 1.
    error.line = std::max(lineNumber_, 1);
    error.problemNumber = problemNumber_;
    error.record = std::string(record);
    return error;
}

std::optional<InputError> FreeFieldReader::readValues(std::string_view record, Target* targets,
                                                      std::size_t count) {
    // `line` is what is left of the current line; what is left when the record is complete is
    // skipped, since the next record starts on a new line.
    std::string_view line;
    bool begun = false;
    // A value was just read: a comma that follows it is its separator, not an empty value. At the
    // start of the record a comma stands for an empty first value.
    bool separatorDue = false;
    std::size_t given = 0;
    RecordShape shape{.record = std::string(record), .valueCount = static_cast<int>(count)};
    recordStart_ = 0;
    recordValueCount_ = static_cast<int>(count);
    while (given < count) {
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (line.empty()) {
            // A line end separates values as a blank does, so the record goes on on the next line.
            const auto next = takeLine();
            if (!next) {
                InputError error = errorHere(record);
                error.endsEarly = true;
                error.missingCount = begun ? static_cast<int>(count - given) : 0;
                error.valueCount = static_cast<int>(count);
                explain(error);
                return error;
            }
            line = *next;
            continue;
        }
        if (!begun) {
            shape.firstLine = lineNumber_;
            shape.valuesOnFirstLine = countValues(line);
            recordStart_ = lineNumber_;
        }
        begun = true;
        if (line.front() == ',') {
            line.remove_prefix(1);
            if (separatorDue) {
                separatorDue = false;
            } else {
                ++given;  // an empty value: the target keeps what it held
            }
            continue;
        }
        if (line.front() == '/') {
            line = {};  // the remaining targets keep what they held; text after the slash is no value
            break;
        }

        const auto length = static_cast<std::size_t>(
            std::find_if(line.begin(), line.end(), endsValue) - line.begin());
        const std::string_view text = line.substr(0, length);
        line.remove_prefix(length);

        ValueFault fault = ValueFault::none;
        const char* expected = nullptr;
        if (int** integer = std::get_if<int*>(&targets[given])) {
            fault = parseInteger(text, **integer);
            expected = fault == ValueFault::outOfRange ? integerRangeExpected : integerExpected;
        } else {
            fault = parseReal(text, *std::get<double*>(targets[given]));
            expected = fault == ValueFault::outOfRange ? realRangeExpected : realExpected;
        }
        if (fault != ValueFault::none) {
            InputError error = errorHere(record);
            error.valueNumber = static_cast<int>(given) + 1;
            error.found = std::string(text);
            error.expected = expected;
            explain(error);
            return error;
        }
        ++given;
        separatorDue = true;
    }
    // A record that ends at a slash took no more from its line than its values; the comma that may
    // follow the last value is its separator.
    line = trimmed(line);
    if (separatorDue && !line.empty() && line.front() == ',') line = trimmed(line.substr(1));
    if (shape.valuesOnFirstLine == 0 || count == 0) shape.valuesOnFirstLine = static_cast<int>(count);
    shape.lastLine = lineNumber_;
    shape.skipped = std::string(line);
    if (shape.firstLine == 0) shape.firstLine = lineNumber_;
    history_.push_back(std::move(shape));
    recordStart_ = 0;
    return std::nullopt;
}

ReadResult<std::string> FreeFieldReader::readText(std::string_view record, std::size_t width) {
    const auto line = takeLine();
    if (!line) {
        InputError error = errorHere(record);
        recordStart_ = lineNumber_ + 1;  // the record would have begun after the last line
        recordValueCount_ = 0;
        error.endsEarly = true;
        explain(error);
        return error;
    }
    history_.push_back(RecordShape{.record = std::string(record), .firstLine = lineNumber_, .lastLine = lineNumber_});
    return std::string(line->substr(0, width));
}

}  // namespace kestro::input
