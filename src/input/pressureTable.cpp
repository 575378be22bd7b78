// The specified active earth pressure table of earth pressure option 1, and the check of option 4
// against the p-y option.
#include "input/pressureTable.h"

#include <string>
#include <utility>

#include "input/freeFieldReader.h"

namespace kestro::input {
namespace {

// Builds a record name such as "pressure table row 3 of 10" for messages.
std::string numbered(const char* record, int i, int count) {
    return std::string(record) + " " + std::to_string(i) + " of " + std::to_string(count);
}

// A count that was read but lies out of range: blamed on value 1 of the record, on the line the
// reader took last, with the count as the found text.
InputError countFault(const FreeFieldReader& reader, const char* record, int count, std::string expected) {
    return InputError{.fileName = reader.fileName(),
                      .line = reader.lineNumber(),
                      .problemNumber = reader.problemNumber(),
                      .record = record,
                      .valueNumber = 1,
                      .found = std::to_string(count),
                      .expected = std::move(expected)};
}

}  // namespace

std::optional<InputError> checkEarthPressureOption(const ControlParameters& control, const FreeFieldReader& reader,
                                                   int line) {
    // Only option 4 paired with a p-y option other than 2 is rejected. The error names value 6 of
    // the control record on the caller's `line`, not on the reader's current line.
    if (control.earthPressureOption != 4 || control.pyOption == 2) return std::nullopt;
    return InputError{.fileName = reader.fileName(),
                      .line = line,
                      .problemNumber = reader.problemNumber(),
                      .record = "control record",
                      .valueNumber = 6,
                      .found = std::to_string(control.earthPressureOption),
                      .expected = "earth pressure option 4 only with p-y option 2 (its pressure-displacement curves "
                                  "reach the wall through the p-y generation)"};
}

SpecifiedPressureTable readPressureTable(FreeFieldReader& reader, ActivePressureProfile workArrays) {
    // Rows are appended after any rows the work arrays already hold, and the fault starts empty.
    SpecifiedPressureTable table{std::move(workArrays), std::nullopt};
    int rowCount = 0;
    if (auto fault = reader.read("pressure table count record", rowCount)) {
        table.fault = std::move(fault);
        return table;
    }
    // A count of 0 reads no rows. A count of -1 or 2001 stops before any row is read.
    if (rowCount < 0 || rowCount > pressureTableCapacity) {
        table.fault = countFault(reader, "pressure table count record", rowCount,
                                 "a number of rows from 0 to " + std::to_string(pressureTableCapacity));
        return table;
    }
    for (int r = 1; r <= rowCount; ++r) {
        double depth = 0.0;
        double pressure = 0.0;
        // On a fault in row r, the returned table keeps rows 1 to r-1.
        if (auto fault = reader.read(numbered("pressure table row", r, rowCount), depth, pressure)) {
            table.fault = std::move(fault);
            return table;
        }
        ActivePressureRow row;
        row.depth = depth;
        row.netActive = pressure;
        // Both columns get the same read pressure, so they agree on every row of a specified
        // table.
        row.activeWithoutSurcharge = pressure;
        table.profile.rows.push_back(row);
    }
    return table;
}

}  // namespace kestro::input
