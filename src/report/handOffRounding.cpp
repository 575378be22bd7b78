// The rounding a number takes where it crosses from one subsystem to the next as a written field.
#include "report/handOffRounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "report/decimalDigits.h"
#include "report/fieldFormat.h"

namespace kestro::report {
namespace {

constexpr std::array<double, 23> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The real of a written exponent field ("-0.12346E+03", " 1.235E-01"), read as the correctly
// rounded double the reader gives. Digits below 2^53 times an exact power of ten make one correctly
// rounded operation on exact operands; other texts take the library's reader.
std::optional<double> readExponentField(std::string_view text) {
    std::uint64_t digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool afterPoint = false;
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    if (negative || text[at] == '+') ++at;
    for (; at < text.size() && text[at] != 'E'; ++at) {
        const char c = text[at];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++digitCount;
        if (afterPoint) ++decimals;
    }
    int exponent = 0;
    const auto [end, status] = std::from_chars(text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0),
                                               text.data() + text.size(), exponent);
    const int power = exponent - decimals;
    if (status == std::errc() && end == text.data() + text.size() && digitCount <= 15 &&
        power >= -22 && power <= 22) {
        const auto magnitude = static_cast<double>(digits);
        const double value = power >= 0 ? magnitude * exactPowersOfTen[static_cast<std::size_t>(power)]
                                        : magnitude / exactPowersOfTen[static_cast<std::size_t>(-power)];
        return negative ? -value : value;
    }
    double value = 0.0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || last != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text path: the field written, then read back.
std::optional<double> writtenAndReadBack(double value, HandOffField field) {
    thread_local std::string text;
    text.clear();
    appendExponent(text, value, field.width, field.decimals, field.scale);
    const std::size_t start = text.find_first_not_of(' ');
    // Only the form with its exponent letter reads back: asterisks, the texts of values that are
    // not finite and three-digit exponents without their letter are not real numbers of a record.
    const std::size_t letter = start == std::string::npos ? start : text.find('E', start);
    if (letter == std::string::npos || letter + 1 >= text.size()) return std::nullopt;
    return readExponentField(std::string_view(text).substr(start));
}

}  // namespace

std::optional<double> roundAsHandedOffByText(double value, HandOffField field) {
    if (!std::isfinite(value) || field.scale <= -field.decimals || field.scale >= field.decimals + 2) {
        return std::nullopt;
    }
    return writtenAndReadBack(value, field);
}

}  // namespace kestro::report
