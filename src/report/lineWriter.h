// Writes report, log and plot lines from layouts checked when the code is compiled.
#pragma once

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

namespace detail {
// Not constexpr on purpose: reaching one of these during constant evaluation stops the build, and
// the compiler's message names the fault.
void layoutIsMalformed(const char* fault);
void layoutFieldHasNoValue();
void layoutValueHasNoField();
void layoutValueDoesNotSuitItsField();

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
}  // namespace detail

// A layout string checked at compile time against the types of the values that follow it.
template <class... Values>
struct Layout {
    std::string_view text;

    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    consteval Layout(const S& layout) : text(layout) {  // NOLINT: implicit on purpose
        if constexpr (sizeof...(Values) == 0) {
            detail::checkLayout(text, nullptr, 0);
        } else {
            const FieldKind kinds[] = {fieldKindOfValue<Values>()...};
            detail::checkLayout(text, kinds, sizeof...(Values));
        }
    }
};

// Formats the layout with the values into `line`, without the final line end. Lines inside the
// layout (its '/') are separated by '\n'. The layout is checked once more at run time; a fault
// there is a programming error and is shown in the text: a malformed layout, a field without a
// value or a value without a field ends the text with "?LAYOUT: " and the fault, and a value of the
// wrong kind fills its field with question marks.
void formatLayout(std::string& line, std::string_view layout, std::span<const FieldValue> values);

// Writes one record: the layout with its values, then the line end.
void writeFormatted(std::ostream& out, std::string_view layout, std::span<const FieldValue> values);

template <class... Values>
void writeLine(std::ostream& out, Layout<std::type_identity_t<Values>...> layout,
               const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        writeFormatted(out, layout.text, {});
    } else {
        const FieldValue fields[] = {toFieldValue(values)...};
        writeFormatted(out, layout.text, fields);
    }
}

// The same layout into a string, for tests and for lines assembled before they are written.
template <class... Values>
std::string formatLine(Layout<std::type_identity_t<Values>...> layout, const Values&... values) {
    std::string line;
    if constexpr (sizeof...(Values) == 0) {
        formatLayout(line, layout.text, {});
    } else {
        const FieldValue fields[] = {toFieldValue(values)...};
        formatLayout(line, layout.text, fields);
    }
    return line;
}

}  // namespace kestro::report
