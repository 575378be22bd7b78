// Edit-descriptor fields of report lines: integers, fixed and exponent reals, texts and logicals.
#pragma once

#include <string>
#include <string_view>

namespace kestro::report {

// Each function appends exactly `width` characters to `out` (the whole text for appendText with
// width < 0). A value that does not fit prints as `width` asterisks.

// Iw (minDigits < 0) or Iw.m: right-aligned, at least m digits, zero-padded. Iw.0 prints 0 as blanks.
void appendInteger(std::string& out, long long value, int width, int minDigits = -1);

// Fw.d under scale factor kP: the value times 10^k, rounded to d decimals (ties to even on the
// exact binary value). The leading zero of a value below one is dropped when the field is too narrow.
void appendFixed(std::string& out, double value, int width, int decimals, int scale = 0);

// Ew.d, Dw.d and Ew.dEe under scale factor kP. With k = 0 the mantissa is 0.ddd; with k = 1 it is
// d.ddd; in general k digits before the point. exponentDigits < 0 is the default exponent form:
// E+nn up to 99, +nnn up to 999 (the letter dropped), asterisks beyond.
void appendExponent(std::string& out, double value, int width, int decimals, int scale = 0,
                    char letter = 'E', int exponentDigits = -1);

// Aw: the first w characters of a longer text, a shorter one padded with blanks on the left.
// A (width < 0): the whole text.
void appendText(std::string& out, std::string_view text, int width);

// Lw: T or F right-aligned.
void appendLogical(std::string& out, bool value, int width);

void appendBlanks(std::string& out, int count);

}  // namespace kestro::report
