// The p-y curves of a problem: the curve set of the p-y generation as the solver's curve table.
#pragma once

#include <optional>

#include "kestro/problemDescription.h"
#include "model/pyCurveSet.h"
#include "model/pyCurveSource.h"
#include "model/pyCurveTable.h"
#include "model/runStop.h"
#include "model/wallModel.h"

namespace kestro {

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

// The curve table of a problem and what its building met.
struct PyCurveTableResult {
    PyCurveTable table;               // the solver's table; empty when the build stops
    bool noneAnnounced = false;       // generated curves were asked for and the set announced none
    bool tooMuchData = false;         // the set announced more curves than the table holds
    std::optional<RunStopped> stop;   // the run ends here: too much data or a negative count
};

// Builds the curve table of a problem from its source; the plot file's p-y block is written from
// it afterwards (writePyCurveBlock). `userCurveCount` is the NU that decided the source (with earth
// pressure option 4, the number of pressure-displacement curves), the same the curve generation
// was given:
// - none: no curves;
// - userOnly: the table the input reader filled (p-y option 0 or 1), `userTable`;
// - generatedOnly, userAndGenerated: the table built from `generated`, whose first NU curves are
//   user curves when the source is userAndGenerated.
// Curves at every station take a curve per station besides the 400 of the table. More announced
// curves than that: too much data and a stop; a negative count: a stop; none announced: the flag.
// A value of the set that is not a finite number: NumericStop.
PyCurveTableResult readPyCurves(PyCurveSource source, int userCurveCount, PyCurveTable userTable,
                                const PyCurveSet& generated, const WallModel& wall, CurveDensity density);

}  // namespace kestro
