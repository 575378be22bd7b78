// The forces of the tie-back anchors of a problem, tension positive.
#include "design/anchorForces.h"

#include <cmath>

namespace kestro::design {

// Builds one AnchorForce per analysed tie-back of a solved problem. An unsolved problem gives an
// empty list.
std::vector<AnchorForce> anchorForces(const ProblemResults& results) {
    std::vector<AnchorForce> anchors;
    if (!results.solved) return anchors;
    constexpr double degree = 3.14159265358979323846 / 180.0;
    for (const TieBackOutcome& t : results.tieBacks) {
        AnchorForce a;
        a.stage = results.problemNumber;
        a.number = t.number;
        a.station = t.station;
        a.stationDepth = t.depth;
        // The outcome's own depth stays in place only when no described tie-back carries this
        // number.
        a.depth = t.depth;
        // Every described tie-back is visited, so where two share a number, the last one listed
        // sets depth, angle and capacity.
        for (const DescribedTieBack& d : results.problem.tieBacks) {
            if (d.number != t.number) continue;
            a.depth = d.depth;
            a.angle = d.angle;
            a.capacity = d.capacity;
        }
        // The analysis reports holding forces as negative, so both are negated to make tension
        // positive.
        a.horizontalPerWidth = -t.horizontalForce;
        a.tendon = -t.anchorForce;
        // The horizontal component of the tendon force. For example, 100 along a tendon at 60
        // degrees gives 50.
        a.horizontal = a.tendon * std::cos(a.angle * degree);
        // The utilisation is left empty when the capacity is absent, zero or negative.
        if (a.capacity && *a.capacity > 0.0) a.utilisation = a.tendon / *a.capacity;
        anchors.push_back(a);
    }
    return anchors;
}

}  // namespace kestro::design
