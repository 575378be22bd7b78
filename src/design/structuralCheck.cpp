// The bending check of the wall: stress and utilisation per station.
#include "design/structuralCheck.h"

#include <algorithm>
#include <cmath>

namespace kestro::design {

StructuralCheck checkStructure(const ProblemResults& results) {
    StructuralCheck check;
    // An unsolved problem gives an empty check with stage 0.
    if (!results.solved) return check;
    check.stage = results.problemNumber;
    // Section depths are compared with a tolerance: a station on a section boundary belongs to it.
    const double tolerance = 1e-6 * std::max(1.0, results.problem.wallLength);
    for (const StationResult& s : results.stations) {
        StructuralStation row{s.station, s.depth, s.moment, std::nullopt, std::nullopt};
        // The first section whose range, widened by the tolerance, holds the depth is used. The
        // break ends the search even when that section has neither modulus nor capacity.
        for (const DescribedWallSection& section : results.problem.wallSections) {
            if (s.depth < section.top - tolerance || s.depth > section.bottom + tolerance) continue;
            // A missing or non-positive modulus leaves the stress empty, and likewise the capacity
            // for the utilisation.
            if (section.sectionModulus && *section.sectionModulus > 0.0) {
                row.stress = std::fabs(s.moment) / *section.sectionModulus;
            }
            if (section.momentCapacity && *section.momentCapacity > 0.0) {
                row.utilisation = std::fabs(s.moment) / *section.momentCapacity;
            }
            break;
        }
        // Strict comparisons keep the first station of a tied maximum.
        if (row.stress && (!check.maxStress || *row.stress > *check.maxStress)) {
            check.maxStress = row.stress;
            check.maxStressDepth = s.depth;
        }
        if (row.utilisation && (!check.maxUtilisation || *row.utilisation > *check.maxUtilisation)) {
            check.maxUtilisation = row.utilisation;
            check.maxUtilisationDepth = s.depth;
        }
        check.stations.push_back(row);
    }
    return check;
}

// The first check starts as governing. A check with a utilisation beats one without. Stresses
// decide only when neither has a utilisation. An empty list gives a default check.
StructuralCheck governingCheck(const std::vector<StructuralCheck>& checks) {
    const StructuralCheck* governing = nullptr;
    for (const StructuralCheck& c : checks) {
        if (governing == nullptr) {
            governing = &c;
            continue;
        }
        const bool byUtilisation = c.maxUtilisation && (!governing->maxUtilisation ||
                                                        *c.maxUtilisation > *governing->maxUtilisation);
        const bool byStress = !c.maxUtilisation && !governing->maxUtilisation && c.maxStress &&
                              (!governing->maxStress || *c.maxStress > *governing->maxStress);
        if (byUtilisation || byStress) governing = &c;
    }
    return governing != nullptr ? *governing : StructuralCheck{};
}

}  // namespace kestro::design
