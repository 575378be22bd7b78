// The rounding the plot file gives the numbers it holds.
#include "report/plotRounding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "report/fieldFormat.h"
#include "report/handOffRounding.h"

namespace kestro::report {

double roundAsPlotted(double value, PlotField field) {
    if (!std::isfinite(value)) return value;
    const bool exponent = field.form == PlotField::Form::exponent;
    if (exponent) {
        // Where the field reads back as a record of a hand-off does, the rounding is the same.
        const std::optional<double> handedOff =
            roundAsHandedOff(value, HandOffField{field.width, field.decimals, field.scale});
        if (handedOff) return *handedOff;
    }
    std::string text;
    if (exponent) {
        appendExponent(text, value, field.width, field.decimals, field.scale);
    } else {
        appendFixed(text, value, field.width, field.decimals, field.scale);
    }
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos || text.find('*') != std::string::npos) return value;
    text.erase(0, start);
    if (text.front() == '+') text.erase(0, 1);
    // "0.12346+100": the exponent's sign stands where its letter was dropped.
    if (exponent && text.find('E') == std::string::npos) {
        const std::size_t sign = text.find_last_of("+-");
        if (sign == std::string::npos || sign == 0) return value;
        text.insert(sign, 1, 'E');
    }
    double read = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (status != std::errc() || end != text.data() + text.size()) return value;
    return read;
}

}  // namespace kestro::report
