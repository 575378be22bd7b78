// The layout language of report lines: a compile-time walker over edit descriptors, and the
// compiled form that the line writer follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestro::report {

// One elementary item of a layout, with repeat counts already expanded.
struct LayoutItem {
    enum class Kind {
        blanks,     // nX
        literal,    // 'text' ('' inside stands for one quote)
        lineEnd,    // /
        scale,      // kP
        integer,    // Iw, Iw.m
        fixed,      // Fw.d
        exponent,   // Ew.d, Ew.dEe
        dExponent,  // Dw.d
        text,       // Aw, A
        logical,    // Lw
    };
    Kind kind = Kind::blanks;
    int width = -1;           // w; -1 for A without width
    int digits = -1;          // d of F, E, D; m of Iw.m (-1 when absent)
    int exponentDigits = -1;  // e of Ew.dEe (-1 when absent)
    int count = 0;            // n of nX, k of kP
    std::string_view literal; // the text between the quotes, quotes still doubled
};

// What a value field expects of its value.
enum class FieldKind { integer, real, text, logical };

constexpr bool isValueField(LayoutItem::Kind kind) {
    return kind == LayoutItem::Kind::integer || kind == LayoutItem::Kind::fixed ||
           kind == LayoutItem::Kind::exponent || kind == LayoutItem::Kind::dExponent ||
           kind == LayoutItem::Kind::text || kind == LayoutItem::Kind::logical;
}

constexpr FieldKind fieldKindOf(LayoutItem::Kind kind) {
    switch (kind) {
        case LayoutItem::Kind::integer: return FieldKind::integer;
        case LayoutItem::Kind::text: return FieldKind::text;
        case LayoutItem::Kind::logical: return FieldKind::logical;
        default: return FieldKind::real;
    }
}

namespace detail {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr int readNumber(std::string_view s, std::size_t& i) {
    int value = 0;
    while (i < s.size() && isDigit(s[i])) value = value * 10 + (s[i++] - '0');
    return value;
}

constexpr void skipSeparators(std::string_view s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',')) ++i;
}

// Position just past the parenthesis that closes the group opening at s[open], or npos.
constexpr std::size_t groupEnd(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '\'') {
            for (++i; i < s.size(); ++i) {
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') ++i;
                    else break;
                }
            }
        } else if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

constexpr LayoutItem makeItem(LayoutItem::Kind kind, int count = 0) {
    LayoutItem item;
    item.kind = kind;
    item.count = count;
    return item;
}

}  // namespace detail

