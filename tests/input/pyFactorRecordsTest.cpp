// The p-y modification factors and the counts of the control record that bound the later records.
#include <gtest/gtest.h>

#include <string>

#include "input/laterRecordCounts.h"
#include "input/pyFactorRecords.h"
#include "stepContext.h"

namespace kestro::input {
namespace {

using testing::StepContext;

TEST(PyFactors, RowsAreReadAfterTheGroupReductionOption) {
    StepContext step("1\n0.0 1.0 1.0\n120.0 0.8 1.2\n", 1, 20, 12.0);
    step.data.control.pyFactorCount = 2;
    readPyFactors(step.context);
    const PyFactors& factors = step.data.pyFactors;
    EXPECT_EQ(factors.groupReductionOption, 1);
    ASSERT_EQ(factors.rows.size(), 2u);
    EXPECT_EQ(factors.rows[1].depth, 120.0);
    EXPECT_EQ(factors.rows[1].pFactor, 0.8);
    EXPECT_EQ(factors.rows[1].yFactor, 1.2);
}

TEST(PyFactors, ProblemWithoutRowsKeepsTheGroupReductionOption) {
    StepContext step("1\n0.0 1.0 1.0\n", 1, 20, 12.0);
    step.data.control.pyFactorCount = 1;
    readPyFactors(step.context);
    step.nextProblem("");
    step.data.control.pyFactorCount = 0;
    readPyFactors(step.context);
    EXPECT_TRUE(step.data.pyFactors.rows.empty());
    EXPECT_EQ(step.data.pyFactors.groupReductionOption, 1);
}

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
