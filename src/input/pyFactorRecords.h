// The p-y modification factors: the group reduction option and the factor rows by depth.
#pragma once

#include "input/freeFieldReader.h"
#include "model/pyFactors.h"

namespace kestro::input {

// Reads the lead record and `count` factor rows over `previous`, the factors the last problem
// left: a record ended early by a slash keeps the values held before. With a count of 0 or less
// nothing is read: the problem has no rows and the group reduction option keeps its value.
ReadResult<PyFactors> readPyFactors(FreeFieldReader& reader, int count, PyFactors previous);

}  // namespace kestro::input
