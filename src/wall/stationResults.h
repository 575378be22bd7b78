// The results of a solved wall per station: deflection, slope, moment, shear, net force and EI, and
// the restraint, tie-back and node results.
#pragma once

#include <span>

#include "model/controlParameters.h"
#include "model/resultColumns.h"
#include "model/specifiedCondition.h"
#include "model/stationTable.h"
#include "model/stiffnessAndLoad.h"
#include "model/tieBack.h"

namespace kestro {

// What the station results take besides the solved table.
struct StationResultInput {
    double incrementLength = 0.0;                   // h
    std::span<const AppliedCouple> appliedCouples;  // taken out of shear and net force
    std::span<const TieBack> tieBacks;              // of the stiffness and load table; none without it
    std::span<const RestraintRecord> restraints;    // likewise
    std::span<const SpecifiedCondition> nodes;      // the specified conditions whose reactions are given
    double analysisWidth = 0.0;                     // W, for the force of one anchor
    UnitSystem units = UnitSystem::english;
    // Stages that carry their state: the deflection at which the supports of each station (table
    // positions) carry only their prestress; empty where supports act from the undeflected wall.
    std::span<const double> supportPosition;
};

// Slope, moment, shear and net force per station from the final deflections and EI of the table
// (y of stations -2 and N + 2 extrapolated), the moment of station -1 taken as zero; shear and net
// force exclude the equivalent forces of the applied couples. Also the forces of the tie-backs, the
// spring force S y and the moment R slope of every station of each restraint record (stations
// -2 ... N + 2: the slope needs both neighbours), the net force at every node, and the free body.
ResultColumns computeResults(const StationTable& table, const StationResultInput& input);

// A value of stations 0 ... N that is not a finite number stops the run (NumericStop) with the
// station and the column it stands in, so that no NaN or infinity reaches the report.
void refuseNonFiniteResults(const ResultColumns& results, int N);

}  // namespace kestro
