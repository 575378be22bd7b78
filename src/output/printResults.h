// The results report of a problem: the station table, restraint, tie-back and node results.
#pragma once

#include "model/controlParameters.h"
#include "model/resultColumns.h"
#include "wall/iterationVerdict.h"
#include "model/stationTable.h"

namespace kestro {

struct ProblemContext;

// After the verdict lines of the iteration, unless the problem failed: prints the station table,
// the restraint results, the tie-back results and the node reactions of `results` to the report.
void printResults(ProblemContext& context, const ResultColumns& results, const IterationVerdict& verdict);

}  // namespace kestro
