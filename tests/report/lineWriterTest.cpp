// Tests the layout language of report lines: blanks, texts, repeats, groups, line ends, the scale
// factor and the faults of malformed layouts.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/lineWriter.h"

namespace kestro::report {
namespace {

using namespace std::string_view_literals;

// Formats against a runtime vector of values, so layout and values are not checked while building
// as they are in formatLine; faults show up as text in the returned line instead.
std::string formatUnchecked(std::string_view layout, const std::vector<FieldValue>& values) {
    std::string line;
    formatLayout(line, layout, values);
    return line;
}

TEST(LineWriter, FormatsLayouts) {
    struct Case {
        const char* name;
        std::string_view layout;
        std::vector<FieldValue> values;
        std::string expected;
    };
    // Worked cases: Iw.m zero-fills to m digits, so I2.2 of 9 is 09; E10.3 of 1.0 is 0.100E+01
    // without scale and 1.000E+00 under 1P, while F10.3 under 1P multiplies 1.5 by ten to 15.000;
    // Aw right-aligns a short text and cuts a long one from the right.
    const Case cases[] = {
        {"blanks, text and fields", "5X,'INCREMENT LENGTH',10X,F10.3,1X,A2", {1.5, "IN"sv},
         "     INCREMENT LENGTH               1.500 IN"},
        {"doubled quote", "'IT''S',1X,'''Q'''", {}, "IT'S 'Q'"},
        {"comma and parenthesis inside quotes", "'A, (B)',I2", {5LL}, "A, (B) 5"},
        {"repeat count", "3I3", {1LL, 2LL, 3LL}, "  1  2  3"},
        {"repeated group", "3(1X,I1)", {1LL, 2LL, 3LL}, " 1 2 3"},
        {"nested groups", "2(I1,2('-',I1))", {1LL, 2LL, 3LL, 4LL, 5LL, 6LL}, "1-2-34-5-6"},
        {"repeated text", "5X,73('=')", {}, std::string(5, ' ') + std::string(73, '=')},
        {"quoted parentheses inside a group", "2('(',I1,')')", {1LL, 2LL}, "(1)(2)"},
        {"lower-case descriptors", "i3,1x,f5.1,1x,'a'", {7LL, 2.5}, "  7   2.5 a"},
        {"Iw.m", "I2.2,':',I2.2", {9LL, 7LL}, "09:07"},
        {"A without width", "'[',A,']'", {"TEXT"sv}, "[TEXT]"},
        {"Aw pads a short text on the left", "'[',A5,']'", {"AB"sv}, "[   AB]"},
        {"Aw keeps the first characters of a long text", "'[',A2,']'", {"ABCD"sv}, "[AB]"},
        {"1P holds for the rest of the layout", "1P,E10.3,F10.3", {1.0, 1.5},
         " 1.000E+00    15.000"},
        {"1P holds past the end of its group", "2(1PE10.3),F10.3", {1.0, 2.0, 1.5},
         " 1.000E+00 2.000E+00    15.000"},
        {"1P holds past a line end", "1PE10.3,/,F10.3", {1.0, 1.5}, " 1.000E+00\n    15.000"},
        {"0P ends 1P", "1P,E10.3,0P,F10.3,E10.3", {1.0, 1.5, 1.0},
         " 1.000E+00     1.500 0.100E+01"},
        {"descriptor right after 1P", "1PE10.3", {0.5}, " 5.000E-01"},
        {"repeat right after 1P", "1P6E10.3", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
         " 1.000E+00 2.000E+00 3.000E+00 4.000E+00 5.000E+00 6.000E+00"},
        {"leading slash begins with an empty line", "/,'A'", {}, "\nA"},
        {"two slashes leave one empty line", "'A',/,/,'B'", {}, "A\n\nB"},
        {"two slashes with a blank and no commas", "'A'/ /'B'", {}, "A\n\nB"},
        {"trailing slash", "'A',/", {}, "A\n"},
        {"empty layout", "", {}, ""},
    };
    // SCOPED_TRACE names the failing case, and EXPECT_EQ lets the remaining cases run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatUnchecked(c.layout, c.values), c.expected);
    }
}

// writeLine writes what the layout gives and then one more line end, so the bare slash yields two.
TEST(LineWriter, EndsEveryRecordWithALineEnd) {
    std::ostringstream out;
    writeLine(out, "'A'");
    EXPECT_EQ(out.str(), "A\n");

    // Clearing the stream keeps each comparison to a single record.
    out.str("");
    writeLine(out, "/,'A'");
    EXPECT_EQ(out.str(), "\nA\n") << "a leading slash begins with an empty line";

    out.str("");
    writeLine(out, "'A',/");
    EXPECT_EQ(out.str(), "A\n\n") << "a trailing slash ends with an empty line";

    out.str("");
    writeLine(out, "'A',/,/,'B'");
    EXPECT_EQ(out.str(), "A\n\nB\n");

    out.str("");
    writeLine(out, "/");
    EXPECT_EQ(out.str(), "\n\n");
}

// The 1P of one call does not reach the next: F10.3 of 1.5 prints 1.500, not 15.000.
TEST(LineWriter, StartsEveryLayoutWithoutScale) {
    std::ostringstream out;
    writeLine(out, "1PE10.3", 1.0);
    writeLine(out, "F10.3", 1.5);
    EXPECT_EQ(out.str(), " 1.000E+00\n     1.500\n");
}

TEST(LineWriter, TakesIntegersRealsTextsAndLogicalsOfAnyType) {
    // Any integer type (int, size_t, short) feeds I, float and double feed F, std::string, a
    // literal and string_view feed A, and bool feeds L.
    const std::string owned = "AB";
    EXPECT_EQ(formatLine("3I3,2F6.2,3(1X,A),L2", 1, std::size_t{2}, short{-3}, 1.5f, 2.25, owned,
                         "CD", "EF"sv, true),
              "  1  2 -3  1.50  2.25 AB CD EF T");
    // A single-precision constant prints the digits of its own rounding, widened to double.
    EXPECT_EQ(formatLine("F12.9", 57.2958f), "57.295799255");
}

// With a missing or extra value the line keeps what was written and ends at the fault text; a
// value of the wrong kind fills its field with as many question marks as its width, while blanks
// are kept.
TEST(LineWriter, ShowsValueFaultsOfUncheckedLayouts) {
    EXPECT_EQ(formatUnchecked("I2,I2", {1LL}), " 1?LAYOUT: a field has no value");
    EXPECT_EQ(formatUnchecked("I2", {1LL, 2LL}), " 1?LAYOUT: a value has no field");
    EXPECT_EQ(formatUnchecked("I2,1X,F5.1,1X,A3", {1.5, 2LL, true}), "?? ????? ???")
        << "a value of the wrong kind fills its field with question marks";
}

// Each malformed layout yields only the prefix ?LAYOUT: and its fault, since nothing precedes the
// fault; a quoted parenthesis does not close a group, and a repeat count before quoted text is
// refused.
TEST(Layout, ReportsMalformedLayouts) {
    struct Case {
        std::string_view layout;
        std::string_view fault;
    };
    const Case cases[] = {
        {"'ABC", "a quoted text is not closed"},
        {"'IT''S", "a quoted text is not closed"},
        {"3(I2", "a group is not closed"},
        {"2(1X,')'", "a group is not closed"},
        {"I2)", "a parenthesis closes no group"},
        {"Q5", "unknown edit descriptor"},
        {"3'AB'", "unknown edit descriptor"},
        {"I", "a field needs a width"},
        {"F10", "F, E and D fields need a digit count"},
        {"E10.", "a point must be followed by a digit count"},
        {"A3.1", "A and L take no digits"},
        {"E10.3E", "an exponent width must follow E"},
        {"P", "P needs a scale factor before it"},
        {"-", "a sign must be followed by a scale factor"},
        {"-2X", "only a scale factor may be negative"},
        {"5", "a number stands without a descriptor"},
        {"0X", "a repeat count must be positive"},
        {"I2I3", "descriptors must be separated"},
        {"F10.3.2", "descriptors must be separated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(formatUnchecked(c.layout, {}), "?LAYOUT: " + std::string(c.fault));
    }
}

// Text and blanks written before the bad descriptor stay in the line ahead of the fault.
TEST(Layout, ReportsAFaultAfterTheTextBeforeIt) {
    EXPECT_EQ(formatUnchecked("'A',1X,Q5", {}), "A ?LAYOUT: unknown edit descriptor");
}

}  // namespace
}  // namespace kestro::report
