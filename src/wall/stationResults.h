// The results of a solved wall per station: deflection, slope, moment, shear, net force and EI, and the tie-back forces.
#pragma once

#include <span>

#include "model/controlParameters.h"
#include "model/resultColumns.h"
#include "model/stationTable.h"
#include "model/stiffnessAndLoad.h"
#include "model/tieBack.h"

namespace kestro {

struct ProblemData;

// Slope, moment, shear and net force per station from the final deflections and EI of the table
// (y of stations -2 and N + 2 extrapolated), the moment of station -1 taken as zero; shear and net
// force exclude the equivalent forces of the applied couples. Also the forces of the tie-backs.
ResultColumns computeResults(const StationTable& table, double incrementLength,
                             std::span<const AppliedCouple> appliedCouples, std::span<const TieBack> tieBacks,
                             double analysisWidth, UnitSystem units);

// The net force per station at a station of the table, including station -1 (whose moment is
// taken as zero); zero for a station outside -1 ... N + 1.
double netForceAt(const ResultColumns& results, const StationTable& table, double incrementLength,
                  std::span<const AppliedCouple> appliedCouples, int station);

// The result columns of the problem from its station table after the iteration, with the forces
// of its tie-backs (those of a problem with wall sections).
ResultColumns computeProblemResults(const ProblemData& data);

// A value of stations 0 ... N that is not a finite number stops the run (NumericStop) with the
// station and the column it stands in, so that no NaN or infinity reaches the report.
void refuseNonFiniteResults(const ResultColumns& results, int N);

}  // namespace kestro
