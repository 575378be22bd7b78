// The p-y curve set: the curves the p-y generation hands to the wall analysis.
#pragma once

#include <vector>

#include "model/userPyCurve.h"

namespace kestro {

// The curve set carries what the scratch p-y file holds, where a run names one (it is written
// there and never read back). The file's records, in order:
//   1. the curve count: the user curves plus 5 generated curves per p-y layer;
//   2. each user curve: its station tag and point count n, then n records (point number, p, y)
//      with the multipliers of the curve already applied;
//   3. each generated curve, depth increasing: X of the curve (below the top of the wall, in or m,
//      never feet) and 34, then 34 records (point number 1 ... 17, p, y): the excavation side
//      first, the backfill side second, each starting at y = 0 with y increasing and both with
//      non-negative deflections.
// p is a force per unit length of wall (lb/in or kN/m), y a length (in or m).
inline constexpr int halfCurvePointCount = 17;
inline constexpr int generatedCurvePointCount = 2 * halfCurvePointCount;
inline constexpr int curvesPerPyLayer = 5;

// One curve of the set, user curves first, then the generated curves in order of depth.
struct HandedOffPyCurve {
    double depth = 0.0;           // X of a generated curve, in or m; the station tag of a user curve
    std::vector<PyPoint> points;  // a user curve's points with its multipliers applied; the 34 points
                                  // of a generated curve (excavation half, then backfill half, as
                                  // the file's records), each value rounded as its record carries
                                  // it; a value no record can carry is held as a NaN
    // Where a model's curve goes on past the last point of a half, the points that follow (the
    // weak-rock plateau at pur from 16 yrm), deflection increasing, multipliers applied, rounded as
    // the records are. They reach the wall analysis only: the file and the plot keep 17 points.
    std::vector<PyPoint> excavationTail;
    std::vector<PyPoint> backfillTail;
};

struct PyCurveSet {
    int announcedCount = 0;  // the file's count: the user curves plus 5 per p-y layer, also for a
                             // layer that got no curve
    std::vector<HandedOffPyCurve> curves;  // the curves generated, at most the announced count
};

}  // namespace kestro
