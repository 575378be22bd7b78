// The title and the control record of a problem, as read.
#pragma once

#include <optional>
#include <string>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"

namespace kestro::input {

inline constexpr std::size_t titleWidth = 70;   // characters of the title line that are read
inline constexpr std::size_t titleField = 80;   // the title is held left-aligned in 80 characters

// The first 70 characters of the next line, held blank-padded in 80 characters.
ReadResult<std::string> readTitle(FreeFieldReader& reader);

ReadResult<ControlParameters> readControlRecord(FreeFieldReader& reader);

// Checks the unit flag and the counts against the capacities of their lists. The counts whose
// out-of-range values have a defined meaning (specified points, wall sections, user p-y curves)
// are left to the steps that read those records. `line` is the line the record was read from.
std::optional<InputError> checkControlParameters(const ControlParameters& control,
                                                 const FreeFieldReader& reader, int line);

}  // namespace kestro::input
