// Correctly rounded decimal digits of a double, as the number fields of a report need them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestro::report {

// Room for the digits of any double in a fixed or exponent field of a report.
constexpr std::size_t decimalBufferSize = 400;

// |magnitude| rounded to `decimals` places (ties to even on the exact binary value), written as
// "int.frac", or "int" when decimals is 0: the text std::to_chars writes in fixed form with that
// precision. Writes into `buffer` (decimalBufferSize characters) and returns the end, or nullptr
// when the digits do not fit.
char* writeFixedDigits(char* buffer, double magnitude, int decimals);

// The first `significant` digits of magnitude > 0 (finite), rounded as above, without point, and
// the decimal exponent k of the first digit (magnitude ~ d.ddd x 10^k). Returns the end of the
// digits, or nullptr when they do not fit in the buffer.
char* writeSignificantDigits(char* buffer, double magnitude, int significant, int& exponent);

// The same digits as an integer, 10^(significant-1) <= digits < 10^significant, where a fast exact
// path finds them (up to 15 digits of a value within about 10^-22 to 10^37 of 1); false elsewhere.
bool roundToSignificant(double magnitude, int significant, std::uint64_t& digits, int& exponent);

}  // namespace kestro::report
