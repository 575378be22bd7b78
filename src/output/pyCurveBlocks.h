// The report blocks, console lines and scratch file of the p-y curves: written from the results of
// the curve generation and of the curve table.
#pragma once

#include <iosfwd>

#include "model/pyFactors.h"
#include "model/pySoilLayer.h"
#include "pycurves/pyGenerationResult.h"
#include "wall/readPyCurves.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// "SOIL LAYERS AND STRENGTH DATA": the layers, then both profiles; depths in feet in English units,
// the cyclic model named for the soils of a cyclic problem.
void writePyProfileEcho(std::ostream& report, const PySoilProfile& profile, bool english, bool cyclic,
                        const report::UnitLabels& units);

// The report of a generation: the profile's echo, the reduction factors (when the problem has a
// table), "P-Y CURVES DATA", then for every curve made each side's warnings, heading, block, points
// (with the tiny-deflection warnings) and multipliers, and last the warning of its stop.
void writePyGenerationReport(std::ostream& report, const pycurves::PyGenerationResult& generation,
                             const PyFactors& factors, const report::UnitLabels& units);

// The console lines of a generation: " READ SOIL DATA...." and the warning of its stop.
void writePyGenerationConsole(std::ostream& console, const pycurves::PyGenerationResult& generation,
                              const report::UnitLabels& units);

// The scratch p-y file of a generation, as far as it got: the curve count, each user curve (its
// station tag and point count, then point number, p and y), and each curve made (X and 34, then the
// point number, p and y of the excavation side's points and the backfill side's), in the model's
// record layout.
void writePyScratchFile(std::ostream& scratch, const pycurves::PyGenerationResult& generation);

// The report's note on the curve table: the storage message when the set announced more curves
// than the table holds, an empty line of 20 blanks when it announced none, else nothing.
void writePyCurveTableNote(std::ostream& report, const PyCurveTableResult& result);

}  // namespace kestro
