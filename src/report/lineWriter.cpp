// Writes report, log and plot lines from layouts checked when the code is compiled.
#include "report/lineWriter.h"

#include <ostream>
#include <vector>

#include "report/fieldFormat.h"

namespace kestro::report {

namespace detail {
// Empty bodies: what matters is that these non-constexpr calls are reached inside a consteval
// check; called at run time they do nothing.
void layoutIsMalformed(const char*) {}
void layoutFieldHasNoValue() {}
void layoutValueHasNoField() {}
void layoutValueDoesNotSuitItsField() {}
void layoutHasMoreStepsThanTheCompiledFormHolds() {}
}  // namespace detail

namespace {

// Writes the quoted text with each doubled apostrophe collapsed to one: the apostrophe is appended
// and its twin skipped, so it''s becomes it's and '''' becomes ''.
void appendQuotedLiteral(std::string& line, std::string_view quoted) {
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        line += quoted[i];
        if (quoted[i] == '\'' && i + 1 < quoted.size() && quoted[i + 1] == '\'') ++i;
    }
}

void appendField(std::string& line, const LayoutStep& step, const FieldValue& value) {
    using Code = LayoutStep::Code;
    const auto wrongKind = [&] { line.append(static_cast<std::size_t>(step.width < 0 ? 1 : step.width), '?'); };
    switch (step.code) {
        case Code::integer:
            if (const auto* integer = std::get_if<long long>(&value)) {
                appendInteger(line, *integer, step.width, step.digits);
            } else {
                wrongKind();
            }
            return;
        case Code::fixed:
            if (const auto* real = std::get_if<double>(&value)) {
                appendFixed(line, *real, step.width, step.digits, step.scale);
            } else {
                wrongKind();
            }
            return;
        case Code::exponent:
        // The E and D forms differ only in the exponent letter passed on.
        case Code::dExponent:
            if (const auto* real = std::get_if<double>(&value)) {
                appendExponent(line, *real, step.width, step.digits, step.scale,
                               step.code == Code::exponent ? 'E' : 'D', step.exponentDigits);
            } else {
                wrongKind();
            }
            return;
        case Code::text:
            if (const auto* text = std::get_if<std::string_view>(&value)) {
                appendText(line, *text, step.width);
            } else {
                wrongKind();
            }
            return;
        case Code::logical:
            if (const auto* logical = std::get_if<bool>(&value)) {
                appendLogical(line, *logical, step.width);
            } else {
                wrongKind();
            }
            return;
        default: return;
    }
}

// Follows the steps; returns the number of values taken, or values.size() + 1 when a field had
// none (the line then ends before that field).
std::size_t followSteps(std::string& line, std::string_view layout, std::span<const LayoutStep> steps,
                        std::span<const FieldValue> values) {
    using Code = LayoutStep::Code;
    // Index of the next unused value. It advances only on value steps, which is how the caller
    // learns whether values and fields matched.
    std::size_t next = 0;
    for (const LayoutStep& step : steps) {
        switch (step.code) {
            // Steps that write no value take none. A fill step keeps its character in width, and
            // literal steps keep an offset (width) and a length (count) into layout, so layout
            // must be the text the steps were compiled from.
            case Code::blanks: line.append(step.count, ' '); continue;
            case Code::fill: line.append(step.count, static_cast<char>(step.width)); continue;
            case Code::literal: line.append(layout.substr(static_cast<std::size_t>(step.width), step.count)); continue;
            case Code::quotedLiteral:
                appendQuotedLiteral(line, layout.substr(static_cast<std::size_t>(step.width), step.count));
                continue;
            case Code::lineEnd: line += '\n'; continue;
            default: break;
        }
        // A value step stands for count fields in a row, each taking the next value. With count 3
        // and two values left, two fields are written and the third ends the line.
        for (int field = 0; field < step.count; ++field) {
            if (next >= values.size()) return values.size() + 1;
            appendField(line, step, values[next++]);
        }
    }
    return next;
}

}  // namespace

void formatCompiled(std::string& line, std::string_view layout, std::span<const LayoutStep> steps,
                    std::span<const FieldValue> values) {
    // A taken count above values.size() marks a field that found no value; a count below it means
    // values were left over.
    const std::size_t taken = followSteps(line, layout, steps, values);
    if (taken > values.size()) {
        line += "?LAYOUT: a field has no value";
    } else if (taken < values.size()) {
        line += "?LAYOUT: a value has no field";
    }
}

void formatLayout(std::string& line, std::string_view layout, std::span<const FieldValue> values) {
    std::vector<LayoutStep> steps;
    const char* fault = compileLayout(layout, [&](const LayoutStep& step) { steps.push_back(step); });
    if (fault == nullptr) {
        formatCompiled(line, layout, steps, values);
        return;
    }
    // The text before the fault, then the fault; a missing value before it is not reported.
    followSteps(line, layout, steps, values);
    // Unlike formatCompiled, no leftover-value check is made here; the fault text ends the line.
    line += "?LAYOUT: ";
    line += fault;
}

void writeCompiled(std::ostream& out, std::string_view layout, std::span<const LayoutStep> steps,
                   std::span<const FieldValue> values) {
    // One buffer per thread serves every line: a line costs no allocation once it has grown.
    thread_local std::string line;
    // Cleared so that nothing of this thread's previous record remains.
    line.clear();
    formatCompiled(line, layout, steps, values);
    // formatCompiled leaves off the final line end, so each record gets it here, and the whole
    // record goes out in one write.
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace kestro::report
