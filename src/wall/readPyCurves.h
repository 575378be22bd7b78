// The p-y curves of a problem: read back from the scratch p-y file into the solver's curve table.
#pragma once

#include <string>

#include "input/inputError.h"
#include "model/pyCurveSource.h"
#include "wall/pyCurveTable.h"

namespace kestro {

struct ProblemContext;

// The curves read back from the scratch p-y file, and the count the file announced.
struct ScratchPyCurves {
    int announced = 0;
    PyCurveTable table;
};

// Reads the curves of the scratch p-y file written by the curve generation: the count, then
// `userCurveCount` user curves (header "station, n" and n records "number, p, y"), then the
// generated curves (header "X, 34" and 34 records "number, p, y": the excavation-side half, then
// the backfill-side half). A generated curve becomes one curve of 33 points over negative and
// positive deflections at station X/h; a user curve keeps its points at its station tag. In the
// table p is multiplied by h (a force per station); the plot points keep p per unit length.
// The count of the file comes back in `announced`; a count above the table's capacity or below zero
// reads nothing more. A file that ends where a curve header belongs ends the table there (the count
// may announce curves of layers that got none); any other fault is returned.
input::ReadResult<ScratchPyCurves> readScratchPyCurves(std::string text, const std::string& fileName,
                                                       int problemNumber, double incrementLength,
                                                       int userCurveCount);

// Builds the curve table of the problem from its source and writes the p-y block of the plot file.
// `userCurveCount` is the NU that decided the source (with earth pressure option 4, the number of
// pressure-displacement curves), the same the curve generation was given:
// - none: no curves; the plot record "unit flag, 0" for p-y option 0 with NU = 0;
// - userOnly: keeps the table the input reader filled (p-y option 0 or 1);
// - generatedOnly, userAndGenerated: reads the scratch p-y file, whose first NU curves are user
//   curves when the source is userAndGenerated.
// More than 400 curves: the storage message and RunStopped; a negative count: RunStopped without a
// message; none: an empty line of 20 blanks in the report. A faulty scratch file: InputStop.
void readPyCurves(ProblemContext& context, PyCurveSource source, int userCurveCount);

}  // namespace kestro
