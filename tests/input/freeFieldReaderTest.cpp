// Tests the free-field record rules, the title lines and the faults of the free-field reader.
#include "input/freeFieldReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace kestro::input {
namespace {

// A reader of the file walls.dat within the first problem.
FreeFieldReader readerOf(std::string text) {
    // Setting the problem number makes every fault message name 'problem 1' after the file and
    // line.
    FreeFieldReader reader(std::move(text), "walls.dat");
    reader.setProblemNumber(1);
    return reader;
}

// The message of a read that is expected to fail; a read that succeeds gives an empty text.
std::string messageOf(const std::optional<InputError>& error) {
    // Mapping success to an empty text lets one EXPECT_EQ check both the outcome and the full
    // message.
    return error ? error->message() : std::string();
}

TEST(FreeFieldReader, ReadsValuesWhateverTheirLayout) {
    // Each file holds a record of three values (an integer and two reals) and then a record
    // "7" on its own line, which shows that the first record ended where it should.
    const struct {
        const char* name;
        const char* text;
        int count;
        double first;
        double second;
    } cases[] = {
        {"blanks", "5 1.5 2.5\n7\n", 5, 1.5, 2.5},
        {"commas", "5,1.5,2.5\n7\n", 5, 1.5, 2.5},
        {"commas between blanks", "  5 , 1.5 ,2.5\n7\n", 5, 1.5, 2.5},
        {"tabs", "5\t1.5\t\t2.5\n7\n", 5, 1.5, 2.5},
        {"one value a line", "5\n1.5\n2.5\n7\n", 5, 1.5, 2.5},
        {"comma at a line end", "5,1.5,\n2.5\n7\n", 5, 1.5, 2.5},
        {"comma starting a continuation line", "5\n,1.5 2.5\n7\n", 5, 1.5, 2.5},
        {"blank lines within the record", "5 1.5\n\n \t\n2.5\n7\n", 5, 1.5, 2.5},
        {"blank lines before the record", "\n   \n5 1.5 2.5\n7\n", 5, 1.5, 2.5},
        {"rest of the line skipped", "5 1.5 2.5 9 -- wall top\n7\n", 5, 1.5, 2.5},
        {"Windows line ends", "5 1.5\r\n2.5\r\n7\r\n", 5, 1.5, 2.5},
        {"no line end after the last line", "5 1.5 2.5\n7", 5, 1.5, 2.5},
        {"slash after the first value", "5 / 8 8\n7\n", 5, -2.0, -3.0},
        {"slash against a value", "5 1.5/2.5\n7\n", 5, 1.5, -3.0},
        {"slash on a continuation line", "5\n1.5\n/\n7\n", 5, 1.5, -3.0},
        {"slash first", "/ 5 1.5 2.5\n7\n", -1, -2.0, -3.0},
        {"empty value", "5,,2.5\n7\n", 5, -2.0, 2.5},
        {"empty value between blanks", "5 , , 2.5\n7\n", 5, -2.0, 2.5},
        {"empty first value", ",1.5,2.5\n7\n", -1, 1.5, 2.5},
        {"empty last values", "5,,,\n7\n", 5, -2.0, -3.0},
        {"empty value over a line end", "5,\n,2.5\n7\n", 5, -2.0, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeFieldReader reader = readerOf(c.text);
        // The sentinels -1, -2 and -3 show which targets a record leaves alone. A slash ends the
        // record and leaves every later target as it was, while an empty value skips only its own
        // target.
        int count = -1;
        double first = -2.0;
        double second = -3.0;
        // Each case reads one integer and two reals. In 'one value a line' the record runs on over
        // three lines until all three are found.
        ASSERT_EQ(messageOf(reader.read("wall record", count, first, second)), "");
        // Blanks, tabs and line ends separate values as a comma does. Only a comma opening the
        // record, or a second comma in a row, encloses an empty value, and that holds even across
        // a line end, as with '5,' then ',2.5'. A single comma at a line end or at the start of a
        // continuation line adds none.
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        int next = 0;
        // Reading 7 as the next record proves that the first record took only its own values and
        // skipped the rest of its last line, such as '9 -- wall top' or the '8 8' after a slash.
        ASSERT_EQ(messageOf(reader.read("load record", next)), "");
        EXPECT_EQ(next, 7);
        // The reader is at its end once 7 is read, with or without a final line end.
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(FreeFieldReader, ReadsRealsInEveryWrittenForm) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2", 2.0},
        {"2.", 2.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+1.25", 1.25},
        {"007.50", 7.5},
        {"1.5E2", 150.0},
        {"1.5e+2", 150.0},
        {"1.5D2", 150.0},
        {"-2.5d-2", -0.025},
        {"3D+01", 30.0},
        {"0E999", 0.0},
        {"1E-400", 0.0},
        {"1.7976931348623157E308", std::numeric_limits<double>::max()},
        {"-1.7976931348623157D+308", -std::numeric_limits<double>::max()},
        {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fortran forms are accepted: D or d marks the exponent like E, and a point may stand
        // without digits on one side. Too small a value such as 1E-400 reads as 0, not as a fault,
        // and 0E999 is 0, not an overflow.
        FreeFieldReader reader = readerOf(c.text);
        double value = -1.0;
        ASSERT_EQ(messageOf(reader.read("wall record", value)), "");
        // An exact comparison: the largest double and the smallest denormal must come back bit for
        // bit.
        EXPECT_EQ(value, c.value);
    }
}

TEST(FreeFieldReader, ReadsIntegersToTheEndsOfTheirRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both ends of the int range read exactly. One step beyond either end is a fault, checked
        // in the next test.
        FreeFieldReader reader = readerOf(c.text);
        int value = -1;
        ASSERT_EQ(messageOf(reader.read("control record", value)), "");
        EXPECT_EQ(value, c.value);
    }
}

TEST(FreeFieldReader, NamesTheLineValueAndTextOfAFault) {
    // The record holds an integer and a real.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"text for an integer", "abc 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: expected an integer, found 'abc'"},
        {"real for an integer", "2.5 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: expected an integer, found '2.5'"},
        {"point after an integer", "2. 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: expected an integer, found '2.'"},
        {"exponent on an integer", "1E3 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: expected an integer, found '1E3'"},
        {"integer just too large", "2147483648 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: "
         "expected an integer from -2147483648 to 2147483647, found '2147483648'"},
        {"integer just too small", "-2147483649 1.5\n",
         "walls.dat:1: problem 1, wall record, value 1: "
         "expected an integer from -2147483648 to 2147483647, found '-2147483649'"},
        {"letter O for a zero", "4\n1O.5\n",
         "walls.dat:2: problem 1, wall record (begun on line 1), value 2: expected a real number, found '1O.5'"},
        {"NaN", "4 NaN\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found 'NaN'"},
        {"Infinity", "4 Infinity\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found 'Infinity'"},
        {"inf", "4 -inf\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '-inf'"},
        {"real overflows", "4 1E999\n",
         "walls.dat:1: problem 1, wall record, value 2: "
         "expected a real number from -1.797E+308 to 1.797E+308, found '1E999'"},
        {"real just above the largest", "4 -1.7977D308\n",
         "walls.dat:1: problem 1, wall record, value 2: "
         "expected a real number from -1.797E+308 to 1.797E+308, found '-1.7977D308'"},
        {"exponent without digits", "4 1.5E\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '1.5E'"},
        {"exponent without its letter", "4 1.5+3\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '1.5+3'"},
        {"point alone", "4 .\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '.'"},
        {"sign alone", "4 -\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '-'"},
        {"two points", "4 1.5.2\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '1.5.2'"},
        {"repeat count", "4 2*1.5\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '2*1.5'"},
        {"text before a Windows line end", "4 1.5x\r\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found '1.5x'"},
        {"after an empty value", ",x\n",
         "walls.dat:1: problem 1, wall record, value 2: expected a real number, found 'x'"},
        {"after blank lines", "4\n\n\t\n1.5x\n",
         "walls.dat:4: problem 1, wall record (begun on line 1), value 2: expected a real number, found '1.5x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeFieldReader reader = readerOf(c.text);
        int count = 0;
        double length = 0.0;
        // Integers refuse a point or an exponent, as in '2.' and '1E3'. Reals refuse NaN,
        // infinities, a repeat count such as '2*1.5' and anything past the largest double. In ',x'
        // the empty value counts as value 1, so x is value 2.
        EXPECT_EQ(messageOf(reader.read("wall record", count, length)), c.message);
    }
}

TEST(FreeFieldReader, FaultKeepsTheValuesAfterIt) {
    FreeFieldReader reader = readerOf(R"(5 abc 2.5
)");
    int count = -1;
    double first = -2.0;
    double second = -3.0;
    EXPECT_EQ(messageOf(reader.read("wall record", count, first, second)),
              "walls.dat:1: problem 1, wall record, value 2: expected a real number, found 'abc'");
    // Values are stored as they are read, left to right: 5 lands in count before 'abc' stops the
    // read, and both reals keep their sentinels.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(first, -2.0);
    EXPECT_EQ(second, -3.0);
}

TEST(FreeFieldReader, FileEndingEarlyNamesItsLastLine) {
    // The record holds five values.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"empty file", "",
         "walls.dat:1: problem 1, wall record: the file ends before this record"},
        {"only blank lines", "\n  \n",
         "walls.dat:2: problem 1, wall record: the file ends before this record"},
        {"within the record", "1 2.5\n",
         "walls.dat:1: problem 1, wall record: the file ends early, 3 of 5 values missing"},
        {"no line end", "1 2.5 3.5 4.5",
         "walls.dat:1: problem 1, wall record: the file ends early, 1 of 5 values missing"},
        {"blank lines after the last value", "1 2.5\n\n\r\n",
         "walls.dat:3: problem 1, wall record (begun on line 1): the file ends early, 3 of 5 values missing"},
        {"after empty values", "1,,\n",
         "walls.dat:1: problem 1, wall record: the file ends early, 3 of 5 values missing"},
        {"after an empty first value", ",\n",
         "walls.dat:1: problem 1, wall record: the file ends early, 4 of 5 values missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeFieldReader reader = readerOf(c.text);
        int count = 0;
        double a = 0.0, b = 0.0, d = 0.0, e = 0.0;
        EXPECT_EQ(messageOf(reader.read("wall record", count, a, b, d, e)), c.message);
    }
}

TEST(FreeFieldReader, RecordAfterTheLastLineEndsBeforeItBegins) {
    FreeFieldReader reader = readerOf(R"(3 1.5
4 2.5 trailing text
)");
    // Before any read the line number is 0.
    EXPECT_EQ(reader.lineNumber(), 0);
    EXPECT_FALSE(reader.atEnd());
    int count = 0;
    double length = 0.0;
    ASSERT_EQ(messageOf(reader.read("load record 1", count, length)), "");
    ASSERT_EQ(messageOf(reader.read("load record 2", count, length)), "");
    // After two records it is 2, the line of the last value taken. The trailing text on that line
    // is passed over, so the reader is at its end.
    EXPECT_EQ(reader.lineNumber(), 2);
    EXPECT_TRUE(reader.atEnd());

    const auto error = reader.read("load record 3", count, length);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(),
              "walls.dat:2: problem 1, load record 3: the file ends before this record");
    // The failure sets endsEarly with missingCount 0, and valueCount 2 is the size of the record
    // asked for.
    EXPECT_TRUE(error->endsEarly);
    EXPECT_EQ(error->missingCount, 0);
    EXPECT_EQ(error->valueCount, 2);
    // No value was read, so count and length keep 4 and 2.5 from the record before.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(length, 2.5);
}

TEST(FreeFieldReader, TitleIsTheStartOfTheNextLine) {
    FreeFieldReader reader = readerOf(
        "2 1.5  rest of the record line\n"
        "SHEET PILE WALL, 2 SAND LAYERS / ONE TIE-BACK\t(REV. 3) ........... 70|"
        "beyond column 70\n"
        "short title\r\n"
        "\n"
        "9\n");
    int count = 0;
    double length = 0.0;
    ASSERT_EQ(messageOf(reader.read("control record", count, length)), "");

    const struct {
        const char* name;
        const char* title;
    } titles[] = {
        {"cut at 70 characters",
         "SHEET PILE WALL, 2 SAND LAYERS / ONE TIE-BACK\t(REV. 3) ........... 70|"},
        {"Windows line end dropped", "short title"},
        {"blank line", ""},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.name);
        // Each readText takes one whole line, tab included, cut to at most 70 characters, with a
        // Windows carriage return dropped. A blank line gives an empty title instead of being
        // skipped, as a value read would skip it.
        const auto title = reader.readText("title record", 70);
        ASSERT_TRUE(title) << title.error().message();
        EXPECT_EQ(title.value(), t.title);
    }
    ASSERT_EQ(messageOf(reader.read("control record", count)), "");
    EXPECT_EQ(count, 9);
}

TEST(FreeFieldReader, TitleAfterTheLastLineEndsBeforeIt) {
    FreeFieldReader reader(R"(FIRST TITLE
1 2
)",
                           "walls.dat");
    // Problem 2 shows that the number in the message comes from the reader and is not a fixed 1.
    reader.setProblemNumber(2);
    ASSERT_TRUE(reader.readText("title record", 70));
    int first = 0, second = 0;
    ASSERT_EQ(messageOf(reader.read("control record", first, second)), "");

    const auto title = reader.readText("title record", 70);
    ASSERT_FALSE(title);
    EXPECT_EQ(title.error().message(),
              "walls.dat:2: problem 2, title record: the file ends before this record");
    EXPECT_TRUE(title.error().endsEarly);
}

}  // namespace
}  // namespace kestro::input
