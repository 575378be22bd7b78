// The title and the control record of a problem, as read.
#include "input/controlRecord.h"

#include <limits>
#include <string>

#include "model/problemData.h"

namespace kestro::input {

ReadResult<std::string> readTitle(FreeFieldReader& reader) {
    // At most titleWidth characters of the line are taken as the title.
    auto line = reader.readText("title record", titleWidth);
    if (!line) return line.error();
    std::string title = *line;
    // Blank-fills to titleField characters, so a 12-character title ends in 68 blanks.
    title.resize(titleField, ' ');
    return title;
}

ReadResult<ControlParameters> readControlRecord(FreeFieldReader& reader) {
    ControlParameters c;
    // The twelve integers are read in record order, so value number k of the record is the k-th
    // variable here; a fault from the reader ends the read and returns nothing of the record.
    if (auto fault = reader.read("control record", c.unitFlag, c.specifiedPointCount,
                                 c.wallSectionCount, c.crossSectionCount, c.pyFactorCount,
                                 c.earthPressureOption, c.pyOption, c.userPyCurveCount,
                                 c.stageCount, c.userEISetCount, c.tieBackCount, c.hingeOption)) {
        return *fault;
    }
    // Taken after the read, so it is the line of the control record itself, which the count notes
    // below carry.
    const int line = reader.recordLine();
    const struct {
        const char* item;
        int count;
        int valueNumber;
    } counts[] = {{"specified deflection point", c.specifiedPointCount, 2}, {"wall section", c.wallSectionCount, 3},
                  {"cross section", c.crossSectionCount, 4},  {"p-y modification factor", c.pyFactorCount, 5},
                  {"user p-y curve", c.userPyCurveCount, 8},  {"user EI set", c.userEISetCount, 10},
                  {"tie-back", c.tieBackCount, 11}};
    // Each value number is the count's position on the record; the user p-y curve count is the
    // eighth value, after the two option codes. Each count goes to the reader with its record,
    // position and line; nothing is range-checked here, which is left to checkControlParameters.
    for (const auto& count : counts) reader.noteCount(count.item, count.count, "the control record", count.valueNumber, line, false);
    return c;
}

std::optional<InputError> checkControlParameters(const ControlParameters& control,
                                                 const FreeFieldReader& reader, int line) {
    // Builds the fault for one value with the record's line and the problem number, lets the
    // reader add its explanation and returns it; each check below returns on the first fault, so
    // at most one fault is reported.
    auto fault = [&](int valueNumber, int value, std::string expected) {
        InputError error{.fileName = reader.fileName(),
                         .line = line,
                         .problemNumber = reader.problemNumber(),
                         .record = "control record",
                         .valueNumber = valueNumber,
                         .found = std::to_string(value),
                         .expected = std::move(expected)};
        reader.explain(error);
        return error;
    };
    // The unit flag is value 1 and is checked before any count.
    if (control.unitFlag != 1 && control.unitFlag != 2) {
        return fault(1, control.unitFlag, "a unit flag of 1 (English) or 2 (SI)");
    }
    struct Limit {
        int valueNumber;
        int count;
        int capacity;
        const char* what;
    };
    const Limit limits[] = {
        {3, control.wallSectionCount, wallSectionCapacity, "wall sections"},
        {4, control.crossSectionCount, crossSectionCapacity, "cross sections"},
        {10, control.userEISetCount, userEISetCapacity, "user flexural-stiffness sets"},
        {11, control.tieBackCount, tieBackCapacity, "tie-backs"},
    };
    // The specified-point, p-y factor and user p-y curve counts are not in this list and pass
    // unchecked.
    for (const Limit& limit : limits) {
        // A count below zero has no meaning for these records: it would leave the records that
        // follow to be read as something else.
        if (limit.count < 0) {
            return fault(limit.valueNumber, limit.count,
                         "a number of " + std::string(limit.what) + " from 0 to " + std::to_string(limit.capacity));
        }
        // Both bounds are inclusive: a count equal to its capacity is accepted.
        if (limit.count > limit.capacity) {
            return fault(limit.valueNumber, limit.count,
                         "at most " + std::to_string(limit.capacity) + " " + limit.what);
        }
    }
    // An option code outside its list would be taken for one of the listed options.
    const struct {
        int valueNumber;
        int value;
        int lowest;
        int highest;
        const char* expected;
    } codes[] = {
        {6, control.earthPressureOption, 0, 5, "an earth pressure option from 0 to 5"},
        // 3 or more is a documented code of its own: no p-y curves, the springs of the input alone.
        {7, control.pyOption, 0, std::numeric_limits<int>::max(),
         "a p-y option of 0 or 1 (user curves), 2 (generated curves) or 3 and more (no curves)"},
        {9, control.stageCount, 0, stageCapacity, "a number of stages from 0 to 99"},
        {12, control.hingeOption, 0, 1, "a hinge option of 0 or 1"},
    };
    // A code is refused when it lies outside lowest to highest, both inclusive; since the p-y
    // option's highest is the largest int, only a negative p-y option is refused, and a stage
    // count of 0 passes.
    for (const auto& code : codes) {
        if (code.value < code.lowest || code.value > code.highest) return fault(code.valueNumber, code.value, code.expected);
    }
    return std::nullopt;
}

}  // namespace kestro::input
