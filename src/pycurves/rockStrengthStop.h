// The stop for a rock layer without strength.
#pragma once

namespace kestro::pycurves {

// Ends the generation on rock without strength: the stop names the layer and the depth X of the
// curve (the report and the console warn, then a process stop without a code).
[[noreturn]] void stopRockWithoutStrength(int k, double X);

}  // namespace kestro::pycurves
