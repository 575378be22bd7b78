// The wall record and the wall sections, with their echoes.
#include "input/wallRecord.h"

#include <cmath>
#include <ostream>
#include <string>

#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "report/pieceWriters.h"
#include "report/unitLabels.h"

namespace kestro::input {

using report::writeLine;

// The solver divides by h to the fourth power and multiplies by it: beyond these bounds h^4
// leaves the range of a double and the solution turns into NaN.
constexpr double smallestIncrementLength = 1.0E-60;
constexpr double largestIncrementLength = 1.0E+60;

ReadResult<WallModel> readWallRecord(FreeFieldReader& reader) {
    WallModel w;
    if (auto fault = reader.read("wall record", w.incrementCount, w.incrementLength,
                                 w.maxDeflection, w.closureTolerance, w.excavationDepth,
                                 w.analysisWidth, w.wallHeight, w.maxIterations, w.reserved1,
                                 w.reserved2)) {
        return *fault;
    }
    const double h = w.incrementLength;
    w.wallLength = h * w.incrementCount;
    w.twoH = 2.0 * h;
    w.hSquared = h * h;
    w.hCubed = h * h * h;
    return w;
}

std::optional<InputError> checkWallRecord(const WallModel& wall, const FreeFieldReader& reader,
                                          int line) {
    InputError fault{.fileName = reader.fileName(),
                     .line = line,
                     .problemNumber = reader.problemNumber(),
                     .record = "wall record"};
    reader.explain(fault);
    if (wall.incrementCount < 1 || wall.incrementCount > incrementCapacity) {
        fault.valueNumber = 1;
        fault.found = std::to_string(wall.incrementCount);
        fault.expected = "a number of increments from 1 to " + std::to_string(incrementCapacity);
        return fault;
    }
    if (!(wall.incrementLength > 0.0)) {
        fault.valueNumber = 2;
        report::appendListValue(fault.found, wall.incrementLength);
        fault.found.erase(0, 1);
        fault.expected = "a positive increment length";
        return fault;
    }
    if (wall.incrementLength < smallestIncrementLength || wall.incrementLength > largestIncrementLength) {
        fault.valueNumber = 2;
        report::appendListValue(fault.found, wall.incrementLength);
        fault.found.erase(0, 1);
        fault.expected = "an increment length from 1.0E-60 to 1.0E+60";
        return fault;
    }
    const auto realFault = [&fault](int valueNumber, double value, std::string expected) {
        fault.valueNumber = valueNumber;
        report::appendListValue(fault.found, value);
        fault.found.erase(0, 1);
        fault.expected = std::move(expected);
        return fault;
    };
    // The excavation surface lies on the wall: above its top or below its tip no station has the
    // soil the depth says, and the results would answer another question than the one asked.
    const double tolerance = 1.0e-6 * wall.wallLength;
    if (!(wall.excavationDepth >= 0.0 && wall.excavationDepth <= wall.wallLength + tolerance)) {
        std::string length;
        report::appendListValue(length, wall.wallLength);
        return realFault(5, wall.excavationDepth,
                         "an excavation depth from 0 to the wall length N h =" + length);
    }
    // Tie-back stiffness and prestress are scaled by the width: none has no meaning.
    if (!(wall.analysisWidth > 0.0) || !std::isfinite(wall.analysisWidth)) {
        return realFault(6, wall.analysisWidth, "a positive width of wall for the analysis");
    }
    return std::nullopt;
}

void echoWallRecord(std::ostream& report, const WallModel& wall, const ControlParameters& control,
                    const report::UnitLabels& units) {
    // English heights are read in inches and shown in feet.
    const bool english = control.unitFlag == 1;
    const double height = english ? wall.wallHeight / 12.0 : wall.wallHeight;
    const std::string_view heightLabel = english ? " FT" : units.length3;
    // clang-format off
    writeLine(report, "/,6X,'HEIGHT OF WALL                                     = ',F10.3,A3", height, heightLabel);
    writeLine(report, "6X,'NUMBER OF INCREMENTS                               = ',I10", wall.incrementCount);
    writeLine(report, "6X,'INCREMENT LENGTH                                   = ',F10.3,A3", wall.incrementLength, units.length3);
    if (wall.maxIterations > 0) {
        writeLine(report, "6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3", wall.maxDeflection, units.length3);
        writeLine(report, "6X,'DEFLECTION CLOSURE TOLERANCE                       = ',1PE10.3,A3", wall.closureTolerance, units.length3);
        writeLine(report, "6X,'MAXIMUM NUMBER OF ITERATIONS                       = ',I10", wall.maxIterations);
    }
    // clang-format on
}

ReadResult<std::vector<WallSection>> readWallSections(FreeFieldReader& reader, int count) {
    std::vector<WallSection> sections(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        WallSection& s = sections[static_cast<std::size_t>(i - 1)];
        const std::string record = "wall section " + std::to_string(i) + " of " + std::to_string(count);
        if (auto fault = reader.read(record, s.top, s.bottom, s.crossSection)) return *fault;
    }
    return sections;
}

void echoWallSections(std::ostream& report, const std::vector<WallSection>& sections,
                      const report::UnitLabels& units) {
    // clang-format off
    writeLine(report, "/,5X,'* WALL SECTIONS *'");
    writeLine(report, "/,5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION'");
    writeLine(report, "5X,6X,9X,1X,A2,12X,A2", units.secondDepthLabel, units.secondDepthLabel);
    // clang-format on
    int number = 0;
    for (const WallSection& section : sections) {
        // The row is built field by field: writeReal picks fixed or exponent form per value.
        report::writeBlanks(report, 5);
        report::writeInteger(report, 5, ++number);
        report::writeBlanks(report, 1);
        report::writeReal(report, 14, 5, section.top);
        report::writeReal(report, 14, 5, section.bottom);
        report::writeBlanks(report, 3);
        report::writeInteger(report, 5, section.crossSection);
        report::endLine(report);
    }
    writeLine(report, "1X");
}

}  // namespace kestro::input
