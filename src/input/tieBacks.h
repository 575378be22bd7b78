// The tie-back records.
#pragma once

#include <optional>

#include "input/freeFieldReader.h"
#include "kestro/problemDescription.h"
#include "model/controlParameters.h"
#include "model/tieBack.h"
#include "model/wallModel.h"

namespace kestro::input {

// Reads the seven values of tie-back `number` of `count` into `tieBack`, in place, checks them and
// sets its station, spring and prestress load. Faults: a depth off the station table, a zero
// unbonded length or a zero spacing (both divide), values whose spring or load overflow.
std::optional<InputError> readTieBack(FreeFieldReader& reader, int number, int count, const WallModel& wall,
                                      UnitSystem units, TieBack& tieBack,
                                      TieBackStiffness rule = TieBackStiffness::cosine);

}  // namespace kestro::input
