// The p-y curves of a problem: the curve set of the p-y generation as the solver's curve table.
#pragma once

#include "model/pyCurveSet.h"
#include "model/pyCurveSource.h"
#include "model/pyCurveTable.h"

namespace kestro {

struct ProblemContext;

// Builds the solver's curve table from the curve set the p-y generation handed off: the first
// `userCurveCount` curves of the set (at most the announced count) are user curves and keep their
// points at their station tag; every other curve must hold 34 points and becomes one curve of 33
// points over negative and positive deflections at station X/h. In the table p is multiplied by h
// (a force per station); the plot points keep p per unit length. An announced count above the
// table's capacity or below zero builds no curve; the set may hold fewer curves than announced (the
// count names five curves for every p-y layer, also for a layer that got none). A value that is
// not a finite number ends the run (NumericStop naming the curve).
PyCurveTable buildPyCurveTable(const PyCurveSet& set, double incrementLength, int userCurveCount,
                               int capacity = pyCurveTableCapacity);

// Builds the curve table of the problem (data.pyCurves) from its source; the plot file's p-y block
// is written from it afterwards (writePyCurveBlock). `userCurveCount` is the NU that decided the
// source (with earth pressure option 4, the number of pressure-displacement curves), the same the
// curve generation was given:
// - none: no curves;
// - userOnly: keeps the table the input reader filled (p-y option 0 or 1);
// - generatedOnly, userAndGenerated: builds the table from `generated`, whose first NU curves are
//   user curves when the source is userAndGenerated.
// More than 400 curves: the storage message and RunStopped; a negative count: RunStopped without a
// message; none: an empty line of 20 blanks in the report. A value of the set that is not a finite
// number: NumericStop.
void readPyCurves(ProblemContext& context, PyCurveSource source, int userCurveCount,
                  const PyCurveSet& generated = {});

}  // namespace kestro
