// Tests the hand-off rounding against the path it stands for: the field written, then read back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "input/freeFieldReader.h"
#include "report/handOffRounding.h"
#include "report/lineWriter.h"

namespace kestro::report {
namespace {

// A field with the record line that writes it.
struct WrittenField {
    // Captureless lambda that turns a value into its printed record; it must use the same
    // descriptor as field so both paths round alike.
    const char* name;
    HandOffField field;
    std::string (*write)(double);
};

const WrittenField writtenFields[] = {
    {"E12.5", pressureProfileField, [](double value) { return formatLine<double>("1X,E12.5", value); }},
    {"E10.3", curvePointField, [](double value) { return formatLine<double>("1X,E10.3", value); }},
    {"1PE10.3", scaledCurvePointField, [](double value) { return formatLine<double>("1X,1PE10.3", value); }},
};

// The value as a record holding the printed field reads back; nothing where the reader refuses it.
std::optional<double> writtenAndReadBack(double value, const WrittenField& written) {
    input::FreeFieldReader reader(written.write(value), "hand-off");
    double read = 0.0;
    // A true result from read means the reader refused the record, so the case has no value.
    if (reader.read("value", read)) return std::nullopt;
    return read;
}

TEST(HandOffRounding, GivesWhatTheWrittenFieldReadsBackAs) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double values[] = {
        0.0, -0.0, 1.0, -1.0, 123.456789, -0.000123456789, 1.03125,  // a tie at five digits
        1.0625, 2.5e-7, 99999.5, 999995.0, 0.1, 1.0 / 3.0, 6.02214076e23,
        9.99994e98, 9.99996e98, 1.0e99, 9.9999e99, 9.99996e99,  // the last rounds to a three-digit exponent
        1.0e-99, 1.0e-100, 1.0e-101, 4.9e-324, 1.7e308, infinity, -infinity,
        std::numeric_limits<double>::quiet_NaN()};
    for (const WrittenField& written : writtenFields) {
        for (const double value : values) {
            SCOPED_TRACE(std::string(written.name) + ", value " + std::to_string(value));
            const std::optional<double> expected = writtenAndReadBack(value, written);
            const std::optional<double> actual = roundAsHandedOff(value, written.field);
            // Presence must agree first; only then is expected dereferenced below.
            ASSERT_EQ(actual.has_value(), expected.has_value());
            if (actual) {
                // Bit patterns are compared so that -0.0 differs from 0.0 and a NaN can match a
                // NaN, neither of which == allows.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(*actual), std::bit_cast<std::uint64_t>(*expected));
            }
        }
    }
}

TEST(HandOffRounding, GivesWhatTheWrittenFieldReadsBackAsOverEveryMagnitude) {
    // A fixed seed draws the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(20010201);
    // Exponents from -105 to 105 reach past 1e-99 and 1e99, where the printed exponent needs three
    // digits.
    std::uniform_real_distribution<double> decade(-105.0, 105.0);
    for (int i = 0; i < 3000; ++i) {
        // Even draws are positive and odd ones negative, so both signs meet every magnitude.
        const double value = (i % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, decade(random));
        for (const WrittenField& written : writtenFields) {
            const std::optional<double> expected = writtenAndReadBack(value, written);
            const std::optional<double> actual = roundAsHandedOff(value, written.field);
            // ASSERT stops at the first mismatch instead of piling up thousands of failures.
            ASSERT_EQ(actual.has_value(), expected.has_value()) << written.name << " of " << value;
            if (actual) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(*actual), std::bit_cast<std::uint64_t>(*expected))
                    << written.name << " of " << value;
            }
        }
    }
}

TEST(HandOffRounding, KeepsTheSignificantDigitsOfItsField) {
    // E12.5 keeps five significant digits, so 0.12346E+03 reads back as 123.46; E10.3 keeps three
    // (123.0); 1PE10.3 moves one digit before the point and so keeps four, 1.235E+02 or 123.5.
    EXPECT_EQ(roundAsHandedOff(123.456789, pressureProfileField), 123.46);
    EXPECT_EQ(roundAsHandedOff(123.456789, curvePointField), 123.0);
    EXPECT_EQ(roundAsHandedOff(123.456789, scaledCurvePointField), 123.5);
    // 1.03125 is exact in binary, so 0.103125 at five digits is a true tie and goes to the even
    // 0.10312.
    EXPECT_EQ(roundAsHandedOff(1.03125, pressureProfileField), 1.0312);  // ties to even on the exact value
    // 9.99996e99 rounds up to 1.0000 times ten to the 100th, whose exponent has three digits; like
    // infinity, it yields no value.
    EXPECT_EQ(roundAsHandedOff(9.99996e99, pressureProfileField), std::nullopt);
    EXPECT_EQ(roundAsHandedOff(std::numeric_limits<double>::infinity(), curvePointField), std::nullopt);
}

}  // namespace
}  // namespace kestro::report
