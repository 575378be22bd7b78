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

std::optional<double> roundAsHandedOff(double value, HandOffField field) {
    // The same outcome as writtenAndReadBack, without the text where the digits allow: the field's
    // significant digits n and exponent give n x 10^p, one correctly rounded operation when n is
    // below 2^53 and 10^p exact.
    const int decimals = field.decimals;
    const int scale = field.scale;
    if (!std::isfinite(value) || scale <= -decimals || scale >= decimals + 2) return std::nullopt;
    const int significant = scale > 0 ? decimals + 1 : decimals + scale;
    if (significant > 15) return writtenAndReadBack(value, field);
    const double magnitude = std::fabs(value);
    std::uint64_t digits = 0;
    int firstDigitExponent = 0;  // magnitude ~ d.ddd x 10^firstDigitExponent
    int printedExponent = 0;     // a zero prints E+00 under any scale
    if (magnitude != 0.0) {
        if (!roundToSignificant(magnitude, significant, digits, firstDigitExponent)) {
            return writtenAndReadBack(value, field);
        }
        printedExponent = firstDigitExponent + 1 - scale;
    }
    // An exponent of three digits loses its letter, and does not read back as a real.
    if (printedExponent < -99 || printedExponent > 99) return std::nullopt;
    // The narrowest form: the sign, the mantissa without its leading zero, E and the signed exponent.
    const int mantissaLength = scale > 0 ? significant + 1 : 1 - scale + significant;
    const int shortestLength = (std::signbit(value) ? 1 : 0) + mantissaLength + 4;
    if (shortestLength > field.width) return std::nullopt;
    if (magnitude == 0.0) return value;  // the zero reads back with its sign
    const int power = firstDigitExponent - (significant - 1);
    if (power < -22 || power > 22) return writtenAndReadBack(value, field);
    const auto n = static_cast<double>(digits);
    const double result = power >= 0 ? n * exactPowersOfTen[static_cast<std::size_t>(power)]
                                     : n / exactPowersOfTen[static_cast<std::size_t>(-power)];
    return value < 0 ? -result : result;
}

}  // namespace kestro::report
