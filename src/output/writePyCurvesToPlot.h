// The p-y curve block of the plot file: the curves of a problem as the front end draws them.
#pragma once

#include <iosfwd>

#include "model/controlParameters.h"
#include "model/pyCurveSource.h"
#include "model/pyCurveTable.h"

namespace kestro {

// Writes the block for the curves of the table, in the variant of their source, with p per unit
// length (the plot points):
// - none: "unit flag, 0" when `noCurvesRecord` is set (p-y option 0 without user curves), else nothing;
// - userOnly: "unit flag, count"; per curve "station, point count" and one record "y p" per point;
// - generatedOnly: "unit flag, count"; per curve the formatted header (X, 33) and its 33 points;
// - userAndGenerated: "unit flag, count"; per user curve "station depth, point count" and its
//   points; per generated curve "X, 33" and its points. With `leaveOutUserCurves` (earth pressure
//   option 4, whose user curves are pressure-displacement curves) the count and the curves are
//   those of the generated curves only.
void writePyCurvesToPlot(std::ostream& plot, int unitFlag, PyCurveSource source, const PyCurveTable& table,
                         bool noCurvesRecord, bool leaveOutUserCurves);

// The block of a problem once its curve table is built from `source`; `userCurveCount` is the NU
// that decided the source. The record "unit flag, 0" stands for p-y option 0 without curves, and
// the pressure-displacement curves of earth pressure option 4 stay out of the block.
void writePyCurveBlock(std::ostream& plot, const ControlParameters& control, PyCurveSource source,
                       int userCurveCount, const PyCurveTable& table);

}  // namespace kestro
