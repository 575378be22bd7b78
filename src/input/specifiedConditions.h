// The specified deflections and slopes, read after the wall record.
#pragma once

#include <optional>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/specifiedCondition.h"

namespace kestro::input {

// What reading the specified conditions came to.
enum class SpecifiedConditionsOutcome {
    read,             // the list is complete
    negativeCount,    // the deck ends the run here: no report line, one console line
    tooMuchData,      // more points than the list holds: the run ends with its storage message
    stationsNotInOrder,  // the run ends with its order message
};

inline constexpr int specifiedConditionCapacity = 20;

// The specified points as read. On a stop or a fault, `conditions` holds the points read before it.
struct SpecifiedConditionsRead {
    SpecifiedConditionsOutcome outcome = SpecifiedConditionsOutcome::read;
    std::vector<SpecifiedCondition> conditions;  // in input order
    std::optional<InputError> fault;             // bad input in the point after `conditions`
};

// Reads `count` specified points in input order. Stops at the first point whose station is below
// the previous one (or below -1 for the first); that point is not kept.
SpecifiedConditionsRead readSpecifiedConditions(FreeFieldReader& reader, int count);

}  // namespace kestro::input
