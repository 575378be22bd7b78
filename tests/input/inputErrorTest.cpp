// Tests the console message and the report stop line of an input fault.
#include "input/inputError.h"

#include <gtest/gtest.h>

namespace kestro::input {
namespace {

// A fault of one value with every field filled; the cases below vary it one field at a time.
InputError valueFault() {
    InputError error;
    error.fileName = "walls.dat";
    error.line = 17;
    error.problemNumber = 1;
    error.record = "wall record";
    error.valueNumber = 3;
    error.found = "1O.5";
    error.expected = "a real number";
    return error;
}

// A fault of a file ending early. missingCount 0 gives the form 'ends before this record', and a
// positive count gives 'N of M values missing'.
InputError endOfFile(int line, int problemNumber, const char* record, int missingCount,
                     int valueCount) {
    InputError error;
    error.fileName = "walls.dat";
    error.line = line;
    error.problemNumber = problemNumber;
    error.record = record;
    error.endsEarly = true;
    error.missingCount = missingCount;
    error.valueCount = valueCount;
    return error;
}

TEST(InputError, MessageAndReportLineStateTheSameFacts) {
    InputError withoutValue = valueFault();
    // valueNumber 0 drops the ', value N' part, so the fault names the record as a whole.
    withoutValue.valueNumber = 0;
    withoutValue.expected = "at most 20 wall sections";
    withoutValue.found = "25";

    // problemNumber is left at its default, which drops the 'problem N' part from both texts.
    InputError withoutProblem;
    withoutProblem.fileName = "NAMES.dat";
    withoutProblem.line = 4;
    withoutProblem.record = "hand-off record 4";
    withoutProblem.valueNumber = 1;
    withoutProblem.found = "x";
    withoutProblem.expected = "an integer";

    InputError nothingRead = valueFault();
    // An empty found text drops the ', found' part from both texts.
    nothingRead.found.clear();
    nothingRead.expected = "a positive increment length";

    const struct {
        const char* name;
        InputError error;
        const char* message;
        const char* reportLine;
    } cases[] = {
        {"value fault", valueFault(),
         "walls.dat:17: problem 1, wall record, value 3: expected a real number, found '1O.5'",
         "     INPUT ERROR -- walls.dat LINE 17, PROBLEM 1, WALL RECORD, VALUE 3: "
         "EXPECTED A REAL NUMBER, FOUND '1O.5'"},
        {"record as a whole", withoutValue,
         "walls.dat:17: problem 1, wall record: expected at most 20 wall sections, found '25'",
         "     INPUT ERROR -- walls.dat LINE 17, PROBLEM 1, WALL RECORD: "
         "EXPECTED AT MOST 20 WALL SECTIONS, FOUND '25'"},
        {"outside a problem", withoutProblem,
         "NAMES.dat:4: hand-off record 4, value 1: expected an integer, found 'x'",
         "     INPUT ERROR -- NAMES.dat LINE 4, HAND-OFF RECORD 4, VALUE 1: "
         "EXPECTED AN INTEGER, FOUND 'x'"},
        {"no text read", nothingRead,
         "walls.dat:17: problem 1, wall record, value 3: expected a positive increment length",
         "     INPUT ERROR -- walls.dat LINE 17, PROBLEM 1, WALL RECORD, VALUE 3: "
         "EXPECTED A POSITIVE INCREMENT LENGTH"},
        {"ends within the record", endOfFile(12, 1, "wall record", 3, 10),
         "walls.dat:12: problem 1, wall record: the file ends early, 3 of 10 values missing",
         "     INPUT ERROR -- walls.dat LINE 12, PROBLEM 1, WALL RECORD: "
         "THE FILE ENDS EARLY, 3 OF 10 VALUES MISSING"},
        {"ends before the record", endOfFile(30, 3, "title record", 0, 0),
         "walls.dat:30: problem 3, title record: the file ends before this record",
         "     INPUT ERROR -- walls.dat LINE 30, PROBLEM 3, TITLE RECORD: "
         "THE FILE ENDS BEFORE THIS RECORD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.message(), c.message);
        // The report line starts with five blanks and 'INPUT ERROR --', writes the line as 'LINE
        // n', and puts the record and the expected text in capitals. The file name and the found
        // text keep their case, as 'NAMES.dat' and 'x' show.
        EXPECT_EQ(c.error.reportLine(), c.reportLine);
    }
}

}  // namespace
}  // namespace kestro::input
