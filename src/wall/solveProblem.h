// The analysis of one problem: the iteration on soil springs and flexural stiffness to a verdict.
#pragma once

#include "wall/iterationVerdict.h"

namespace kestro {

struct ProblemContext;

// Solves the wall of the problem once its station table is filled and its p-y curves are read:
// EI from the wall sections at the deflections the table still holds (the previous problem's),
// deflections set to zero, the problem line to the report, the monitoring header to the iteration
// log; then iterations of soil springs, direct solution and stiffness update (with the hinge
// option) until the deflections close after the second iteration, a deflection exceeds the allowable
// one, or the iteration limit is reached; with a limit of 0 a single linear solution. Oscillation
// after iteration 40 is damped. Writes "RESULTS" with the number of iterations to the report and the
// failure message to the report and the iteration log; leaves y (with the end stations extrapolated),
// EI, Qtotal, Stotal and the soil reaction of the final state in the table. Curves out of station
// order: the stop line in the report and RunStopped.
IterationVerdict solveProblem(ProblemContext& context);

}  // namespace kestro
