// Soil springs and supports of a stage that starts from the state the stage before it left.
#pragma once

#include <vector>

#include "kestro/engine.h"
#include "model/carriedState.h"
#include "model/pyCurveTable.h"
#include "model/stationTable.h"
#include "wall/assignSoilSprings.h"

namespace kestro {

// The springs of one stage with memory, made once before its iteration. Columns hold stations
// -3 ... N + 3 at the positions of the station table.
//
// A spring follows its curve while it is loaded further than ever before. Inside what it reached
// it unloads and reloads along a straight line from its furthest point, of the curve's initial
// stiffness on that side (never less than the secant from the curve at zero deflection to that
// point, so that the line meets the curve's value at zero deflection and the spring stays
// continuous), and bounded by the curve. Once the line has given back all the resistance the spring
// gained (it reaches the curve's value at zero deflection), the soil on the other side takes its
// own branch of the curve from that point: the curve shifted to start there.
struct StageSprings {
    std::vector<SpringMemory> memory;        // after the changes of the stage
    std::vector<double> restingResistance;   // the curve at zero deflection, per station (force)
    std::vector<double> stiffnessPlus;       // the curve's initial stiffness towards the excavation
    std::vector<double> stiffnessMinus;      // ... towards the retained side
    std::vector<double> supportPosition;     // where the station's supports carry only their prestress
    std::vector<std::vector<double>> curves; // the station's curve of this stage (CarriedState::curves)
};

// The springs and supports of a stage whose table holds its loads, springs S and the deflection it
// starts from, with its curves and their walk. `previous` is the state of the stage before, or null
// for the first stage. A station whose curve is not the one of the stage before (its soil side
// changed, or it had none) takes the new curve at its current deflection: that point is the
// furthest it has reached. Stiffness added at a station is installed at the wall's current
// position; stiffness removed releases its share of the force, the rest stays as installed.
StageSprings prepareStageSprings(const StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                                 double incrementLength, const CarriedState* previous);

// After assignSoilSprings: the springs of stations inside what they reached before take their
// unloading line (or the shifted curve) in place of the curve, and the supports their installation
// position.
void applyStageSprings(StationTable& table, const StageSprings& stage, const PyCurveTable& curves,
                       const SoilSpringWalk& walk, double incrementLength);

// The state a solved stage leaves: its deflection, supports and the furthest points its springs
// reached; and each station's spring state at the end of the stage, for stations 0 ... N.
struct StageEnd {
    CarriedState state;
    std::vector<SpringState> springStates;
};
StageEnd endStage(const StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                  double incrementLength, StageSprings stage);

}  // namespace kestro
