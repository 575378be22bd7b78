// A p-y curve given in the input for one station.
#pragma once

#include <vector>

namespace kestro {

inline constexpr int userPyCurvePointCapacity = 34;
inline constexpr int userPyCurveSetCapacity = 263;  // user curves kept for the p-y generation

struct PyPoint {
    double y = 0.0;  // deflection, length
    double p = 0.0;  // soil resistance, force per unit length of wall
};

// A curve of the user part of the p-y curve set, kept for the generation to copy into the scratch
// p-y file. The part keeps what the last problem with user curves left there.
struct UserPyCurve {
    int station = 0;                  // station number of the curve (its station tag)
    int pointCount = 0;               // 2 to 34
    double pMultiplier = 0.0;         // applied to p of every point
    double yMultiplier = 0.0;         // applied to y of every point
    std::vector<PyPoint> given;       // the points as read, in input order
    std::vector<PyPoint> multiplied;  // y x yMultiplier, p x pMultiplier
};

}  // namespace kestro
