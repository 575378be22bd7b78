// Tests the fast decimal digits of report numbers against the library's correctly rounded ones.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "report/decimalDigits.h"

namespace kestro::report {
namespace {

std::string libraryFixed(double magnitude, int decimals) {
    std::array<char, decimalBufferSize> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::fixed, decimals);
    return std::string(buffer.data(), written.ptr);
}

// The library's scientific form as digits without point, and "e" with the exponent.
std::string librarySignificant(double magnitude, int significant) {
    std::array<char, decimalBufferSize> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
    std::string digits;
    const char* at = buffer.data();
    for (; at != written.ptr && *at != 'e'; ++at) {
        if (*at != '.') digits += *at;
    }
    return digits + "e" + std::to_string(std::stoi(std::string(at + 1, static_cast<const char*>(written.ptr))));
}

std::string fixed(double magnitude, int decimals) {
    std::array<char, decimalBufferSize> buffer;
    return std::string(buffer.data(), writeFixedDigits(buffer.data(), magnitude, decimals));
}

std::string significantDigits(double magnitude, int significant) {
    std::array<char, decimalBufferSize> buffer;
    int exponent = 0;
    char* end = writeSignificantDigits(buffer.data(), magnitude, significant, exponent);
    return std::string(buffer.data(), end) + "e" + std::to_string(exponent);
}

// Every digit count a report uses, and the counts around the end of the fast path.
void expectAsLibrary(double magnitude) {
    for (int decimals = 0; decimals <= 17; ++decimals) {
        ASSERT_EQ(fixed(magnitude, decimals), libraryFixed(magnitude, decimals))
            << magnitude << " to " << decimals << " decimals";
    }
    if (magnitude == 0.0) return;
    for (int significant = 1; significant <= 17; ++significant) {
        ASSERT_EQ(significantDigits(magnitude, significant), librarySignificant(magnitude, significant))
            << magnitude << " to " << significant << " significant digits";
    }
}

TEST(DecimalDigits, RoundTiesToEvenOnTheExactBinaryValue) {
    // Exact ties (0.125, 2.5), values just beside a tie that only their binary value decides
    // (0.15 lies below it, 0.35 above), carries into a new digit, and the ends of the range.
    for (const double magnitude : {0.0, 0.125, 0.375, 2.5, 3.5, 0.15, 0.35, 1.005, 2.675, 9.5, 99.95,
                                   999.9996, 0.0005, 9.9999999, 4503599627370495.5, 4503599627370496.0,
                                   1.0e22, 1.0e23, 1.0e-22, 1.0e-300, 4.9e-324, 1.7976931348623157e308}) {
        SCOPED_TRACE(magnitude);
        expectAsLibrary(magnitude);
    }
}

TEST(DecimalDigits, MatchTheLibraryOverMagnitudesAndShortDecimals) {
    std::mt19937_64 random(20010201);
    std::uniform_real_distribution<double> decade(-25.0, 20.0);
    for (int i = 0; i < 4000; ++i) expectAsLibrary(std::pow(10.0, decade(random)));
    // Short decimals and dyadic fractions: the values a report most often rounds at a tie.
    for (int i = 0; i < 4000; ++i) {
        const auto whole = static_cast<double>(random() % 2000000);
        const auto places = static_cast<int>(random() % 8);
        expectAsLibrary(whole / std::pow(10.0, places));
        expectAsLibrary(std::ldexp(whole, -places));
    }
}

}  // namespace
}  // namespace kestro::report
