// The p-y modification factors: the group reduction option and the factor rows by depth.
#pragma once

#include <optional>

#include "input/freeFieldReader.h"
#include "model/pyFactors.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::input {

// Reads the lead record and `count` factor rows into `factors`, in place. With a count of 0 or less
// nothing is read: the problem has no rows and the group reduction option keeps its value.
std::optional<InputError> readPyFactors(FreeFieldReader& reader, int count, PyFactors& factors);

// The step, right after the stiffness and load table: fills `data.pyFactors` from the
// `pyFactorCount` of the control record. Bad input throws InputStop.
void readPyFactors(ProblemContext& context);

}  // namespace kestro::input
