// The iteration of a problem in the report and the iteration log.
#pragma once

#include <iosfwd>

#include "model/controlParameters.h"
#include "model/runState.h"
#include "wall/solveProblem.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// The problem line once more, so that it stands right before the results, to the report; the
// monitoring header and a row per iteration to the iteration log (an empty line for a single linear
// solution). Curves out of station order: the stop line in the report. Otherwise "RESULTS" with the
// number of iterations to the report, and the failure message to the report and the iteration log.
void writeIteration(std::ostream& report, std::ostream& log, const RunState& state, const ControlParameters& control,
                    const WallSolution& solution, const report::UnitLabels& units);

// What a wall that cannot stand should be checked for, after the failure message, in the report:
// its largest deflection and where, in the problem's length unit. Written for model files, whose
// reports may say more than a deck's.
void writeCannotStand(std::ostream& report, const IterationVerdict& verdict, const report::UnitLabels& units);

}  // namespace kestro
