// The title block of every problem: program title, file names, date and time.
#include <gtest/gtest.h>

#include <sstream>

#include "report/reportHeader.h"

namespace kestro::report {
namespace {

// Builds the files of one run around the given input path. The version text "2.0 BUILD 1234567" is
// longer than the title prints: the expected title shows its first 12 characters, "2.0 BUILD 12".
RunFiles runFiles(const std::string& input) {
    return RunFiles{"2.0 BUILD 1234567", input, "/runs/walls.out", "/runs/walls.plt", "/runs/walls.log", "", ""};
}

// Pins the whole header byte for byte for a POSIX path. The directory line keeps its trailing
// slash. The output and plot lines show only the last name of their full paths. The date and time
// come out zero-padded.
TEST(ReportHeader, WritesTheTitleBlockFileNamesAndDate) {
    std::ostringstream report;
    // The fields run year, month, day, hour, minute, second, as the expected "March 05, 2024" and
    // "09:07:03" show.
    writeReportHeader(report, runFiles("/home/engineer/walls.dat"), LocalDateTime{2024, 3, 5, 9, 7, 3},
                      PathStyle::posix);
    // clang-format off
    const std::string expected =
        "     =========================================================================\n"
        "\n"
        "                      KESTRO for Windows, Version 2.0 BUILD 12\n"
        "\n"
        "                       A Program for the Analysis of \n"
        "                       Flexible Retaining Walls \n"
        "\n"
        "     =========================================================================\n"
        "\n"
        "\n"
        "     Path to file locations      : /home/engineer/\n"
        "     Name of input data file     : walls.dat\n"
        "     Name of output file         : walls.out\n"
        "     Name of plot output file    : walls.plt\n"
        "\n"
        "     -------------------------------------------------------------------------\n"
        "                          Time and Date of Analysis\n"
        "     -------------------------------------------------------------------------\n"
        "\n"
        "               Date:  March 05, 2024     Time:  09:07:03\n"
        "\n";
    // clang-format on
    EXPECT_EQ(report.str(), expected);
}

// The version sits in a 12-character field: "2.0" gets nine spaces after it, just as the long
// version was cut to 12. Month 13 has no name, so the date and time line is left out. A bare file
// name gives an empty path line.
TEST(ReportHeader, ShortVersionIsPaddedOnTheRightAndBadMonthLeavesOutTheDate) {
    std::ostringstream report;
    RunFiles files = runFiles("walls.dat");
    files.versionText = "2.0";
    writeReportHeader(report, files, LocalDateTime{2024, 13, 5, 9, 7, 3}, PathStyle::posix);
    const std::string text = report.str();
    EXPECT_NE(text.find("Version 2.0         \n"), std::string::npos);
    EXPECT_NE(text.find("     Path to file locations      : \n"), std::string::npos);
    EXPECT_EQ(text.find("Date:"), std::string::npos);
    // With no date line, the header ends at the rule under "Time and Date of Analysis", followed
    // by two empty lines.
    EXPECT_TRUE(text.ends_with("     -------------------------------------------------------------------------\n\n\n"));
}

// Only the last dot in the file part starts an extension, so "stage.2/walls" has none. Trailing
// spaces are dropped from the file part, but leading spaces stay in the directory part. In Windows
// style, both separators count, and a bare drive "C:" is a directory part. In POSIX style, a
// backslash is no separator, so the whole Windows path is one file name.
TEST(PathParts, SplitsDriveDirectoryNameAndExtension) {
    const struct {
        const char* path;
        PathStyle style;
        const char* directoryPart;
        const char* filePart;
        const char* extension;
    } cases[] = {
        {"/home/engineer/walls.dat", PathStyle::posix, "/home/engineer/", "walls.dat", ".dat"},
        {"walls.dat", PathStyle::posix, "", "walls.dat", ".dat"},
        {"runs/stage.2/walls", PathStyle::posix, "runs/stage.2/", "walls", ""},
        {"/runs/archive.backup  ", PathStyle::posix, "/runs/", "archive.backup", ".backup"},
        {"  /runs/walls.dat", PathStyle::posix, "  /runs/", "walls.dat", ".dat"},
        {"C:\\Walls\\Job 12\\walls.dat", PathStyle::windows, "C:\\Walls\\Job 12\\", "walls.dat", ".dat"},
        {"d:/walls/w.in", PathStyle::windows, "d:/walls/", "w.in", ".in"},
        {"C:walls.dat", PathStyle::windows, "C:", "walls.dat", ".dat"},
        {"C:\\Walls\\Job 12\\walls.dat", PathStyle::posix, "", "C:\\Walls\\Job 12\\walls.dat", ".dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = splitPath(c.path, c.style);
        // directoryPart and filePart are read through calls, while extension is read as a member.
        EXPECT_EQ(parts.directoryPart(), c.directoryPart);
        EXPECT_EQ(parts.filePart(), c.filePart);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

}  // namespace
}  // namespace kestro::report