// Walks the layout and calls visit(item) for every elementary item in output order, repeats
// expanded. Returns nullptr when the layout is well formed, else a description of the fault.
template <class Visit>
constexpr const char* walkLayout(std::string_view s, Visit&& visit) {
    using detail::isDigit;
    using detail::makeItem;
    using detail::readNumber;
    using detail::upper;
    using Kind = LayoutItem::Kind;
    std::size_t i = 0;
    while (true) {
        detail::skipSeparators(s, i);
        if (i >= s.size()) return nullptr;
        const char c = s[i];
        if (c == '/') {
            visit(makeItem(Kind::lineEnd));
            ++i;
            continue;
        }
        if (c == '\'') {
            const std::size_t start = ++i;
            while (true) {
                if (i >= s.size()) return "a quoted text is not closed";
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            LayoutItem literal = makeItem(Kind::literal);
            literal.literal = s.substr(start, i - start);
            visit(literal);
            ++i;
            continue;
        }
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            ++i;
            if (i >= s.size() || !isDigit(s[i])) return "a sign must be followed by a scale factor";
        }
        int repeat = 1;
        bool hasRepeat = false;
        if (isDigit(s[i])) {
            repeat = readNumber(s, i);
            hasRepeat = true;
        }
        if (i >= s.size()) return "a number stands without a descriptor";
        const char d = upper(s[i]);
        if (d == 'P') {
            if (!hasRepeat) return "P needs a scale factor before it";
            visit(makeItem(Kind::scale, negative ? -repeat : repeat));
            ++i;
            continue;  // a descriptor may follow at once, as in 1PE10.3
        }
        if (negative) return "only a scale factor may be negative";
        if (hasRepeat && repeat == 0) return "a repeat count must be positive";
        if (d == 'X') {
            visit(makeItem(Kind::blanks, repeat));
            ++i;
            continue;
        }
        if (d == '(') {
            const std::size_t end = detail::groupEnd(s, i);
            if (end == std::string_view::npos) return "a group is not closed";
            const std::string_view inner = s.substr(i + 1, end - i - 2);
            for (int r = 0; r < repeat; ++r) {
                if (const char* fault = walkLayout(inner, visit)) return fault;
            }
            i = end;
            continue;
        }
        LayoutItem item;
        ++i;
        switch (d) {
            case 'I': item.kind = Kind::integer; break;
            case 'F': item.kind = Kind::fixed; break;
            case 'E': item.kind = Kind::exponent; break;
            case 'D': item.kind = Kind::dExponent; break;
            case 'A': item.kind = Kind::text; break;
            case 'L': item.kind = Kind::logical; break;
            case ')': return "a parenthesis closes no group";
            default: return "unknown edit descriptor";
        }
        if (i < s.size() && isDigit(s[i])) {
            item.width = readNumber(s, i);
        } else if (item.kind != Kind::text) {
            return "a field needs a width";
        }
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (i >= s.size() || !isDigit(s[i])) return "a point must be followed by a digit count";
            if (item.kind == Kind::text || item.kind == Kind::logical) return "A and L take no digits";
            item.digits = readNumber(s, i);
        } else if (item.kind == Kind::fixed || item.kind == Kind::exponent ||
                   item.kind == Kind::dExponent) {
            return "F, E and D fields need a digit count";
        }
        if (item.kind == Kind::exponent && i < s.size() && upper(s[i]) == 'E') {
            ++i;
            if (i >= s.size() || !isDigit(s[i])) return "an exponent width must follow E";
            item.exponentDigits = readNumber(s, i);
        }
        if (i < s.size() && s[i] != ' ' && s[i] != ',' && s[i] != '/' && s[i] != '\'' &&
            s[i] != ')') {
            return "descriptors must be separated";
        }
        for (int r = 0; r < repeat; ++r) visit(item);
    }
}

// One step of a compiled layout: a run of blanks, a literal text, a line end, or one or more
// fields in a row with the same descriptor. The scale factor in force is part of each real field,
// so that a line is written by following the steps, without reading the layout again.
struct LayoutStep {
    enum class Code : std::uint8_t {
        blanks,         // count blanks
        fill,           // count times the character whose code is width
        literal,        // the layout's text at [width, width + count)
        quotedLiteral,  // the same, with a doubled quote inside standing for one
        lineEnd,
        integer,
        fixed,
        exponent,
        dExponent,
        text,
        logical,
    };
    Code code = Code::blanks;
    std::int8_t scale = 0;            // k of the kP in force, for F, E and D
    std::int8_t digits = -1;          // d of F, E, D; m of Iw.m; -1 when absent
    std::int8_t exponentDigits = -1;  // e of Ew.dEe; -1 when absent
    std::int16_t width = -1;          // w of a field (-1 for A without width); a literal's start;
                                      // the character of a fill
    std::uint16_t count = 0;          // n of nX; fields in a row; a literal's length; a fill's
};

namespace detail {

constexpr bool sameField(const LayoutStep& a, const LayoutStep& b) {
    return a.code == b.code && a.scale == b.scale && a.digits == b.digits &&
           a.exponentDigits == b.exponentDigits && a.width == b.width;
}

constexpr bool hasDoubledQuote(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\'' && text[i + 1] == '\'') return true;
    }
    return false;
}

constexpr LayoutStep::Code stepCodeOf(LayoutItem::Kind kind) {
    switch (kind) {
        case LayoutItem::Kind::integer: return LayoutStep::Code::integer;
        case LayoutItem::Kind::fixed: return LayoutStep::Code::fixed;
        case LayoutItem::Kind::exponent: return LayoutStep::Code::exponent;
        case LayoutItem::Kind::dExponent: return LayoutStep::Code::dExponent;
        case LayoutItem::Kind::text: return LayoutStep::Code::text;
        default: return LayoutStep::Code::logical;
    }
}

