// The results of a solved wall per station, with its restraint, tie-back and node results.
#pragma once

#include <vector>

#include "kestro/engine.h"
#include "model/tieBack.h"

namespace kestro {

struct TieBackResult {
    TieBack tieBack;     // the record as read, with its station, K and FH
    TieBackForce force;  // H, F and the force of one anchor at the final deflection
};

// Station I at index I, for I = 0 ... lastStation (N + 1). Lengths and forces in the problem's
// internal units (in and lb, or m and kN); depths are not converted to feet.
struct ResultColumns {
    int lastStation = 0;               // N + 1
    std::vector<double> depth;         // I h
    std::vector<double> deflection;    // y, positive towards the excavation side
    std::vector<double> slope;         // (y(I + 1) - y(I - 1)) / 2h, radians
    std::vector<double> moment;        // EI (y(I - 1) - 2 y(I) + y(I + 1)) / h^2, force x length
    std::vector<double> shear;         // (M(I + 1) - M(I - 1)) / 2h, less the applied couples, force
    std::vector<double> netForce;      // (M(I - 1) - 2 M(I) + M(I + 1)) / h, less the applied couples, force
    std::vector<double> EI;            // flexural rigidity after the iteration, force x length^2
    std::vector<double> soilReaction;  // soil reaction per unit length of the last iteration
    std::vector<TieBackResult> tieBacks;  // in input order

    // Restraints and node reactions: depths I h in internal units, like the columns.
    int restraintRecordCount = 0;              // restraint records of the stiffness and load table
    std::vector<RestraintOutcome> restraints;  // record by record in input order, the stations -2 ... N + 2 of each
    std::vector<NodeReaction> nodeReactions;   // the net force at each specified condition, in input order

    // The free body of stations 0 ... N + 1, force. Where a deflection or slope is specified the
    // station's equation is replaced, so its net force carries the reaction besides its loads.
    double appliedForce = 0.0;   // the Q column
    double springForce = 0.0;    // -S y
    double soilForce = 0.0;      // soil springs and loads of the p-y curves
    double reactionForce = 0.0;  // net force less the loads, at the stations of specified conditions
};

}  // namespace kestro
