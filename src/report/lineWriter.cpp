// Writes report, log and plot lines from layouts checked when the code is compiled.
#include "report/lineWriter.h"

#include <ostream>

#include "report/fieldFormat.h"

namespace kestro::report {

namespace detail {
void layoutIsMalformed(const char*) {}
void layoutFieldHasNoValue() {}
void layoutValueHasNoField() {}
void layoutValueDoesNotSuitItsField() {}
}  // namespace detail

namespace {

void appendLiteral(std::string& line, std::string_view quoted) {
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        line += quoted[i];
        if (quoted[i] == '\'' && i + 1 < quoted.size() && quoted[i + 1] == '\'') ++i;
    }
}

}  // namespace

void formatLayout(std::string& line, std::string_view layout, std::span<const FieldValue> values) {
    using Kind = LayoutItem::Kind;
    std::size_t next = 0;
    int scale = 0;
    bool missingValue = false;
    const char* fault = walkLayout(layout, [&](const LayoutItem& item) {
        if (missingValue) return;
        switch (item.kind) {
            case Kind::blanks: appendBlanks(line, item.count); return;
            case Kind::literal: appendLiteral(line, item.literal); return;
            case Kind::lineEnd: line += '\n'; return;
            case Kind::scale: scale = item.count; return;
            default: break;
        }
        if (next >= values.size()) {
            missingValue = true;
            return;
        }
        const FieldValue& value = values[next++];
        const auto* integer = std::get_if<long long>(&value);
        const auto* real = std::get_if<double>(&value);
        const auto* text = std::get_if<std::string_view>(&value);
        const auto* logical = std::get_if<bool>(&value);
        switch (item.kind) {
            case Kind::integer:
                if (integer) appendInteger(line, *integer, item.width, item.digits);
                else line.append(static_cast<std::size_t>(item.width), '?');
                return;
            case Kind::fixed:
                if (real) appendFixed(line, *real, item.width, item.digits, scale);
                else line.append(static_cast<std::size_t>(item.width), '?');
                return;
            case Kind::exponent:
            case Kind::dExponent:
                if (real) {
                    appendExponent(line, *real, item.width, item.digits, scale,
                                   item.kind == Kind::exponent ? 'E' : 'D', item.exponentDigits);
                } else {
                    line.append(static_cast<std::size_t>(item.width), '?');
                }
                return;
            case Kind::text:
                if (text) appendText(line, *text, item.width);
                else line.append(static_cast<std::size_t>(item.width < 0 ? 1 : item.width), '?');
                return;
            case Kind::logical:
                if (logical) appendLogical(line, *logical, item.width);
                else line.append(static_cast<std::size_t>(item.width), '?');
                return;
            default: return;
        }
    });
    if (fault != nullptr) {
        line += "?LAYOUT: ";
        line += fault;
    } else if (missingValue) {
        line += "?LAYOUT: a field has no value";
    } else if (next < values.size()) {
        line += "?LAYOUT: a value has no field";
    }
}

void writeFormatted(std::ostream& out, std::string_view layout, std::span<const FieldValue> values) {
    std::string line;
    line.reserve(132);
    formatLayout(line, layout, values);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace kestro::report
