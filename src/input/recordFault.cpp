// Faults found in a record after it was read.
#include "input/recordFault.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kestro::input {

InputError recordFault(const FreeFieldReader& reader, std::string record, int valueNumber,
                       std::string found, std::string expected, int line) {
    InputError error{.fileName = reader.fileName(),
                     .line = line != 0 ? line : reader.lineNumber(),
                     .problemNumber = reader.problemNumber(),
                     .record = std::move(record),
                     .valueNumber = valueNumber,
                     .found = std::move(found),
                     .expected = std::move(expected)};
    reader.explain(error);
    return error;
}

std::string foundText(int value) { return std::to_string(value); }

std::string foundText(double value) {
    // The shortest text that reads back as the same double, with a point or an exponent so that
    // it reads as a real.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), end);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace kestro::input

namespace kestro::input {

std::string depthRangeText(int firstStation, int lastStation, double incrementLength, UnitSystem units) {
    const bool english = units == UnitSystem::english;
    const auto depth = [&](int station) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", station * incrementLength / (english ? 12.0 : 1.0));
        return std::string(text) + (english ? " ft" : " m");
    };
    return "a depth from " + depth(firstStation) + " to " + depth(lastStation) + " (stations " +
           std::to_string(firstStation) + " to " + std::to_string(lastStation) + ")";
}

}  // namespace kestro::input
