// List-directed records of the plot and scratch files: values separated by blanks, one record a line.
#include "report/listWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace kestro::report {

// Each value is written with a blank in front, so a record starts with a blank. 32 bytes hold the
// digits and sign of any long long.
void appendListValue(std::string& line, long long value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    line += ' ';
    line.append(buffer.data(), end);
}

void appendListValue(std::string& line, double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    line += ' ';
    line += text;
    // A finite whole number such as 3.0 comes from to_chars as 3 and gets .0 appended. 1e+20
    // already has an e, and inf or nan are left alone.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string_view::npos) line += ".0";
}

void writeListText(std::ostream& out, std::string_view line) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

}  // namespace kestro::report
