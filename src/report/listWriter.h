// List-directed records of the plot and scratch files: values separated by blanks, one record a line.
#pragma once

#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kestro::report {

// Appends one value preceded by a blank: an integer as its digits, a real in the shortest form
// that reads back as the same double (always with a point or an exponent, so it reads as a real).
void appendListValue(std::string& line, long long value);
void appendListValue(std::string& line, double value);

// Writes one list-directed record of integers and reals.
template <class... Values>
void writeListRecord(std::ostream& out, const Values&... values);

void writeListText(std::ostream& out, std::string_view line);

template <class... Values>
void writeListRecord(std::ostream& out, const Values&... values) {
    std::string line;
    (
        [&] {
            if constexpr (std::floating_point<Values>) appendListValue(line, static_cast<double>(values));
            else appendListValue(line, static_cast<long long>(values));
        }(),
        ...);
    writeListText(out, line);
}

}  // namespace kestro::report
