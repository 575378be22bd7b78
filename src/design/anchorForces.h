// The forces of the tie-back anchors of a problem, tension positive.
#pragma once

#include <optional>
#include <vector>

#include "kestro/engine.h"

namespace kestro::design {

// One tie-back in one stage. Tension is positive: the analysis reports an anchor that holds the
// wall back as a negative force, in the direction of negative deflection.
struct AnchorForce {
    int stage = 0;              // problem number
    int number = 0;             // tie-back number, from 1
    double depth = 0.0;         // as input, in or m
    int station = 0;
    double stationDepth = 0.0;  // in or m
    double angle = 0.0;         // below the horizontal, degrees
    double horizontalPerWidth = 0.0;  // horizontal force per analysis width, lb or kN
    double horizontal = 0.0;    // horizontal force of one anchor, lb or kN
    double tendon = 0.0;        // force of one anchor along its tendon, lb or kN
    std::optional<double> capacity;     // of one anchor along its tendon, lb or kN
    std::optional<double> utilisation;  // tendon force over capacity
};

// The tie-backs present in a solved problem; none for an unsolved one.
std::vector<AnchorForce> anchorForces(const ProblemResults& results);

}  // namespace kestro::design
