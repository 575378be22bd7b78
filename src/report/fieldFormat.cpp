// Edit-descriptor fields of report lines: integers, fixed and exponent reals, texts and logicals.
#include "report/fieldFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kestro::report {
namespace {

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
    std::array<char, 400> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc{}) return {};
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
    std::array<char, 32> buffer{};
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), end);
    if (minDigits > 0 && static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    if (value < 0) digits.insert(0, 1, '-');
    appendAligned(out, digits, width);
}

void appendFixed(std::string& out, double value, int width, int decimals, int scale) {
    if (appendNonFinite(out, value, width)) return;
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
    std::string text = (std::signbit(value) ? "-" : "") + digits;
    // Without its leading zero a value below one must still show a digit: F1.0 of 0 is "*".
    if (static_cast<int>(text.size()) > width && digits.rfind("0.", 0) == 0 && digits.size() > 2) {
        text = (std::signbit(value) ? "-" : "") + digits.substr(1);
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
    std::string digits;  // the significant digits, without point
    int exponent = 0;    // of the form 0.ddd x 10^exponent
    if (magnitude == 0.0) {
        digits.assign(static_cast<std::size_t>(significant), '0');
    } else {
        std::array<char, 64> buffer{};
        auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
        const std::string text(buffer.data(), end);
        const auto e = text.find('e');
        for (std::size_t i = 0; i < e; ++i) {
            if (text[i] != '.') digits += text[i];
        }
        exponent = std::atoi(text.c_str() + e + 1) + 1;
    }
    std::string mantissa;
    if (scale > 0) {
        const auto before = static_cast<std::size_t>(scale);
        mantissa = digits.substr(0, before) + "." + digits.substr(before);
    } else {
        mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    }
    if (magnitude != 0.0) exponent -= scale;

    std::string exponentText;
    const int exponentMagnitude = std::abs(exponent);
    const char exponentSign = exponent < 0 ? '-' : '+';
    if (exponentDigits > 0) {
        std::string number = std::to_string(exponentMagnitude);
        if (static_cast<int>(number.size()) > exponentDigits) {
            appendAsterisks(out, width);
            return;
        }
        number.insert(0, static_cast<std::size_t>(exponentDigits) - number.size(), '0');
        exponentText = std::string(1, letter) + exponentSign + number;
    } else if (exponentMagnitude <= 99) {
        exponentText = std::string(1, letter) + exponentSign + (exponentMagnitude < 10 ? "0" : "") +
                       std::to_string(exponentMagnitude);
    } else if (exponentMagnitude <= 999) {
        exponentText = std::string(1, exponentSign) + std::to_string(exponentMagnitude);
    } else {
        appendAsterisks(out, width);
        return;
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    std::string text = sign + mantissa + exponentText;
    if (static_cast<int>(text.size()) > width && scale <= 0) {
        text = sign + mantissa.substr(1) + exponentText;
    }
    appendAligned(out, text, width);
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
