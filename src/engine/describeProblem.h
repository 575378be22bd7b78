// The problem's input and derived data, as the design checks and the drawing of the wall take it.
#pragma once

#include "kestro/problemDescription.h"

namespace kestro {

struct ProblemData;

// Reads the records of the current problem once its results are in; changes nothing. Converts the
// depths the input gives in feet (tie-backs and wall sections in English units) to inches.
ProblemDescription describeProblem(const ProblemData& data);

}  // namespace kestro
