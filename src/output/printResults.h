// The results report of a problem: the station table, restraint, tie-back and node results.
#pragma once

#include <iosfwd>

#include "model/controlParameters.h"
#include "model/resultColumns.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// After the verdict lines of a solved problem: prints the station table of stations 0 ... N, the
// restraint results (when the problem has restraint records), the tie-back results and the node
// reactions of `results` to the report; depths in feet in the English system.
void printResults(std::ostream& report, const ResultColumns& results, UnitSystem system,
                  const report::UnitLabels& units);

}  // namespace kestro
