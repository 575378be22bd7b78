// Correctly rounded decimal digits of a double, as the number fields of a report need them.
#include "report/decimalDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace kestro::report {
namespace {

// The powers of ten that a double holds exactly.
constexpr int largestExactPower = 22;
constexpr std::array<double, largestExactPower + 1> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Powers of ten from 10^smallestRoughPower, close enough to guess a decimal exponent.
constexpr int smallestRoughPower = -40;
constexpr std::array<double, 81> roughPowersOfTen = [] {
    std::array<double, 81> powers{};
    double power = 1.0;
    for (int i = 0; i < 40; ++i) power /= 10.0;
    for (double& entry : powers) {
        entry = power;
        power *= 10.0;
    }
    return powers;
}();

// Below this a scaled value and its half-integers are exact doubles, so that its distance to the
// nearest half-integer decides the rounding (2^52).
constexpr double largestScaledValue = 4503599627370496.0;

// The most significant digits the fast path produces: its scaled value stays below 2^52.
constexpr int largestFastSignificant = 15;

// a * b = product + error exactly, for products far from overflow and underflow.
double productError(double a, double b, double product) {
#if defined(__FMA__)
    return std::fma(a, b, -product);
#else
    // Dekker's product: each factor split into halves of 26 bits whose products are exact.
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double aBig = splitter * a;
    const double aHigh = aBig - (aBig - a);
    const double aLow = a - aHigh;
    const double bBig = splitter * b;
    const double bHigh = bBig - (bBig - b);
    const double bLow = b - bHigh;
    return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
#endif
}

// The integer nearest to scaled + remainder (exactly; remainder is at most half an ulp of scaled
// and only its sign matters), ties to even. scaled must lie in [0, 2^52). Only a scaled value on a
// half-integer needs the remainder, which `remainderOf()` then gives: a remainder cannot carry a
// value across a half-integer it does not lie on, that half-integer being a double at least one
// ulp away.
template <class Remainder>
std::uint64_t roundScaled(double scaled, Remainder remainderOf) {
    auto n = static_cast<std::uint64_t>(scaled);  // the floor, scaled being positive
    const double fraction = scaled - static_cast<double>(n);  // exact
    if (fraction > 0.5) return n + 1;
    if (fraction < 0.5) return n;
    const double remainder = remainderOf();
    return remainder > 0.0 || (remainder == 0.0 && (n & 1U) != 0U) ? n + 1 : n;
}

char* writeInteger(char* at, std::uint64_t n) {
    return std::to_chars(at, at + 24, n).ptr;
}

constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// n as exactly `count` digits, two at a time from the right.
char* writeDigits(char* at, std::uint64_t n, int count) {
    char* const end = at + count;
    char* digit = end;
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        digit -= 2;
        digit[0] = digitPairs[pair];
        digit[1] = digitPairs[pair + 1];
    }
    if (count == 1) *--digit = static_cast<char>('0' + n);
    return end;
}

char* fixedDigitsByLibrary(char* buffer, double magnitude, int decimals) {
    const auto [end, ec] = std::to_chars(buffer, buffer + decimalBufferSize, magnitude,
                                         std::chars_format::fixed, decimals);
    return ec == std::errc{} ? end : nullptr;
}

}  // namespace

char* writeFixedDigits(char* buffer, double magnitude, int decimals) {
    if (decimals < 0 || decimals > largestExactPower || !(magnitude < largestScaledValue)) {
        return fixedDigitsByLibrary(buffer, magnitude, decimals);
    }
    const double power = exactPowersOfTen[static_cast<std::size_t>(decimals)];
    const double scaled = magnitude * power;
    if (!(scaled < largestScaledValue)) return fixedDigitsByLibrary(buffer, magnitude, decimals);
    // A scaled value on a half-integer is at least 0.5, where the error of the product is exact.
    const std::uint64_t n = roundScaled(scaled, [&] { return productError(magnitude, power, scaled); });

    std::array<char, 24> digits;
    const char* digitsEnd = writeInteger(digits.data(), n);
    auto count = static_cast<int>(digitsEnd - digits.data());
    char* at = buffer;
    const int integerDigits = count - decimals;
    if (integerDigits <= 0) {
        *at++ = '0';
        if (decimals > 0) {
            *at++ = '.';
            std::memset(at, '0', static_cast<std::size_t>(-integerDigits));
            at += -integerDigits;
            std::memcpy(at, digits.data(), static_cast<std::size_t>(count));
            at += count;
        }
        return at;
    }
    std::memcpy(at, digits.data(), static_cast<std::size_t>(integerDigits));
    at += integerDigits;
    if (decimals > 0) {
        *at++ = '.';
        std::memcpy(at, digits.data() + integerDigits, static_cast<std::size_t>(decimals));
        at += decimals;
    }
    return at;
}

