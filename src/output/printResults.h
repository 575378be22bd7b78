// The results report of a problem: the station table, restraint, tie-back and node results.
#pragma once

#include <span>
#include <vector>

#include "model/controlParameters.h"
#include "model/stiffnessAndLoad.h"
#include "model/tieBack.h"
#include "model/resultColumns.h"
#include "wall/iterationVerdict.h"
#include "model/stationTable.h"

namespace kestro {

struct ProblemContext;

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

// After the verdict lines of the iteration: keeps the result columns for the plot file and, unless
// the problem failed, prints the station table, the restraint results, the tie-back results and the
// node reactions to the report.
void printResults(ProblemContext& context, const IterationVerdict& verdict);

}  // namespace kestro
