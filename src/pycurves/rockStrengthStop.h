// The stop for a rock layer without strength.
#pragma once

namespace kestro::pycurves {

struct PyGeneration;

// The zero-strength warning, with the layer and the depth X of the curve, to the report and the
// console stream; then a process stop without a code.
[[noreturn]] void stopRockWithoutStrength(PyGeneration& gen, int k, double X);

}  // namespace kestro::pycurves
