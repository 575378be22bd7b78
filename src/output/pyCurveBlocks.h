// The report blocks of the p-y curves: written from the results of the curve generation and of the
// curve table.
#pragma once

#include <iosfwd>

#include "wall/readPyCurves.h"

namespace kestro {

// The report's note on the curve table: the storage message when the set announced more curves
// than the table holds, an empty line of 20 blanks when it announced none, else nothing.
void writePyCurveTableNote(std::ostream& report, const PyCurveTableResult& result);

}  // namespace kestro
