// The tie-back records and their echo, the "TIE BACK DATA" block.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/tieBack.h"
#include "model/wallModel.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::input {

// Reads the seven values of tie-back `number` of `count` into `tieBack`, in place, checks them and
// sets its station, spring and prestress load. Faults: a depth off the station table, a zero
// unbonded length or a zero spacing (both divide), values whose spring or load overflow.
std::optional<InputError> readTieBack(FreeFieldReader& reader, int number, int count, const WallModel& wall,
                                      UnitSystem units, TieBack& tieBack);

// The "TIE BACK DATA" block: heading, unit line and one line per tie-back, its values as read.
void echoTieBacks(std::ostream& report, std::span<const TieBack> tieBacks, const report::UnitLabels& units);

}  // namespace kestro::input
