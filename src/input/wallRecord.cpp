// The wall record and the wall sections, as read.
#include "input/wallRecord.h"

#include <cmath>
#include <string>

#include "input/recordFault.h"

namespace kestro::input {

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
        fault.found = foundText(wall.incrementLength);
        fault.expected = "a positive increment length";
        return fault;
    }
    if (wall.incrementLength < smallestIncrementLength || wall.incrementLength > largestIncrementLength) {
        fault.valueNumber = 2;
        fault.found = foundText(wall.incrementLength);
        fault.expected = "an increment length from 1.0E-60 to 1.0E+60";
        return fault;
    }
    const auto realFault = [&fault](int valueNumber, double value, std::string expected) {
        fault.valueNumber = valueNumber;
        fault.found = foundText(value);
        fault.expected = std::move(expected);
        return fault;
    };
    // The excavation surface lies on the wall: above its top or below its tip no station has the
    // soil the depth says, and the results would answer another question than the one asked.
    const double tolerance = 1.0e-6 * wall.wallLength;
    if (!(wall.excavationDepth >= 0.0 && wall.excavationDepth <= wall.wallLength + tolerance)) {
        return realFault(5, wall.excavationDepth,
                         "an excavation depth from 0 to the wall length N h = " + foundText(wall.wallLength));
    }
    // Tie-back stiffness and prestress are scaled by the width: none has no meaning.
    if (!(wall.analysisWidth > 0.0) || !std::isfinite(wall.analysisWidth)) {
        return realFault(6, wall.analysisWidth, "a positive width of wall for the analysis");
    }
    return std::nullopt;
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

}  // namespace kestro::input
