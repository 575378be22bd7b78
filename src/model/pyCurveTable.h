// The wall solver's table of p-y curves, rebuilt for every problem.
#pragma once

#include <vector>

#include "model/userPyCurve.h"

namespace kestro {

inline constexpr int pyCurveTableCapacity = 400;

struct PyCurveTableEntry {
    int firstStation = 0;         // station range of the curve (equal for generated curves)
    int lastStation = 0;
    int interpolateWithNext = 0;  // 1: the soil between this curve and the next one is interpolated
    std::vector<PyPoint> points;  // y, and p multiplied by h: a force per station; at most 34
    std::vector<PyPoint> plotPoints;  // the same points with p per unit length, as the plot file shows them
    double depth = 0.0;           // X of a generated curve as the scratch file gives it, in or m;
                                  // the depth of the station of a user curve read back with it
};

struct PyCurveTable {
    std::vector<PyCurveTableEntry> curves;  // curve i of the problem at index i - 1
    int userCurveCount = 0;  // read back from the scratch file: the user curves ahead of the generated ones
};

}  // namespace kestro
