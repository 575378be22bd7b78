// Writes report, log and plot lines from layouts checked when the code is compiled.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "report/layout.h"

namespace kestro::report {

// The value of one field, as the formatter receives it.
using FieldValue = std::variant<long long, double, std::string_view, bool>;

template <class T>
concept IntegerValue = std::integral<std::remove_cvref_t<T>> &&
                       !std::same_as<std::remove_cvref_t<T>, bool> &&
                       !std::same_as<std::remove_cvref_t<T>, char>;
template <class T>
concept RealValue = std::floating_point<std::remove_cvref_t<T>>;
template <class T>
concept TextValue = std::convertible_to<const T&, std::string_view>;
template <class T>
concept LogicalValue = std::same_as<std::remove_cvref_t<T>, bool>;

template <class T>
consteval FieldKind fieldKindOfValue() {
    if constexpr (IntegerValue<T>) return FieldKind::integer;
    else if constexpr (RealValue<T>) return FieldKind::real;
    else if constexpr (LogicalValue<T>) return FieldKind::logical;
    else {
        static_assert(TextValue<T>, "a layout value must be an integer, a real, a text or a bool");
        return FieldKind::text;
    }
}

template <class T>
FieldValue toFieldValue(const T& value) {
    if constexpr (IntegerValue<T>) return static_cast<long long>(value);
    else if constexpr (RealValue<T>) return static_cast<double>(value);
    else if constexpr (LogicalValue<T>) return value;
    else return std::string_view(value);
}

// The most steps a layout of the code compiles into; a longer one does not build. The compiled
// form travels with each call, so the capacity is kept near the longest layout.
inline constexpr std::size_t layoutStepCapacity = 32;

static_assert(sizeof(LayoutStep) == 8, "a compiled step stays small: each call carries its layout's steps");

// The steps of one layout, compiled when the code is compiled.
struct CompiledLayout {
    std::uint16_t stepCount = 0;
    std::array<LayoutStep, layoutStepCapacity> steps{};

    constexpr std::span<const LayoutStep> used() const { return std::span(steps).first(stepCount); }
};

namespace detail {
// Not constexpr on purpose: reaching one of these during constant evaluation stops the build, and
// the compiler's message names the fault.
void layoutIsMalformed(const char* fault);
void layoutFieldHasNoValue();
void layoutValueHasNoField();
void layoutValueDoesNotSuitItsField();
void layoutHasMoreStepsThanTheCompiledFormHolds();

consteval void checkLayout(std::string_view layout, const FieldKind* kinds, std::size_t count) {
    std::size_t field = 0;
    bool fits = true;
    const char* fault = walkLayout(layout, [&](const LayoutItem& item) {
        if (!isValueField(item.kind)) return;
        if (field < count && kinds[field] != fieldKindOf(item.kind)) fits = false;
        ++field;
    });
    if (fault != nullptr) layoutIsMalformed(fault);
    if (!fits) layoutValueDoesNotSuitItsField();
    if (field > count) layoutFieldHasNoValue();
    if (field < count) layoutValueHasNoField();
}

consteval CompiledLayout compileChecked(std::string_view layout) {
    CompiledLayout compiled;
    bool overflow = false;
    const char* fault = compileLayout(layout, [&](const LayoutStep& step) {
        if (compiled.stepCount == layoutStepCapacity) {
            overflow = true;
            return;
        }
        compiled.steps[compiled.stepCount++] = step;
    });
    if (fault != nullptr) layoutIsMalformed(fault);
    if (overflow) layoutHasMoreStepsThanTheCompiledFormHolds();
    return compiled;
}
}  // namespace detail

// A layout string checked at compile time against the types of the values that follow it, and
// compiled into the steps that write its line.
template <class... Values>
struct Layout {
    std::string_view text;
    CompiledLayout compiled;

    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    consteval Layout(const S& layout) : text(layout) {  // NOLINT: implicit on purpose
        if constexpr (sizeof...(Values) == 0) {
            detail::checkLayout(text, nullptr, 0);
        } else {
            const FieldKind kinds[] = {fieldKindOfValue<Values>()...};
            detail::checkLayout(text, kinds, sizeof...(Values));
        }
        compiled = detail::compileChecked(text);
    }
};

// Formats the layout with the values into `line`, without the final line end. Lines inside the
// layout (its '/') are separated by '\n'. This is the form for layouts that are not known when the
// code is compiled: the layout is compiled here and checked at run time; a fault is a programming
// error and is shown in the text: a malformed layout, a field without a value or a value without a
// field ends the text with "?LAYOUT: " and the fault, and a value of the wrong kind fills its field
// with question marks.
void formatLayout(std::string& line, std::string_view layout, std::span<const FieldValue> values);

// Follows compiled steps of `layout` with the values into `line`, as formatLayout does.
void formatCompiled(std::string& line, std::string_view layout, std::span<const LayoutStep> steps,
                    std::span<const FieldValue> values);

// Writes one record: the compiled layout with its values, then the line end.
void writeCompiled(std::ostream& out, std::string_view layout, std::span<const LayoutStep> steps,
                   std::span<const FieldValue> values);

template <class... Values>
void writeLine(std::ostream& out, const Layout<std::type_identity_t<Values>...>& layout,
               const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        writeCompiled(out, layout.text, layout.compiled.used(), {});
    } else {
        const FieldValue fields[] = {toFieldValue(values)...};
        writeCompiled(out, layout.text, layout.compiled.used(), fields);
    }
}

// The same layout into a string, for tests and for lines assembled before they are written.
template <class... Values>
std::string formatLine(const Layout<std::type_identity_t<Values>...>& layout, const Values&... values) {
    std::string line;
    if constexpr (sizeof...(Values) == 0) {
        formatCompiled(line, layout.text, layout.compiled.used(), {});
    } else {
        const FieldValue fields[] = {toFieldValue(values)...};
        formatCompiled(line, layout.text, layout.compiled.used(), fields);
    }
    return line;
}

}  // namespace kestro::report
