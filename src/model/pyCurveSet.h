// The p-y curve set: the scratch file through which generated curves reach the wall analysis.
#pragma once

namespace kestro {

// The scratch p-y file, written by the p-y generation and read back whole by the wall analysis.
// Every value is read back free-field; records in order:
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

}  // namespace kestro
