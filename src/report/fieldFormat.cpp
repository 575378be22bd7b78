// Edit-descriptor fields of report lines: integers, fixed and exponent reals, texts and logicals.
#include "report/fieldFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "report/decimalDigits.h"

namespace kestro::report {
namespace {

// Lengthens the line by `width` characters and returns where they begin, for the caller to fill.
char* grow(std::string& out, int width) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(width));
    return out.data() + start;
}

void appendAsterisks(std::string& out, int width) {
    if (width > 0) out.append(static_cast<std::size_t>(width), '*');
}

// Right-aligns a finished field, or prints asterisks when it is wider than the field.
void appendAligned(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) {
        appendAsterisks(out, width);
        return;
    }
    appendBlanks(out, width - static_cast<int>(text.size()));
    out.append(text);
}

// NaN and infinity as the Fortran run-time library prints them.
bool appendNonFinite(std::string& out, double value, int width) {
    if (std::isfinite(value)) return false;
    if (std::isnan(value)) {
        appendAligned(out, "NaN", width);
        return true;
    }
    // The long form needs 8 columns, 9 with the minus sign of a negative infinity.
    if (value < 0) {
        appendAligned(out, width >= 9 ? "-Infinity" : "-Inf", width);
    } else {
        appendAligned(out, width >= 8 ? "Infinity" : "Inf", width);
    }
    return true;
}

// Decimal digits of |value| rounded to `decimals` places, as "int.frac" without sign.
std::string fixedDigits(double magnitude, int decimals) {
    std::array<char, decimalBufferSize> buffer;
    char* end = writeFixedDigits(buffer.data(), magnitude, decimals);
    if (end == nullptr) return {};
    return std::string(buffer.data(), end);
}

// Moves the decimal point of "int.frac" (or "int" when it has none) k places to the right.
std::string shiftPoint(const std::string& digits, int k) {
    std::string integerPart = digits;
    std::string fraction;
    if (auto point = digits.find('.'); point != std::string::npos) {
        integerPart = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    if (k > 0) {
        const auto move = static_cast<std::size_t>(k);
        if (fraction.size() < move) fraction.append(move - fraction.size(), '0');
        integerPart += fraction.substr(0, move);
        fraction.erase(0, move);
    } else if (k < 0) {
        const auto move = static_cast<std::size_t>(-k);
        if (integerPart.size() < move + 1) integerPart.insert(0, move + 1 - integerPart.size(), '0');
        fraction.insert(0, integerPart.substr(integerPart.size() - move));
        integerPart.erase(integerPart.size() - move);
    }
    const auto firstDigit = integerPart.find_first_not_of('0');
    integerPart = firstDigit == std::string::npos ? "0" : integerPart.substr(firstDigit);
    return integerPart + "." + fraction;
}

}  // namespace

void appendBlanks(std::string& out, int count) {
    if (count > 0) out.append(static_cast<std::size_t>(count), ' ');
}

void appendInteger(std::string& out, long long value, int width, int minDigits) {
    if (minDigits == 0 && value == 0) {
        appendBlanks(out, width);
        return;
    }
    // Sign, zeros up to m digits, digits: built from the right end of the buffer.
    std::array<char, 24> magnitudeDigits;
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char* end = std::to_chars(magnitudeDigits.data(), magnitudeDigits.data() + magnitudeDigits.size(), magnitude).ptr;
    const auto count = static_cast<int>(end - magnitudeDigits.data());
    const int zeros = minDigits > count ? minDigits - count : 0;
    const int length = (value < 0 ? 1 : 0) + zeros + count;
    if (length > width) {
        appendAsterisks(out, width);
        return;
    }
    char* at = grow(out, width);
    at = std::fill_n(at, width - length, ' ');
    if (value < 0) *at++ = '-';
    at = std::fill_n(at, zeros, '0');
    std::copy(magnitudeDigits.data(), end, at);
}

void appendFixed(std::string& out, double value, int width, int decimals, int scale) {
    if (appendNonFinite(out, value, width)) return;
    const bool negative = std::signbit(value);
    if (scale == 0) {
        // Without a scale factor the rounded expansion is the field as it stands: it is written
        // straight into the line, the point added where no decimals follow it.
        std::array<char, decimalBufferSize> buffer;
        const char* end = writeFixedDigits(buffer.data(), std::fabs(value), decimals);
        if (end != nullptr) {
            std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
            const bool pointAdded = decimals == 0;
            int length = (negative ? 1 : 0) + static_cast<int>(digits.size()) + (pointAdded ? 1 : 0);
            if (length > width && digits.size() > 2 && digits.starts_with("0.")) {
                digits.remove_prefix(1);
                --length;
            }
            if (length > width) {
                appendAsterisks(out, width);
                return;
            }
            char* at = grow(out, width);
            at = std::fill_n(at, width - length, ' ');
            if (negative) *at++ = '-';
            at = std::copy(digits.begin(), digits.end(), at);
            if (pointAdded) *at = '.';
            return;
        }
    }
    // The scale factor moves the decimal point of the exact decimal expansion, so that 1P F10.3
    // prints 1.5 as 15.000 without a binary multiplication.
    const int roundedPlaces = decimals + scale;
    std::string digits;
    if (roundedPlaces >= 0) {
        digits = shiftPoint(fixedDigits(std::fabs(value), roundedPlaces), scale);
    } else {
        digits = shiftPoint(fixedDigits(std::fabs(value) / std::pow(10.0, -roundedPlaces), 0),
                            -decimals);
    }
    if (digits.empty()) {
        appendAsterisks(out, width);
        return;
    }
    std::string text = (negative ? "-" : "") + digits;
    // Without its leading zero a value below one must still show a digit: F1.0 of 0 is "*".
    if (static_cast<int>(text.size()) > width && digits.rfind("0.", 0) == 0 && digits.size() > 2) {
        text = (negative ? "-" : "") + digits.substr(1);
    }
    appendAligned(out, text, width);
}

