// The results block of a problem in the plot file.
#pragma once

#include <iosfwd>

#include "model/resultColumns.h"

namespace kestro {

// Writes "status, last, unit flag"; unless the status is 0 (a failed problem), then one row per
// station 0 ... last - 1 of the result columns (depth, deflection, moment, shear, net force, EI,
// soil reaction), the number of tie-backs and one row per tie-back. The status is 0 for a failed
// problem, otherwise the stage count of the run, or 2 after a continuation code of 9.
void writeProblemToPlot(std::ostream& plot, const ResultColumns& results, int unitFlag, int status);

}  // namespace kestro
