// The p-y curve generation of a problem: soil profile, curve set and the values of its report blocks.
#pragma once

#include "pycurves/pyGeneration.h"
#include "pycurves/pyGenerationResult.h"

namespace kestro {
struct ProblemData;
}

namespace kestro::pycurves {

// What the generation reads of the current problem: its wall, earth pressure setting, soil count
// record, the soil layers that record counts (within what is stored), p-y factors, the first
// `userCurveCount` user curves (the user curves read with generation, or the pressure-displacement
// curves of earth pressure option 4; 0 for none), units and analysis choices. It refers to `data`,
// which must outlive it.
PyGenerationInput pyGenerationInput(const ProblemData& data, int userCurveCount);

// Generates the p-y curves of a problem from its soil layers (p-y option 2), after its driving
// pressure has been applied and checked, and before the wall analysis builds its curve table from
// the set returned:
// - builds the soil profile, with each layer's curve range;
// - the curve set: the announced count, then the user curves, then the generated curves, 5 per p-y
//   layer (or one at every station with curves at every station), each with both sides;
// - for every curve made, its layer and soil, the warnings raised while it was made and, for each
//   side, the values of its printed block and its points with the multipliers.
// The models take 100 load cycles for a cyclic problem with fewer than 1e-6, 1 for a static problem
// with a stiff clay without free water, and 1 for a weak-rock problem with 0; the count they used
// is returned, the input's record stays as read.
// Stops, returned with what was made before them: a depth below the strength, friction-angle or
// unit-weight data, and rock without strength, end the process (ProcessStop, codes "1", "" and
// "4"); a width for soil resistance that is not positive and soil data from which a curve cannot be
// computed end the run (RunStopped).
PyGenerationResult generatePyCurves(const PyGenerationInput& input);

}  // namespace kestro::pycurves
