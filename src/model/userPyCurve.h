// A p-y curve given in the input for one station.
#pragma once

#include <vector>

namespace kestro {

inline constexpr int userPyCurvePointCapacity = 34;

struct PyPoint {
    double y = 0.0;  // deflection, length
    double p = 0.0;  // soil resistance, force per unit length of wall
};

struct UserPyCurve {
    int station = 0;                  // station number of the curve
    int pointCount = 0;               // at most 34
    double pMultiplier = 0.0;
    double yMultiplier = 0.0;
    std::vector<PyPoint> given;       // the points as read
    std::vector<PyPoint> multiplied;  // y x yMultiplier, p x pMultiplier
};

}  // namespace kestro
