// The soil models: each writes the report block and the scratch records of every curve of one
// p-y layer, excavation side first, backfill side second.
#pragma once

namespace kestro::pycurves {

struct PyGeneration;

// Layer k of the profile, over its curve range; the layer's cumulative resistance and equivalent
// depth are set on its first curve.
void softClayCurves(PyGeneration& gen, int k);
void sandCurves(PyGeneration& gen, int k);
void stiffClayWithFreeWaterCurves(PyGeneration& gen, int k);
void stiffClayWithoutFreeWaterCurves(PyGeneration& gen, int k);
void siltCurves(PyGeneration& gen, int k);
void rockCurves(PyGeneration& gen, int k);
void weakRockCurves(PyGeneration& gen, int k);

}  // namespace kestro::pycurves
