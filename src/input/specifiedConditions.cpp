// The specified deflections and slopes, read after the wall record.
#include "input/specifiedConditions.h"

#include <string>

namespace kestro::input {

SpecifiedConditionsRead readSpecifiedConditions(FreeFieldReader& reader, int count) {
    SpecifiedConditionsRead result;
    // The count checks come before any record is read, so in both stop outcomes `conditions` is
    // empty.
    if (count < 0) {
        result.outcome = SpecifiedConditionsOutcome::negativeCount;
        return result;
    }
    if (count > specifiedConditionCapacity) {
        result.outcome = SpecifiedConditionsOutcome::tooMuchData;
        return result;
    }
    result.conditions.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        SpecifiedCondition c;
        const std::string record =
            "specified deflection point " + std::to_string(i) + " of " + std::to_string(count);
        // A read fault leaves `outcome` as `read`, so callers must test `fault` as well.
        if (auto fault = reader.read(record, c.caseCode, c.station, c.deflection, c.slope)) {
            result.fault = std::move(fault);
            return result;
        }
        // Equal stations pass and only a drop stops the list. For stations 5, 5, 4, the third
        // stops the read with two points kept.
        const int lowest = i == 1 ? -1 : result.conditions.back().station;
        if (c.station < lowest) {
            result.outcome = SpecifiedConditionsOutcome::stationsNotInOrder;
            return result;
        }
        result.conditions.push_back(c);
    }
    return result;
}

}  // namespace kestro::input
