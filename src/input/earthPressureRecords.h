// The earth pressure, surcharge and soil layer records of a problem.
#pragma once

#include <optional>

#include "input/freeFieldReader.h"

namespace kestro {
struct ProblemContext;
struct ProblemData;
}

namespace kestro::input {

// Reads the two earth pressure records, the surcharges and the soil layers into `data`, in place:
// a record ended early by a slash keeps the values held before. Sets the current width to WA and
// the unit width to 12 in (English) or one foot in metres (SI); turns the surcharge lengths from
// millimetres into metres in SI; derives each layer's thickness. More than 20 surcharges or more
// than 10 soil layers are faults.
std::optional<InputError> readEarthPressureRecords(FreeFieldReader& reader, ProblemData& data);

// The step, when the earth pressure option is 2 or more or the p-y option is 2 (and the problem has
// wall sections). Bad input throws InputStop.
void readEarthPressureRecords(ProblemContext& context);

}  // namespace kestro::input
