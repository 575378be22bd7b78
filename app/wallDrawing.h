// A drawing of the wall in its soil, to scale, for one problem or stage.
#pragma once

#include <string>

#include "kestro/engine.h"

namespace kestro::app {

// One <svg> element of class "wall-drawing": the wall and its sections, the soil layers with their
// type and parameters on both sides, the water tables, the excavation level of this problem,
// surcharges and the tie-backs present in it at their input depth and inclination. Horizontal and
// vertical scales are equal. Labels stand in a column beside the drawing, apart from each other,
// with leader lines to what they name. Empty when the problem has no wall length.
std::string wallDrawingSvg(const ProblemResults& results, const std::string& id, const std::string& caption);

// The name of a soil type as the drawings and the printed report write it ("sand", "weak rock").
const char* soilName(int type);

}  // namespace kestro::app
