// The records of one engine: the current run and problem, and what survives between problems.
#pragma once

#include <vector>

#include "model/controlParameters.h"
#include "model/runState.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// Capacities of the lists of a problem; a count beyond its capacity is rejected when it is read.
inline constexpr int wallSectionCapacity = 20;
inline constexpr int specifiedPointCapacity = 20;
inline constexpr int crossSectionCapacity = 20;
inline constexpr int userEISetCapacity = 20;
inline constexpr int tieBackCapacity = 20;
inline constexpr int userPyCurveCapacity = 400;

// One instance per engine. Each problem overwrites the records it contains as it reads them;
// records a problem does not contain keep what the last problem that had them left.
struct ProblemData {
    RunState runState;
    const report::UnitLabels* units = nullptr;  // selected for each problem from its unit flag
    ControlParameters control;
    WallModel wall;
    std::vector<WallSection> wallSections;      // in input order, wallSectionCount entries
};

}  // namespace kestro
