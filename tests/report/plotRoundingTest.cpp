// Tests the plot file's rounding against the path it stands for: the plot file's own line written,
// then read back by the plot file's reader.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "output/plotFileReader.h"
#include "report/lineWriter.h"
#include "report/plotRounding.h"

namespace kestro::report {
namespace {

// The value as the plot file's reader gives it back from a block holding the printed field;
// nothing where the reader refuses the line.
std::optional<double> plottedAndReadBack(double value, PlotField field) {
    std::string text;
    if (field.form == PlotField::Form::fixed) {
        text = " 1 1\n" + formatLine("1X,F10.2,1X,I5", value, 1) + "\n 0.0 0.0\n";
    } else if (field.width == 15) {
        text = " 1 1 1\n" + formatLine("7(1X,1P,E13.4)", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) + "\n 1\n" +
               formatLine("1X,I5,2X,I5,2X,1P,E12.3,7(2X,1P,E15.4)", 1, 0, 0.0, 0.0, 0.0, 0.0, value, value, value, 0.0) +
               "\n";
    } else if (field.width == 13) {
        text = " 1 1 1\n" + formatLine("7(1X,1P,E13.4)", value, value, value, value, value, value, value) +
               "\n 0\n";
    } else {
        text = " 1\n" + formatLine("8(2X,E12.5)", value, value, value, value, value, value, value, value) +
               "\n";
    }
    const auto parsed = output::readPlotFile(text);
    if (!std::holds_alternative<output::PlotFile>(parsed)) return std::nullopt;
    const output::PlotProblem& problem = std::get<output::PlotFile>(parsed).problems.at(0);
    if (field.form == PlotField::Form::fixed) return problem.pyCurves->curves.at(0).tag;
    if (field.width == 15) return problem.results->tieBacks.at(0).anchorForce;
    if (field.width == 13) return problem.results->stations.at(0).deflection;
    return problem.pressure->at(0).values[1];
}

TEST(PlotRounding, GivesWhatThePlotFileReadsBackAs) {
    const struct {
        const char* name;
        PlotField field;
    } fields[] = {{"1PE13.4", plottedStationField},
                  {"1PE15.4", plottedTieBackForceField},
                  {"E12.5", plottedPressureField},
                  {"F10.2", plottedCurveDepthField}};
    const double values[] = {
        0.0, -0.0, 1.0, -1.0, 123.456789, -0.000123456789, 1.03125,  // a tie at five digits
        0.125, 3.125, -2.675,  // ties at two decimals, on the exact binary value
        2.5e-7, 99999.5, 999995.0, 1234567.891, 0.1, 1.0 / 3.0, 6.02214076e23,
        9.99996e98, 9.9999e99, 9.99996e99,  // the last rounds to a three-digit exponent
        1.0e100, -2.5e-120, 1.7e308, 4.9e-324};
    for (const auto& [name, field] : fields) {
        for (const double value : values) {
            SCOPED_TRACE(std::string(name) + ", value " + std::to_string(value));
            const double actual = roundAsPlotted(value, field);
            const std::optional<double> expected = plottedAndReadBack(value, field);
            // A value the field cannot hold (F10.2 beyond 9999999.99) stays as it is.
            const double wanted = expected ? *expected : value;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(wanted));
        }
    }
}

TEST(PlotRounding, KeepsTheFiguresTheFieldShows) {
    EXPECT_EQ(roundAsPlotted(-4.61873e-3, plottedStationField), -4.6187e-3);
    EXPECT_EQ(roundAsPlotted(1.234567e150, plottedStationField), 1.2346e150);  // exponent without its letter
    EXPECT_EQ(roundAsPlotted(12.345678, plottedPressureField), 12.346);
    EXPECT_EQ(roundAsPlotted(3.5125, plottedCurveDepthField), 3.51);
    EXPECT_EQ(roundAsPlotted(1.0e9, plottedCurveDepthField), 1.0e9);  // asterisks: unchanged
    EXPECT_TRUE(std::isnan(roundAsPlotted(std::numeric_limits<double>::quiet_NaN(), plottedPressureField)));
}

}  // namespace
}  // namespace kestro::report
