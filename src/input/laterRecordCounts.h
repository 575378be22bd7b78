// Counts of the control record that the later records of a problem must hold to.
#pragma once

#include <optional>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"

namespace kestro::input {

// Refuses, as a fault of the control record read at `line`, more than 51 p-y modification factor
// rows (value 5), and more user p-y curves than the user part of the p-y curve set holds (263,
// value 8) when they are read for the generation. More than 400 curves without generation is not a
// fault here: the curve step stops the run with its storage message.
std::optional<InputError> checkLaterRecordCounts(const ControlParameters& control, const FreeFieldReader& reader,
                                                 int line);

}  // namespace kestro::input