bool roundToSignificant(double magnitude, int significant, std::uint64_t& digits, int& exponent) {
    if (significant < 1 || significant > largestFastSignificant || !(magnitude > 0.0) || !std::isfinite(magnitude)) {
        return false;
    }
    // magnitude lies in [2^e, 2^(e+1)), e its binary exponent (subnormals fail below: their
    // decimal exponent is beyond the exact powers of ten). floor(e log10 2) estimates the decimal
    // exponent k; a rough power of ten raises it where it is one too small.
    const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FFU) - 1023;
    int k = (binaryExponent * 78913) >> 18;  // floor(e log10 2) for |e| < 1650
    const int above = k + 1 - smallestRoughPower;
    if (above >= 0 && above < static_cast<int>(roughPowersOfTen.size()) &&
        magnitude >= roughPowersOfTen[static_cast<std::size_t>(above)]) {
        ++k;
    }
    const double lowest = exactPowersOfTen[static_cast<std::size_t>(significant - 1)];
    const double beyond = exactPowersOfTen[static_cast<std::size_t>(significant)];
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = significant - 1 - k;  // magnitude x 10^shift holds the digits
        if (shift > largestExactPower || shift < -largestExactPower) return false;
        // magnitude x 10^shift is scaled + remainder exactly; the remainder is worked out only
        // where its sign decides the rounding.
        const double power = exactPowersOfTen[static_cast<std::size_t>(shift >= 0 ? shift : -shift)];
        const double scaled = shift >= 0 ? magnitude * power : magnitude / power;
        const auto remainder = [&] {
            if (shift >= 0) return productError(magnitude, power, scaled);
            // The residual of a correctly rounded quotient is a double.
#if defined(__FMA__)
            return std::fma(-scaled, power, magnitude);
#else
            const double back = scaled * power;
            // magnitude - back is exact (the two are within an ulp); the sign survives the
            // rounding of the last subtraction.
            return (magnitude - back) - productError(scaled, power, back);
#endif
        };
        // A scaled value below the lowest is below it exactly too, so the exponent is smaller;
        // one at or above it holds the right digits, a carry to `beyond` included.
        if (scaled < lowest) {
            --k;
            continue;
        }
        if (scaled >= beyond) {
            ++k;
            continue;
        }
        std::uint64_t n = roundScaled(scaled, remainder);
        if (static_cast<double>(n) >= beyond) {
            n /= 10;
            ++k;
        }
        digits = n;
        exponent = k;
        return true;
    }
    return false;
}

char* writeSignificantDigits(char* buffer, double magnitude, int significant, int& exponent) {
    std::uint64_t digits = 0;
    if (roundToSignificant(magnitude, significant, digits, exponent)) {
        return writeDigits(buffer, digits, significant);
    }
    std::array<char, decimalBufferSize> text;
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                         std::chars_format::scientific, significant - 1);
    if (ec != std::errc{}) return nullptr;
    char* at = buffer;
    const char* from = text.data();
    for (; from != end && *from != 'e'; ++from) {
        if (*from != '.') *at++ = *from;
    }
    // to_chars writes the exponent as e, its sign and at least two digits.
    int written = 0;
    std::from_chars(from + 2, end, written);
    exponent = from[1] == '-' ? -written : written;
    return at;
}

}  // namespace kestro::report
