// Small writers for report lines built field by field; none ends the line but endLine.
#pragma once

#include <iosfwd>
#include <string_view>

namespace kestro::report {

// n blanks; nothing when n < 1.
void writeBlanks(std::ostream& out, int n);

// The integer right-aligned in w columns (Iw).
void writeInteger(std::ostream& out, int w, long long value);

// The real in w columns with n digits: fixed form for values of moderate size, with as many
// decimals as keep n + 1 significant digits, exponent form (1PEw.n) for the very large and small.
void writeReal(std::ostream& out, int w, int n, double value);

// The first 1, 2 or 3 characters of the text (A1, A2, A3).
void writeText1(std::ostream& out, std::string_view text);
void writeText2(std::ostream& out, std::string_view text);
void writeText3(std::ostream& out, std::string_view text);

// One blank, then the end of the line.
void endLine(std::ostream& out);

}  // namespace kestro::report
