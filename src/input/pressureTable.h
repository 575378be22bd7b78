// The specified active earth pressure table of earth pressure option 1, and the check of option 4
// against the p-y option.
#pragma once

#include <optional>

#include "input/inputError.h"
#include "model/activePressureProfile.h"
#include "model/controlParameters.h"

namespace kestro::input {

class FreeFieldReader;

// Rows a specified active earth pressure table may hold: the work arrays obtained for it.
inline constexpr int pressureTableCapacity = 2000;

// Earth pressure option 4 builds its pressure-displacement curves as user curves that reach the
// wall only through p-y generation: with another p-y option the problem is rejected. `line` is the
// line the control record was read from.
std::optional<InputError> checkEarthPressureOption(const ControlParameters& control, const FreeFieldReader& reader,
                                                   int line);

// The specified active earth pressure table as read: depth and pressure (force per unit length of
// wall) of each row in columns 1, 2 and 3. Where a record cannot be read, `fault` names it, after
// the rows read before it.
struct SpecifiedPressureTable {
    ActivePressureProfile profile;
    std::optional<InputError> fault;
};

// Earth pressure option 1, after the p-y modification factors: reads the count record and the rows
// (depth, force per unit length of wall) into `workArrays`, obtained for pressureTableCapacity rows.
// A count outside 0 ... 2000 is a fault of the count record.
SpecifiedPressureTable readPressureTable(FreeFieldReader& reader, ActivePressureProfile workArrays);

}  // namespace kestro::input
