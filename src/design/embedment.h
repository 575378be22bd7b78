// The embedment of the wall by limit equilibrium, beside the spring solution.
#pragma once

#include <optional>
#include <string>

#include "kestro/engine.h"

namespace kestro::design {

enum class EmbedmentMethod {
    notApplicable,
    freeEarthSupport,             // one tie-back: moments about the tie-back
    simplifiedFixedEarthSupport,  // cantilever: moments about the tip
};

// Moments are per analysis width (the pressures act on WA, the resistance on WP), lb-in or kN-m;
// depths in in or m. The factor of safety applies to the passive resistance: F = M_passive / M_driving.
struct EmbedmentCheck {
    EmbedmentMethod method = EmbedmentMethod::notApplicable;
    std::string reason;              // why the check does not apply; empty when it does
    int stage = 0;                   // problem number
    double pivotDepth = 0.0;         // the tie-back's input depth, or the tip
    double excavationDepth = 0.0;
    double tipDepth = 0.0;
    double drivingMoment = 0.0;      // of the driving pressure over the whole wall about the pivot
    double passiveMoment = 0.0;      // of the net resistance below the excavation level about the pivot
    double factorOfSafety = 0.0;
    std::optional<double> embedmentForUnitFactor;  // D0: embedment below the excavation level at F = 1
    std::optional<double> extendedEmbedment;       // cantilever: 1.2 D0, the customary extension
};

// The net resistance per unit length of wall at depth z below the excavation level, on the width
// WP: Kp sigma'v,e(z) + 2 c sqrt(Kp) - Ka (sigma'v,b(z) - sigma'v,b(excavation)), with each layer's
// Ka as the active pressure used it (times its modification factor) and Rankine Kp (for the
// excavation slope where one is given). lb/in or kN/m.
double netResistance(const ProblemDescription& problem, double z);

// The check of one problem from its driving pressure and its earth pressure layers.
EmbedmentCheck checkEmbedment(const ProblemResults& results);

const char* methodName(EmbedmentMethod method);

}  // namespace kestro::design
