// The rounding a number takes where it crosses from one subsystem to the next as a written field.
#include "report/handOffRounding.h"

#include <charconv>
#include <string>
#include <system_error>

#include "report/fieldFormat.h"

namespace kestro::report {

std::optional<double> roundAsHandedOff(double value, HandOffField field) {
    std::string text;
    appendExponent(text, value, field.width, field.decimals, field.scale);
    const std::size_t start = text.find_first_not_of(' ');
    // Only the form with its exponent letter reads back: asterisks, the texts of values that are
    // not finite and three-digit exponents without their letter are not real numbers of a record.
    if (start == std::string::npos || text.find('E', start) == std::string::npos) return std::nullopt;
    double result = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, status] = std::from_chars(first, last, result);
    if (status != std::errc() || end != last) return std::nullopt;
    return result;
}

}  // namespace kestro::report
