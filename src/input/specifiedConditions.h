// The specified deflections and slopes, read after the wall record.
#pragma once

#include <iosfwd>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/specifiedCondition.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::input {

// What reading the specified conditions came to.
enum class SpecifiedConditionsOutcome {
    read,             // the list is complete
    negativeCount,    // the deck ends the run here: no report line, one console line
    tooMuchData,      // more points than the list holds: the run ends with its storage message
    stationsNotInOrder,  // the run ends with its order message (already written)
};

inline constexpr int specifiedConditionCapacity = 20;

// Reads and echoes `count` specified points in input order, writing the heading first when the
// count is positive and an empty line and 20 blanks when it is 0. Stops at the first point whose
// station is below the previous one (or below -1 for the first); that point is not echoed.
ReadResult<SpecifiedConditionsOutcome> readSpecifiedConditions(
    FreeFieldReader& reader, std::ostream& report, const report::UnitLabels& units, int count,
    std::vector<SpecifiedCondition>& conditions);

}  // namespace kestro::input
