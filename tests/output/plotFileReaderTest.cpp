// Reading a plot data file back: every block of a problem, and the faults named by line.
#include <gtest/gtest.h>

#include "output/plotFileReader.h"

namespace kestro::output {
namespace {

TEST(PlotFileReader, ReadsEveryBlockOfEachProblem) {
    // The text uses Fortran-style numbers that the assertions check: a station value written
    // -1.5000+100, with no E, and a depth written 1.0D+01.
    const char* text = R"( 0
 1 2
 1 3
 0.0 0.0
 0.5 -120.5
 1.0 -200.0
     120.00      2
 -1.0 300.0
 0.0 0.0
 2 2 1
  0.0000E+00  1.2500E-01  0.0000E+00 -1.0000E+00  2.0000E+00  1.0000E+08  0.0000E+00
  6.0000E+00  1.1000E-01  5.0000E+02 -3.0000E+00  4.0000E+00  1.0000E+08 -1.5000+100
 1
     1      5    1.000E+01     8.0000E+00     1.5000E+00     3.0000E+01     2.0000E+03     2.3094E+03     1.8475E+04     5.0000E+04
 3
  0.0  1.0  -0.5  0.1  0.2  0.3  0.4  0.5
  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0
  1.0D+01  5.0  2.0  1.0  1.0  1.0  1.0  1.0
 0 41 2
)";
    const auto parsed = readPlotFile(text);
    // When the parse fails, the assertion prints the reader's message, so the cause shows in the
    // test log.
    ASSERT_TRUE(std::holds_alternative<PlotFile>(parsed)) << std::get<PlotFileError>(parsed).message;
    const PlotFile& file = std::get<PlotFile>(parsed);
    ASSERT_EQ(file.problems.size(), 2u);

    const PlotProblem& first = file.problems[0];
    EXPECT_TRUE(first.noEarthPressure);
    EXPECT_FALSE(first.pressure);
    ASSERT_TRUE(first.pyCurves);
    EXPECT_EQ(first.pyCurves->curveCount, 2);
    EXPECT_EQ(first.pyCurves->curves[0].points[1][1], -120.5);
    EXPECT_EQ(first.pyCurves->curves[1].tag, 120.0);
    EXPECT_EQ(first.pyCurves->curves[1].points.size(), 2u);
    ASSERT_TRUE(first.results);
    EXPECT_EQ(first.results->status, 2);
    ASSERT_EQ(first.results->stations.size(), 2u);
    EXPECT_EQ(first.results->stations[1].depth, 6.0);
    // -1.5000+100 is read as -1.5e100: a sign inside the mantissa field starts the exponent.
    EXPECT_EQ(first.results->stations[1].soilReaction, -1.5e100);
    ASSERT_EQ(first.results->tieBacks.size(), 1u);
    EXPECT_EQ(first.results->tieBacks[0].station, 5);
    EXPECT_EQ(first.results->tieBacks[0].prestress, 5.0e4);

    const PlotProblem& second = file.problems[1];
    EXPECT_FALSE(second.noEarthPressure);
    ASSERT_TRUE(second.pressure);
    ASSERT_EQ(second.pressure->size(), 3u);
    // 1.0D+01 is read as 10, so a D marks the exponent as an E would.
    EXPECT_EQ((*second.pressure)[2].depth(), 10.0);
    EXPECT_FALSE(second.pyCurves);
    ASSERT_TRUE(second.results);
    EXPECT_EQ(second.results->status, 0);
    // A results record with status 0 still yields a results entry, but one with no station rows.
    EXPECT_TRUE(second.results->stations.empty());
}

TEST(PlotFileReader, NamesTheLineOfAFault) {
    // The line reported is that of the record where the fault is found. A file that ends inside a
    // block reports its last line, 3. A record of four values matches no block header.
    const struct {
        const char* name;
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"short station row", " 2 1 1\n 0.0 1.0\n", 2, "a station row: expected 7 values, found 2"},
        {"text for a number", " 1 1\n 5 oops\n", 2, "not a number: 'oops'"},
        {"file ends inside a block", " 1 2\n 3 1\n 0.0 1.0\n", 3, "the file ends before a p-y curve header"},
        {"record of four values", " 1 2 3 4\n", 1, "a record of 4 values opens no block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = readPlotFile(c.text);
        ASSERT_TRUE(std::holds_alternative<PlotFileError>(parsed));
        EXPECT_EQ(std::get<PlotFileError>(parsed).line, c.line);
        EXPECT_EQ(std::get<PlotFileError>(parsed).message, c.message);
    }
}

}  // namespace
}  // namespace kestro::output
