// Reads the free-field records and the title lines of an input file.
#include "input/freeFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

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

}  // namespace

FreeFieldReader::FreeFieldReader(std::string text, std::string fileName)
    : text_(std::move(text)), fileName_(std::move(fileName)) {}

bool FreeFieldReader::atEnd() const { return position_ >= text_.size(); }

std::optional<std::string_view> FreeFieldReader::takeLine() {
    if (atEnd()) return std::nullopt;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + position_, end - position_);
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
                return error;
            }
            line = *next;
            continue;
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
        if (line.front() == '/') break;  // the remaining targets keep what they held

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
            return error;
        }
        ++given;
        separatorDue = true;
    }
    return std::nullopt;
}

ReadResult<std::string> FreeFieldReader::readText(std::string_view record, std::size_t width) {
    const auto line = takeLine();
    if (!line) {
        InputError error = errorHere(record);
        error.endsEarly = true;
        return error;
    }
    return std::string(line->substr(0, width));
}

}  // namespace kestro::input
