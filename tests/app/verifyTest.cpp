// Tests of `kestro verify`: the shipped suite passes, a wrong answer fails, and description faults are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temporaryDirectory.h"
#include "verify.h"

namespace kestro::app {
namespace {

using testing::TemporaryDirectory;

// Trailing newlines are skipped first. For "a\nb\n\n", end is 2 and start is 1, giving "b". With
// no newline before end, the line starts at 0. A text with no other character yields an empty
// string.
std::string lastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(Verification, ShippedCasesAllPass) {
    std::ostringstream out;
    std::ostringstream err;
    // The shipped suite must give status 0 and a last line ending " passed, 0 failed", with no
    // FAIL anywhere in the output.
    const int status = runVerification(KESTRO_VERIFICATION_DIR, out, err);
    EXPECT_EQ(status, 0) << out.str() << err.str();
    EXPECT_NE(lastLine(out.str()).find(" passed, 0 failed"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("FAIL"), std::string::npos) << out.str();
}

// A copy of a shipped input with a wrong expected value: the check fails and the command says so.
TEST(Verification, WrongAnswerFailsWithItsLine) {
    TemporaryDirectory folder;
    std::filesystem::copy_file(std::filesystem::path(KESTRO_VERIFICATION_DIR) / "cantileverTopLoadSI.dat",
                               folder / "cantilever.dat");
    // Two checks: the first expects 0.5 under a formula named wrong and must fail; the second must
    // pass. That gives status 1 and the summary "1 passed, 1 failed".
    folder.write("cantilever.case", R"(title = wrong top deflection
input = cantilever.dat
source = a deliberately wrong answer
check = deflection at station 0
expected = 0.5
formula = wrong
tolerance = 0.01
check = shear at station 50
expected = 100
formula = Q
tolerance = 0.001
)");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerification(folder.path(), out, err), 1);
    const std::string text = out.str();
    const auto failing = text.find("deflection at station 0");
    ASSERT_NE(failing, std::string::npos) << text;
    // The printed line of a check runs from its name to the next newline and must show both the
    // expected value and FAIL.
    const std::string line = text.substr(failing, text.find('\n', failing) - failing);
    EXPECT_NE(line.find("0.5"), std::string::npos) << line;
    EXPECT_NE(line.find("FAIL"), std::string::npos) << line;
    EXPECT_EQ(lastLine(text), "1 passed, 1 failed");
}

// The quantities read from the report and from other problems: a value found passes under its
// label, and each one that cannot be found fails with the reason.
TEST(Verification, ReportAndProblemQuantitiesNameWhatIsMissing) {
    TemporaryDirectory folder;
    std::filesystem::copy_file(std::filesystem::path(KESTRO_VERIFICATION_DIR) / "cantileverTopLoadSI.dat",
                               folder / "cantilever.dat");
    // Only the first check has an expected value and a label. Each other check fails for its own
    // lookup reason: a line not found, too few values, a word where a number should be, a missing
    // block or a missing problem.
    folder.write("cantilever.case", R"(input = cantilever.dat
source = the wall record echo
check = report value 5, line 0 after "NUMBER OF INCREMENTS"
label = increments echoed
expected = 100
tolerance = 0
check = report value 1, line 2 after "NO SUCH LINE", occurrence 2
tolerance = 0
check = report value 7, line 0 after "NUMBER OF INCREMENTS"
tolerance = 0
check = report value 1, line 0 after "NUMBER OF INCREMENTS"
tolerance = 0
check = surcharge pressure at depth 1.0
tolerance = 0
check = deflection at station 0 in problem 2
tolerance = 0
)");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerification(folder.path(), out, err), 1);
    const std::string text = out.str();
    struct Expectation {
        const char* line;  // a part of the printed line
        const char* tail;  // how the line ends
    };
    const Expectation expectations[] = {
        {"increments echoed", "pass"},
        {"NO SUCH LINE", "FAIL  the report holds 0 line(s) with 'NO SUCH LINE'"},
        {"report value 7, line 0", "FAIL  no value 7 on the line 'NUMBER OF INCREMENTS                               =        100'"},
        {"report value 1, line 0", "FAIL  value 1 is not a number: 'NUMBER'"},
        {"surcharge pressure", "FAIL  the problem has no driving-pressure block"},
        {"in problem 2", "FAIL  the plot file holds no problem 2"},
    };
    for (const auto& e : expectations) {
        SCOPED_TRACE(e.line);
        const auto at = text.find(e.line);
        ASSERT_NE(at, std::string::npos) << text;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        const std::string tail = e.tail;
        ASSERT_GE(line.size(), tail.size()) << line;
        // Only the end of each line is compared, because the start before the name may vary.
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
    EXPECT_EQ(lastLine(text), "1 passed, 5 failed");
}

TEST(Verification, CaseWhoseRunStopsFails) {
    TemporaryDirectory folder;
    // A short deck whose wall record holds a value that is not a number. The run stops, so the
    // case's single check fails with "did not solve every problem".
    folder.write("broken.dat", "BROKEN\n2 0 1 1 0 0 0 0 1 0 0 0\n10 1O.5\n");
    folder.write("broken.case", "input = broken.dat\nsource = none\ncheck = deflection at station 0\n"
                                "expected = 1\ntolerance = 0.1\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerification(folder.path(), out, err), 1);
    EXPECT_NE(out.str().find("did not solve every problem"), std::string::npos) << out.str();
    EXPECT_EQ(lastLine(out.str()), "0 passed, 1 failed");
}

// A refinement study whose count to refuse is one the solver solves: the refusal check fails.
TEST(Verification, RefinementStudyFailsWhenTheSolverAcceptsTheCountToRefuse) {
    TemporaryDirectory folder;
    std::filesystem::copy_file(std::filesystem::path(KESTRO_VERIFICATION_DIR) / "refinementHeadShear.template",
                               folder / "beam.template");
    // 100 and 200 increments are solved and give the passing check. The solver also solves the 400
    // expected to be refused, so the refusal line fails.
    folder.write("beam.case", R"(title = refusal expected where there is none
refinement = beam.template
length = 40
increments = 100 200
refused = 400
source = a deliberately wrong expectation
check = deflection at station 0
reference = 7.9527073e-3
expected = 4
tolerance = 0.1
)");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerification(folder.path(), out, err), 1);
    const std::string text = out.str();
    const auto refused = text.find("refused at N = 400");
    ASSERT_NE(refused, std::string::npos) << text;
    EXPECT_NE(text.substr(refused, text.find('\n', refused) - refused).find("FAIL"), std::string::npos) << text;
    EXPECT_EQ(lastLine(text), "1 passed, 1 failed");
}

TEST(Verification, DescriptionFaultsNameFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // after the file name
    };
    const Case cases[] = {
        {"no equals sign", "input = a.dat\nsource = s\ncheck\n", ":3: expected 'key = value', found 'check'"},
        {"unknown key", "inptu = a.dat\n", ":1: unknown key 'inptu'"},
        {"value before its check", "expected = 1\n", ":1: 'expected' before the first 'check'"},
        {"bad number", "input = a.dat\nsource = s\ncheck = largest moment\nexpected = 1,5\n",
         ":4: 'expected' expects a real number, found '1,5'"},
        {"negative tolerance", "input = a.dat\nsource = s\ncheck = largest moment\ntolerance = -1\n",
         ":4: 'tolerance' expects a non-negative real number, found '-1'"},
        {"no tolerance", "input = a.dat\nsource = s\n\ncheck = largest moment\nexpected = 2\n",
         ":4: check 'largest moment' has no 'tolerance'"},
        {"no source", "input = a.dat\ncheck = largest moment\ntolerance = 1\n", ": no 'source'"},
        {"neither input nor examples", "source = s\n", ": expected either 'input', 'examples', 'refinement' or 'staging'"},
        {"refinement without counts", "refinement = a.template\nlength = 10\nincrements = 50\nsource = s\n"
         "check = deflection at station 0\ntolerance = 1\n",
         ": a refinement study needs 'length' and at least two 'increments'"},
        {"fractional count", "increments = 50 100.5\n", ":1: 'increments' expects whole numbers, found '100.5'"},
    };
    TemporaryDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same x.case. The error is the file's path followed by the
        // message.
        const auto file = folder.write("x.case", c.text);
        const auto read = readVerificationCase(file);
        // readVerificationCase returns a string on a fault. Faults tied to a line name it, counted
        // from 1 with blank lines included. Faults found only after the whole file is read, such
        // as a missing source, have no line number.
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), file.string() + c.message);
    }
}

TEST(Verification, EmptyFolderIsAnError) {
    TemporaryDirectory folder;
    std::ostringstream out;
    std::ostringstream err;
    // An empty folder is a usage error with status 2, not a failed suite with status 1, and the
    // message goes to err.
    EXPECT_EQ(runVerification(folder.path(), out, err), 2);
    EXPECT_EQ(err.str(), "kestro: no verification case (.case file) in '" + folder.path().string() + "'\n");
}

}  // namespace
}  // namespace kestro::app
