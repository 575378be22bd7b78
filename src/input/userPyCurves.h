// The user p-y curves of a problem: where its curves come from, and the curves the input gives.
#pragma once

#include "model/controlParameters.h"
#include "model/pyCurveSource.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::input {

// Where the p-y curves of a problem come from, by its p-y option P and its number of user curves
// NU (with earth pressure option 4, the number of pressure-displacement curves that the driving
// pressure step leaves in their place):
//   P = 2: NU = 0 generated only; NU > 0 user and generated; NU < 0 none;
//   P = 0 or 1: NU > 0 user only; otherwise none;
//   any other P: none.
PyCurveSource pyCurveSource(int pyOption, int userCurveCount);

// The step for the curves the input file holds, after the driving pressure has been applied:
// - userAndGenerated (unless the earth pressure option is 4, whose user curves are not in the
//   file): the banner, then `userCurveCount` curves, each echoed and kept with its points as given
//   and multiplied in `data.userPyCurves`, for the generation to copy into the scratch file;
// - userOnly: the banner, then, for more than 400 curves, "TOO MUCH DATA FOR AVAILABLE STORAGE"
//   and RunStopped; otherwise the curves, each echoed and put straight into `data.pyCurves` (y
//   times its y-multiplier; p times its p-multiplier and h in `points`, per unit length in
//   `plotPoints`), interpolated with the next curve when its station lies at or below the
//   excavation;
// - otherwise nothing.
// A curve needs 2 to 34 points and a station of -3 or more; bad input throws InputStop.
void readUserPyCurves(ProblemContext& context, PyCurveSource source, int userCurveCount);

}  // namespace kestro::input
