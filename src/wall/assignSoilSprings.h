// Soil springs of one iteration: the p-y curves linearised at the current deflections.
#pragma once

#include <cstddef>
#include <vector>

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

// A pair of curves of the walk, interpolated over stations start ... start + span: a lone curve
// pairs with itself.
struct SpringPair {
    std::size_t first = 0;   // the curve at the start of the range, index in the curve table
    std::size_t second = 0;  // the curve at its end
    long long start = 0;     // station
    long long span = 0;      // stations from start to the second curve's last station; 0: one station
};

// The pairs the soil springs are taken from. They follow from the curve table alone, so the
// iteration makes them once per problem and keeps them beside the curves, which stay as built.
struct SoilSpringWalk {
    std::vector<SpringPair> pairs;    // in table order
    bool stationsNotInOrder = false;  // the walk stopped at a pair whose range ends above its start
};

// Pairs the curves in table order. A curve that is interpolated with the next starts a pair that
// the next curve ends; a later curve whose last station is the start of the pair is passed over, so
// a pair that meets at one station keeps its first curve. A curve that is not interpolated stands
// alone over its own range. An interpolated curve that ends a pair starts the next pair at its last
// station. A pair whose range ends above its start stops the walk.
SoilSpringWalk walkSoilSprings(const PyCurveTable& curves);

// Sets Qtotal and Stotal of stations -1 ... N + 1 to the input columns Q and S and adds the soil
// springs and loads of the walk's pairs at the deflections of the table; sets the soil reaction per
// unit length. Each pair is interpolated linearly station by station over its range (cut at the
// tip), and the end stations of a range take half weight, so that ranges that meet add up to one
// full contribution.
void assignSoilSprings(StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                       double incrementLength);

}  // namespace kestro
