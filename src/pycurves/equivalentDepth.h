// Equivalent depth of a lower p-y layer: where its own soil, reaching up to the surface, would
// gather the ultimate resistance that the layers above it give.
#pragma once

#include "model/pySoilLayer.h"
#include "pycurves/sandResistance.h"

namespace kestro::pycurves {

// Fa: the cumulative resistance of the layers above layer k (force).
double resistanceAbove(const PySoilProfile& profile, int k);

// Each returns heq for a resistance Fa from above, with the values of the layer's first curve:
// b the width, c the strength there, ca the mean strength from the layer top (stiff clays),
// gamma the mean effective unit weight.
// J is that of the soft clay's bearing factor (0.5 in the deck).
double softClayEquivalentDepth(double Fa, double b, double c, double gamma, bool isStatic, double J = 0.5);
double stiffClayWithoutFreeWaterEquivalentDepth(double Fa, double b, double c, double ca, double gamma);
double stiffClayWithFreeWaterEquivalentDepth(double Fa, double b, double c, double ca, double gamma,
                                             bool isStatic);

// Sand and silt step down the layer's own wedge resistance. tableWidth divides the depth for the
// A table (the unit width for a continuous wall); d is the plain depth of the first curve.
double sandEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double b, double tableWidth,
                           double d, bool isStatic);
double siltEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double c, double b,
                           double tableWidth, double d, bool isStatic);

}  // namespace kestro::pycurves
