// The problem line that opens a problem in the report and the iteration log.
#pragma once

#include <iosfwd>

#include "model/controlParameters.h"
#include "model/runState.h"

namespace kestro::report {

// An empty line, then "Stage No :" with the problem number and the run title in a staged run; the
// title of problem 1; or "Long Term :" with the run title for the problem that follows it.
void writeProblemLine(std::ostream& out, const RunState& state, const ControlParameters& control);

}  // namespace kestro::report
