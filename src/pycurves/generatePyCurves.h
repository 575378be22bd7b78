// The p-y curve generation of a problem: soil profile, curve set and report blocks.
#pragma once

#include "model/pyCurveSet.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::pycurves {

struct PyGeneration;

// Generates the p-y curves of the current problem from its soil layers (p-y option 2), after
// its driving pressure has been applied and checked, and before the wall analysis builds its curve
// table from the set returned:
// - writes " READ SOIL DATA...." to the console stream, builds the soil profile into
//   data.pyProfile and echoes it;
// - hands off the curve set: the curve count, then the first `userCurveCount` curves of
//   data.userPyCurves (the user curves read with generation, or the pressure-displacement curves
//   of earth pressure option 4; 0 for none), then the generated curves, 5 per p-y layer; where the
//   run names a scratch p-y file, the same set is written there (and never read back);
// - prints the reduction factors, "P-Y CURVES DATA" and the block of every curve to the report.
// The models take 100 load cycles for a cyclic problem with fewer than 1e-6, 1 for a static problem
// with a stiff clay without free water, and 1 for a weak-rock problem with 0; the count they used
// is returned, the input's record stays as read.
// Stops: a depth below the strength, friction-angle or unit-weight data ends the process
// (ProcessStop, codes "1", "" and "4"), as does rock without strength; a width for soil
// resistance that is not positive, soil data from which a curve cannot be computed and a scratch
// file that cannot be written end the run with a message in the report (RunStopped).
struct PyGenerationResult {
    PyCurveSet curves;        // what the wall analysis takes
    double cycleCount = 0.0;  // the load cycles the models used (see below)
};
PyGenerationResult generatePyCurves(ProblemContext& ctx, int userCurveCount);

// The same into gen.curves, for a generation whose streams are set up by the caller.
void generatePyCurves(PyGeneration& gen, int userCurveCount);

}  // namespace kestro::pycurves