constexpr int largestStepWidth = 32767;   // w, and where a literal starts
constexpr int largestStepCount = 65535;   // n of nX, fields in a row, a literal's length
constexpr int largestStepDigits = 127;    // d, m, e and |k|

}  // namespace detail

// Compiles the layout: calls emit(step) for each step in output order, adjacent blanks and
// repeated one-character texts joined, and repeated fields counted. Returns nullptr when the layout is well formed, else the fault; the
// steps before the fault are emitted, so that a writer can show the text before it.
template <class Emit>
constexpr const char* compileLayout(std::string_view layout, Emit&& emit) {
    using Code = LayoutStep::Code;
    using Kind = LayoutItem::Kind;
    LayoutStep pending;
    bool hasPending = false;
    int scale = 0;
    const char* tooLarge = nullptr;
    const auto push = [&](const LayoutStep& step) {
        if (hasPending) emit(pending);
        pending = step;
        hasPending = true;
    };
    const char* fault = walkLayout(layout, [&](const LayoutItem& item) {
        if (tooLarge != nullptr) return;
        LayoutStep step;
        switch (item.kind) {
            case Kind::scale:
                if (item.count > detail::largestStepDigits || item.count < -detail::largestStepDigits) {
                    tooLarge = "a scale factor is too large";
                }
                scale = item.count;
                return;
            case Kind::blanks:
                if (item.count > detail::largestStepCount) {
                    tooLarge = "a field or text is too long";
                    return;
                }
                if (hasPending && pending.code == Code::blanks &&
                    pending.count + item.count <= detail::largestStepCount) {
                    pending.count = static_cast<std::uint16_t>(pending.count + item.count);
                    return;
                }
                step.code = Code::blanks;
                step.count = static_cast<std::uint16_t>(item.count);
                push(step);
                return;
            case Kind::literal: {
                const auto start = item.literal.data() - layout.data();
                if (start > detail::largestStepWidth ||
                    item.literal.size() > static_cast<std::size_t>(detail::largestStepCount)) {
                    tooLarge = "a field or text is too long";
                    return;
                }
                if (item.literal.size() == 1) {
                    // A rule of one character, such as 73('='), is one step.
                    const auto character = static_cast<std::int16_t>(static_cast<unsigned char>(item.literal[0]));
                    if (hasPending && pending.code == Code::fill && pending.width == character &&
                        pending.count < detail::largestStepCount) {
                        ++pending.count;
                        return;
                    }
                    step.code = Code::fill;
                    step.width = character;
                    step.count = 1;
                    push(step);
                    return;
                }
                step.code = detail::hasDoubledQuote(item.literal) ? Code::quotedLiteral : Code::literal;
                step.width = static_cast<std::int16_t>(start);
                step.count = static_cast<std::uint16_t>(item.literal.size());
                push(step);
                return;
            }
            case Kind::lineEnd:
                step.code = Code::lineEnd;
                push(step);
                return;
            default: break;
        }
        if (item.width > detail::largestStepWidth || item.digits > detail::largestStepDigits ||
            item.exponentDigits > detail::largestStepDigits) {
            tooLarge = "a field or text is too long";
            return;
        }
        step.code = detail::stepCodeOf(item.kind);
        const bool real = step.code == Code::fixed || step.code == Code::exponent ||
                          step.code == Code::dExponent;
        step.scale = static_cast<std::int8_t>(real ? scale : 0);
        step.digits = static_cast<std::int8_t>(item.digits);
        step.exponentDigits = static_cast<std::int8_t>(item.exponentDigits);
        step.width = static_cast<std::int16_t>(item.width);
        step.count = 1;
        if (hasPending && detail::sameField(pending, step) && pending.count < detail::largestStepCount) {
            ++pending.count;
            return;
        }
        push(step);
    });
    if (hasPending) emit(pending);
    return tooLarge != nullptr ? tooLarge : fault;
}

}  // namespace kestro::report
