// The specified deflections and slopes, read after the wall record.
#include "input/specifiedConditions.h"

#include <ostream>
#include <string>

#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro::input {

using report::writeLine;

ReadResult<SpecifiedConditionsOutcome> readSpecifiedConditions(
    FreeFieldReader& reader, std::ostream& report, const report::UnitLabels& units, int count,
    std::vector<SpecifiedCondition>& conditions) {
    if (count > 0) {
        // clang-format off
        writeLine(report, "//,6X,50('*')");
        writeLine(report, "6X,'*        SPECIFIED DEFLECTIONS AND SLOPES        *'");
        writeLine(report, "6X,50('*'),/");
        writeLine(report, "5X,'     STA      CASE       DEFLECTION        SLOPE'");
        writeLine(report, "5X,28X,A2,14X,'RAD'", units.secondDepthLabel);
        // clang-format on
    }
    if (count < 0) return SpecifiedConditionsOutcome::negativeCount;
    if (count > specifiedConditionCapacity) {
        writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
        return SpecifiedConditionsOutcome::tooMuchData;
    }
    if (count == 0) {
        writeLine(report, "/,20X");
        conditions.clear();
        return SpecifiedConditionsOutcome::read;
    }
    conditions.assign(static_cast<std::size_t>(count), SpecifiedCondition{});
    for (int i = 1; i <= count; ++i) {
        SpecifiedCondition& c = conditions[static_cast<std::size_t>(i - 1)];
        const std::string record =
            "specified deflection point " + std::to_string(i) + " of " + std::to_string(count);
        if (auto fault = reader.read(record, c.caseCode, c.station, c.deflection, c.slope)) return *fault;
        const int lowest = i == 1 ? -1 : conditions[static_cast<std::size_t>(i - 2)].station;
        if (c.station < lowest) {
            writeLine(report, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
            return SpecifiedConditionsOutcome::stationsNotInOrder;
        }
        // clang-format off
        if (c.caseCode == 2) {
            writeLine(report, "10X,I3,7X,I2,11X,'NONE',8X,E10.3", c.station, c.caseCode, c.slope);
        } else if (c.caseCode >= 3) {
            writeLine(report, "10X,I3,7X,I2,3X,5X,E10.3,5X,E10.3", c.station, c.caseCode, c.deflection, c.slope);
        } else {
            writeLine(report, "10X,I3,7X,I2,8X,E10.3,9X,'NONE'", c.station, c.caseCode, c.deflection);
        }
        // clang-format on
    }
    return SpecifiedConditionsOutcome::read;
}

}  // namespace kestro::input
