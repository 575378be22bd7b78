// The p-y modification factors and the counts of the control record that bound the later records.
#include <gtest/gtest.h>

#include <string>

#include "input/laterRecordCounts.h"
#include "input/pyFactorRecords.h"

namespace kestro::input {
namespace {

// The first record gives the group reduction option and each following one a depth, p factor and y
// factor; the count 2 sets how many rows are read.
TEST(PyFactors, RowsAreReadAfterTheGroupReductionOption) {
    FreeFieldReader reader("1\n0.0 1.0 1.0\n120.0 0.8 1.2\n", "walls.dat");
    const ReadResult<PyFactors> read = readPyFactors(reader, 2, PyFactors{});
    ASSERT_TRUE(read);
    const PyFactors& factors = *read;
    EXPECT_EQ(factors.groupReductionOption, 1);
    ASSERT_EQ(factors.rows.size(), 2u);
    EXPECT_EQ(factors.rows[1].depth, 120.0);
    EXPECT_EQ(factors.rows[1].pFactor, 0.8);
    EXPECT_EQ(factors.rows[1].yFactor, 1.2);
}

// The first call uses up the text, so the second succeeds only because a count of 0 reads no
// record at all; the option 1 is carried over from the PyFactors passed in.
TEST(PyFactors, ProblemWithoutRowsKeepsTheGroupReductionOption) {
    FreeFieldReader reader("1\n0.0 1.0 1.0\n", "walls.dat");
    const ReadResult<PyFactors> first = readPyFactors(reader, 1, PyFactors{});
    ASSERT_TRUE(first);
    const ReadResult<PyFactors> second = readPyFactors(reader, 0, *first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->rows.empty());
    EXPECT_EQ(second->groupReductionOption, 1);
}

// Limits are 51 factor rows and 263 user curves when p-y option 2 generates curves; this check
// applies no curve limit with earth pressure option 4 or without generation, and an empty message
// stands for no fault.
TEST(LaterRecordCounts, ControlRecordCountsBeyondTheListsAreFaults) {
    const struct {
        const char* name;
        int pyFactorCount;
        int earthPressureOption;
        int pyOption;
        int userPyCurveCount;
        const char* message;  // empty: no fault
    } cases[] = {
        {"51 factor rows", 51, 2, 2, 263, ""},
        {"52 factor rows", 52, 2, 2, 0,
         "walls.dat:2: problem 1, control record, value 5: expected at most 51 p-y modification factor rows, found '52'"},
        {"264 curves with generation", 0, 2, 2, 264,
         "walls.dat:2: problem 1, control record, value 8: expected at most 263 user p-y curves with p-y generation, "
         "found '264'"},
        {"264 curves that option 4 leaves unread", 0, 4, 2, 264, ""},
        {"401 curves without generation stop the run later", 0, 2, 1, 401, ""},
    };
    // One reader serves every case; it gives only the file name and problem number of the
    // messages, and the 2 passed below is the line they show.
    FreeFieldReader reader("", "walls.dat");
    reader.setProblemNumber(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlParameters control;
        control.pyFactorCount = c.pyFactorCount;
        control.earthPressureOption = c.earthPressureOption;
        control.pyOption = c.pyOption;
        control.userPyCurveCount = c.userPyCurveCount;
        const auto fault = checkLaterRecordCounts(control, reader, 2);
        EXPECT_EQ(fault ? fault->message() : "", c.message);
    }
}

}  // namespace
}  // namespace kestro::input
