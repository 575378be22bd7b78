// The piecewise writers, and the real writer's choice between fixed and exponent form.
#include <gtest/gtest.h>

#include <sstream>

#include "report/pieceWriters.h"
#include "report/unitLabels.h"

namespace kestro::report {
namespace {

// The cases sit on both sides of the switch: 0.0123 stays fixed as 0.0123000 but 0.00123 goes to
// exponent form, 99999.4 stays fixed but 2.0E5 does not, and 1.0E-60 prints as a fixed zero.
TEST(PieceWriters, RealWriterKeepsSixSignificantDigitsInFixedFormWherePossible) {
    const struct {
        double value;
        const char* expected;  // writeReal(14, 5, value)
    } cases[] = {
        {123.45, "       123.450"},
        {0.0123, "     0.0123000"},
        {0.00123, "   1.23000E-03"},
        {2.0E5, "   2.00000E+05"},
        {99999.4, "       99999.4"},
        {0.0, "       0.00000"},
        {1.0E-60, "       0.00000"},
        {-0.5, "     -0.500000"},
        {1.0, "       1.00000"},
        {0.0001, "   1.00000E-04"},
        {0.00010001, "   1.00010E-04"},
        {-123456.0, "  -1.23456E+05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::ostringstream out;
        writeReal(out, 14, 5, c.value);
        EXPECT_EQ(out.str(), c.expected);
    }
}

// 123456 does not fit width 4 and prints as asterisks, zero blanks add nothing, and the expected
// line ends with a blank before its line end.
TEST(PieceWriters, LineBuiltFromPiecesEndsWithABlank) {
    std::ostringstream out;
    writeBlanks(out, 5);
    writeInteger(out, 5, 1);
    writeBlanks(out, 0);
    writeInteger(out, 4, 123456);
    writeText1(out, "FT");
    writeText2(out, "F");
    writeText3(out, siUnitLabels.secondDepthLabel);
    endLine(out);
    EXPECT_EQ(out.str(), "         1****F F M  \n");
}

}  // namespace
}  // namespace kestro::report
