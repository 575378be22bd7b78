// The bending check of the wall: stress and utilisation per station.
#pragma once

#include <optional>
#include <vector>

#include "kestro/engine.h"

namespace kestro::design {

struct StructuralStation {
    int station = 0;
    double depth = 0.0;   // in or m
    double moment = 0.0;  // lb-in or kN-m, per analysis width
    std::optional<double> stress;       // |M| / W, lb/in^2 or kN/m^2, where the section modulus is known
    std::optional<double> utilisation;  // |M| / M_Rd, where the moment capacity is known
};

struct StructuralCheck {
    std::vector<StructuralStation> stations;
    std::optional<double> maxStress;       // the largest bending stress, lb/in^2 or kN/m^2
    double maxStressDepth = 0.0;
    std::optional<double> maxUtilisation;  // null when no capacity is known at any station
    double maxUtilisationDepth = 0.0;      // in or m
    int stage = 0;                         // problem number of the largest utilisation (or stress)
};

// The check of one solved problem: each station takes the wall section that holds its depth (the
// first one listed where two meet).
StructuralCheck checkStructure(const ProblemResults& results);

// The governing check of several problems: the one of largest utilisation, else of largest stress.
StructuralCheck governingCheck(const std::vector<StructuralCheck>& checks);

}  // namespace kestro::design
