// Active earth and water pressure of each layer above the excavation level, as resultant forces.
#pragma once

#include <iosfwd>

#include "model/controlParameters.h"
#include "model/earthPressureLayer.h"
#include "pressure/surcharge.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::pressure {

// Resolves the active earth pressure (with the current surcharge integrated over each layer) and
// the water pressure of the layers above the excavation level into forces per unit width of wall,
// with tension cracks in cohesive layers, and prints the two tables. When the net active force is
// below 1.0E-5 the warning goes to the console stream, then to the report. Returns true when a layer
// above the excavation level was examined for water (the water table lies above that level): the
// pressure profile then carries the water of submerged sand in its active columns.
bool computeLayerForces(EarthPressureLayers& layers, const CurrentSurcharge& current, std::ostream& report,
                        std::ostream& console, UnitSystem units, const report::UnitLabels& labels);

}  // namespace kestro::pressure
