// Soil springs of one iteration: the p-y curves linearised at the current deflections.
#pragma once

#include "model/pyCurveTable.h"
#include "model/stationTable.h"

namespace kestro {

// A p-y curve linearised on the segment that holds a deflection: p = q - k y on the segment.
struct PySegment {
    double k = 0.0;  // spring stiffness of the segment, positive for a resisting curve, force/length
    double q = 0.0;  // the segment's line at y = 0, force
    double r = 0.0;  // resistance at the deflection, force
};

// The segment (i - 1, i) with i the first point from index 1 on whose y is at or beyond the
// deflection, the last segment when there is none; outside the curve the first or last segment
// is extended. A segment of no width, and a curve of fewer than two points, give no spring and
// no load.
PySegment evaluatePyCurve(const PyCurveTableEntry& curve, double y);

enum class SoilSpringOutcome { assigned, stationsNotInOrder };

// Sets Qtotal and Stotal of stations -1 ... N + 1 to the input columns Q and S and adds the soil
// springs and loads of the curves at the deflections of the table; sets the soil reaction per unit
// length. Curves are paired in table order; each pair is interpolated linearly station by station
// over its range, and the end stations of a range take half weight, so that ranges that meet add up
// to one full contribution. A curve pair whose range ends above its start stops the walk with
// `stationsNotInOrder` (the columns are then partly filled). An interpolated curve that ends a pair
// starts the next pair at its last station; the curve table is not changed.
SoilSpringOutcome assignSoilSprings(StationTable& table, const PyCurveTable& curves, double incrementLength);

}  // namespace kestro