void appendExponent(std::string& out, double value, int width, int decimals, int scale,
                    char letter, int exponentDigits) {
    if (appendNonFinite(out, value, width)) return;
    // With scale k the mantissa holds d + 1 significant digits when k > 0, else d + k.
    if (scale <= -decimals || scale >= decimals + 2) {
        appendAsterisks(out, width);
        return;
    }
    const int significant = scale > 0 ? decimals + 1 : decimals + scale;
    const double magnitude = std::fabs(value);
    // The significant digits without point, and the exponent of the form 0.ddd x 10^exponent.
    std::array<char, decimalBufferSize> digits;
    std::size_t digitCount = 0;
    int exponent = 0;
    if (significant > static_cast<int>(digits.size()) - 8) {
        appendAsterisks(out, width);  // no field of a report carries this many digits
        return;
    }
    if (magnitude == 0.0) {
        digitCount = static_cast<std::size_t>(significant);
        std::fill_n(digits.begin(), digitCount, '0');
    } else {
        int firstDigitExponent = 0;
        const char* end = writeSignificantDigits(digits.data(), magnitude, significant, firstDigitExponent);
        if (end == nullptr) {
            appendAsterisks(out, width);
            return;
        }
        digitCount = static_cast<std::size_t>(end - digits.data());
        exponent = firstDigitExponent + 1 - scale;
    }

    // The exponent part: the letter, the sign and the digits padded with zeros; three digits take
    // the place of the letter.
    const int exponentMagnitude = std::abs(exponent);
    const char exponentSign = exponent < 0 ? '-' : '+';
    std::array<char, 8> number;
    const auto numberEnd = std::to_chars(number.data(), number.data() + number.size(), exponentMagnitude).ptr;
    const int numberLength = static_cast<int>(numberEnd - number.data());
    bool withLetter = true;
    int zeros = 0;
    if (exponentDigits > 0) {
        if (numberLength > exponentDigits) {
            appendAsterisks(out, width);
            return;
        }
        zeros = exponentDigits - numberLength;
    } else if (exponentMagnitude <= 99) {
        zeros = exponentMagnitude < 10 ? 1 : 0;
    } else if (exponentMagnitude <= 999) {
        withLetter = false;
    } else {
        appendAsterisks(out, width);
        return;
    }
    const int exponentLength = (withLetter ? 1 : 0) + 1 + zeros + numberLength;

    // The mantissa: "d.ddd" with the scale's digits before the point, or "0." with -k zeros.
    const bool negative = std::signbit(value);
    const int count = static_cast<int>(digitCount);
    int mantissaLength = scale > 0 ? count + 1 : 2 - scale + count;
    bool leadingZero = scale <= 0;
    int length = (negative ? 1 : 0) + mantissaLength + exponentLength;
    if (length > width && leadingZero) {
        leadingZero = false;
        --mantissaLength;
        --length;
    }
    if (length > width) {
        appendAsterisks(out, width);
        return;
    }
    // The field is written in place: one growth of the line, then plain stores.
    char* at = grow(out, width);
    at = std::fill_n(at, width - length, ' ');
    if (negative) *at++ = '-';
    if (scale > 0) {
        const auto before = static_cast<std::size_t>(scale);
        at = std::copy_n(digits.data(), before, at);
        *at++ = '.';
        at = std::copy_n(digits.data() + before, digitCount - before, at);
    } else {
        if (leadingZero) *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -scale, '0');
        at = std::copy_n(digits.data(), digitCount, at);
    }
    if (withLetter) *at++ = letter;
    *at++ = exponentSign;
    at = std::fill_n(at, zeros, '0');
    std::copy(number.data(), numberEnd, at);
}

void appendText(std::string& out, std::string_view text, int width) {
    if (width < 0) {
        out.append(text);
    } else if (static_cast<int>(text.size()) >= width) {
        out.append(text.substr(0, static_cast<std::size_t>(width)));
    } else {
        appendBlanks(out, width - static_cast<int>(text.size()));
        out.append(text);
    }
}

void appendLogical(std::string& out, bool value, int width) {
    appendBlanks(out, width - 1);
    if (width > 0) out += value ? 'T' : 'F';
}

}  // namespace kestro::report
