// Equivalent depth of a lower p-y layer: where its own soil, reaching up to the surface, would
// gather the ultimate resistance that the layers above it give.
#pragma once

#include <optional>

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
// steps: of the stepwise integrations (the deck's 40 and 50; finer with curves at every station).
double stiffClayWithFreeWaterEquivalentDepth(double Fa, double b, double c, double ca, double gamma,
                                             bool isStatic, int steps = 40);

// Sand and silt step down the layer's own wedge resistance. tableWidth divides the depth for the
// A table (the unit width for a continuous wall); d is the plain depth of the first curve.
double sandEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double b, double tableWidth,
                           double d, bool isStatic);
double siltEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double c, double b,
                           double tableWidth, double d, bool isStatic, int steps = 50);

// Steps of the integrations over depth with curves at every station.
constexpr int fineResistanceSteps = 400;
constexpr int fineEquivalentDepthSteps = 4000;

// F of a layer with curves at every station: resistance(z), the ultimate resistance as the layer
// counts it at depth z, integrated from the layer's top to its bottom at midpoints, clear of the
// interfaces.
template <class Resistance>
double finelyIntegratedLayerResistance(const PySoilLayer& layer, Resistance resistance) {
    const double step = (layer.ZBOT - layer.ZTOP) / fineResistanceSteps;
    double sum = 0.0;
    for (int i = 0; i < fineResistanceSteps; ++i) sum += resistance(layer.ZTOP + (i + 0.5) * step) * step;
    return sum;
}

// heq with curves at every station: the depth at which resistance(h), that of the layer's own soil
// reaching up to the surface at depth h, has gathered Fa, integrated by trapezoids in steps of
// `step`. Nothing when the soil gathers too little in 160 000 steps.
template <class Resistance>
std::optional<double> finelyIntegratedEquivalentDepth(double Fa, double step, Resistance resistance) {
    if (!(Fa > 0.0)) return 0.0;
    double gathered = 0.0;
    double previous = resistance(0.0);
    for (int i = 1; i <= 400 * 400; ++i) {
        const double h = i * step;
        const double p = resistance(h);
        const double added = 0.5 * (previous + p) * step;
        if (gathered + added >= Fa && added > 0.0) return h - step * (gathered + added - Fa) / added;
        gathered += added;
        previous = p;
    }
    return std::nullopt;
}

}  // namespace kestro::pycurves
