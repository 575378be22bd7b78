// The title block that opens every problem of the report, with the file names and the date.
#include "report/reportHeader.h"

#include <array>
#include <ostream>
#include <string>

#include "report/lineWriter.h"

namespace kestro::report {
namespace {

// Indexed by month minus one, so January is index 0; the month is checked to be 1 to 12 before
// this table is read.
constexpr std::array<const char*, 12> monthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void writeReportHeader(std::ostream& report, const RunFiles& files, const LocalDateTime& now,
                       PathStyle style) {
    // Only the input path is split into directory and file; the report and plot paths give just
    // their file names, all split with the same path style.
    const PathParts input = splitPath(files.inputPath, style);
    const std::string inputDirectory = input.directoryPart();
    const std::string inputFile = input.filePart();
    const std::string reportFile = splitPath(files.reportPath, style).filePart();
    const std::string plotFile = splitPath(files.plotPath, style).filePart();
    // The version is a 12-character text padded with blanks on the right.
    std::string version = files.versionText.substr(0, 12);
    // substr keeps at most 12 characters and resize pads a shorter text with blanks, so "1.0" gets
    // nine blanks and fills the A12 field exactly.
    version.resize(12, ' ');

    // clang-format off
    writeLine(report, "5X,73('='),/");
    writeLine(report, "20X,'  KESTRO for Windows, Version ',A12,/", version);
    writeLine(report, "20X,'   A Program for the Analysis of '");
    writeLine(report, "20X,'   Flexible Retaining Walls ',/");
    writeLine(report, "5X,73('='),//");
    writeLine(report, "5X,'Path to file locations      : ',A", inputDirectory);
    writeLine(report, "5X,'Name of input data file     : ',A", inputFile);
    writeLine(report, "5X,'Name of output file         : ',A", reportFile);
    writeLine(report, "5X,'Name of plot output file    : ',A", plotFile);
    writeLine(report, "/,5X,73('-')");
    writeLine(report, "26X,'Time and Date of Analysis'");
    writeLine(report, "5X,73('-'),/");
    // clang-format on
    if (now.month >= 1 && now.month <= 12) {
        // I2.2 fields print day, hour, minute and second with two digits, 7 as "07"; the month is
        // printed by its name.
        writeLine(report, "15X,'Date:  ',A,' ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2",
                  monthNames[static_cast<std::size_t>(now.month - 1)], now.day, now.year,
                  now.hour, now.minute, now.second);
    }
    // The blank line ends the block even when the date line is left out.
    writeLine(report, "");
}

}  // namespace kestro::report
