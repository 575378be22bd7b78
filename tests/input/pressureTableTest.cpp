// The specified active earth pressure table as read, with its block in the report, and the check
// of earth pressure option 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input/pressureTable.h"
#include "output/drivingPressureBlocks.h"
#include "pressure/pressureProblem.h"
#include "pressure/workArrays.h"

namespace kestro {
namespace {

using testing::PressureProblem;

// The specified table as the run reads it into the work arrays, with its block in the report.
input::SpecifiedPressureTable readTable(PressureProblem& p) {
    // Reserves work arrays for specifiedTableRowCount rows, hands them to the reader by move and
    // echoes the result; the echo is written even when the table holds a fault, which the fault
    // test counts on.
    ActivePressureProfile workArrays;
    EXPECT_TRUE(pressure::obtainWorkArrays(workArrays, pressure::specifiedTableRowCount));
    input::SpecifiedPressureTable table = input::readPressureTable(p.input, std::move(workArrays));
    writeSpecifiedPressureTable(p.report, table, p.data.control.unitSystem(), *p.data.units);
    return table;
}

// Option 4 is refused unless the p-y option is 2; the third argument, 2, is the line number the
// message shows as walls.dat:2.
TEST(EarthPressureOption, FourWithoutPyGenerationIsRejectedWithTheControlRecord) {
    input::FreeFieldReader reader("", "walls.dat");
    reader.setProblemNumber(1);
    ControlParameters control;
    control.earthPressureOption = 4;
    control.pyOption = 1;
    const auto fault = input::checkEarthPressureOption(control, reader, 2);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message(),
              "walls.dat:2: problem 1, control record, value 6: expected earth pressure option 4 only with p-y "
              "option 2 (its pressure-displacement curves reach the wall through the p-y generation), found '4'");
    control.pyOption = 2;
    EXPECT_FALSE(input::checkEarthPressureOption(control, reader, 2));
    // Option 3 with p-y option 0 passes, so the p-y option is checked only for option 4.
    control.earthPressureOption = 3;
    control.pyOption = 0;
    EXPECT_FALSE(input::checkEarthPressureOption(control, reader, 2));
}

TEST(PressureTable, EchoesAndStoresEveryRow) {
    // The count 3 is followed by three depth-pressure rows, and the comma in "60, 10.5" is read
    // like a blank; depth 60 is stored as given and echoed in feet as 60 / 12 = 5.
    PressureProblem p(1, "3\n0 0\n60, 10.5\n120 21\n");
    p.data.control.earthPressureOption = 1;
    p.setWall(20, 6.0);
    const input::SpecifiedPressureTable table = readTable(p);
    EXPECT_FALSE(table.fault);
    // clang-format off
    EXPECT_EQ(p.report.str(),
        "\n"
        "\n"
        "      **************************************************\n"
        "      *        SPECIFIED ACTIVE EARTH PRESSURE         *\n"
        "      **************************************************\n"
        "\n"
        "\n"
        "\n"
        "         DEPTH         ACTIVE EARTH PRESSURE\n"
        "         FT                   LBS/IN\n"
        "        --------       ------------------------\n"
        "      0.00000E+00         0.00000E+00\n"
        "      5.00000E+00         1.05000E+01\n"
        "      1.00000E+01         2.10000E+01\n");
    // clang-format on
    ASSERT_EQ(table.profile.rowCount(), 3);
    // The capacity is the full 2000 rows reserved in readTable, not the 3 rows read.
    EXPECT_EQ(table.profile.capacity, 2000u);
    // Rows are numbered from 1: row 2 is the second record, at depth 60.
    EXPECT_EQ(table.profile.row(2).depth, 60.0);
    EXPECT_EQ(table.profile.row(2).netActive, 10.5);
    // A specified table stores the same pressure as both the net active value and the value
    // without surcharge.
    EXPECT_EQ(table.profile.row(2).activeWithoutSurcharge, 10.5);
}

// A count outside 0 to 2000 faults before any row, a bad value faults on its own line after the
// rows before it, and an early end names the last line read; the pressure "1O.5" holds a letter O.
TEST(PressureTable, BadCountOrRowIsAFaultNamingItAfterTheRowsBeforeIt) {
    const struct {
        const char* name;
        std::string input;
        std::string message;
        int rowsRead;
    } cases[] = {
        {"more rows than the work arrays hold", "2001\n",
         "walls.dat:1: problem 1, pressure table count record, value 1: expected a number of rows from 0 to 2000, "
         "found '2001'", 0},
        {"negative count", "-1\n",
         "walls.dat:1: problem 1, pressure table count record, value 1: expected a number of rows from 0 to 2000, "
         "found '-1'", 0},
        {"text for a pressure", "3\n0 0\n60 1O.5\n",
         "walls.dat:3: problem 1, pressure table row 2 of 3, value 2: expected a real number, found '1O.5'", 1},
        {"file ends", "3\n0 0\n", "walls.dat:2: problem 1, pressure table row 2 of 3: the file ends before this record", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressureProblem p(1, c.input);
        p.setWall(20, 6.0);
        const input::SpecifiedPressureTable table = readTable(p);
        ASSERT_TRUE(table.fault);
        EXPECT_EQ(table.fault->message(), c.message);
        EXPECT_EQ(table.profile.rowCount(), c.rowsRead);
        // The report holds the banner, the heading and the rows before the fault.
        const std::string report = p.report.str();
        // Two blank lines, three banner lines, three blank lines and three heading lines make 11,
        // then one line per row read, so even a refused count leaves the banner and heading.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 11 + c.rowsRead) << report;
    }
}

}  // namespace
}  // namespace kestro
