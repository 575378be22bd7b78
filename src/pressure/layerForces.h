// Active earth and water pressure of each layer above the excavation level, as resultant forces.
#pragma once

#include <vector>

#include "model/earthPressureLayer.h"
#include "pressure/surcharge.h"

namespace kestro::pressure {

// What the layer forces found besides the forces they leave in the layers: the rows of the two
// tables and the facts the profile and the warnings take from them.
struct LayerForces {
    int activeRowCount = 0;          // layers 1 ... activeRowCount lie above the excavation level
    bool waterTable = false;         // the water table lies above the excavation level: the water
                                     // pressure table is shown, with a row for each layer in waterRows
    std::vector<int> waterRows;      // submerged sand layers above the excavation level
    bool netActiveNegative = false;  // the net active force is below 1.0E-5: "Net active pressure is negative."
    bool waterAboveExcavation = false;  // a layer above the excavation level was examined for water:
                                        // the pressure profile then carries the water of submerged
                                        // sand in its active columns
};

// Resolves the active earth pressure (with the current surcharge integrated over each layer) and
// the water pressure of the layers above the excavation level into forces per unit width of wall,
// with tension cracks in cohesive layers, and leaves them in the layers.
LayerForces computeLayerForces(EarthPressureLayers& layers, const CurrentSurcharge& current);

}  // namespace kestro::pressure
