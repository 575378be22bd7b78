// Equivalent depth of a lower p-y layer for each soil model.
#include "pycurves/equivalentDepth.h"

#include <cmath>

#include "pycurves/coefficientTables.h"

namespace kestro::pycurves {
namespace {

constexpr double cyclicFactor = 0.72f;  // cyclic loading keeps 0.72 of the static resistance

// Steps down the layer in `steps` equal steps to xt, summing resistance(h) over each step, and
// returns the depth at which the sum passes Fa, linear within the step. Past xt the resistance
// goes on at `deepResistance` per unit depth.
template <class Resistance>
double stepDownTo(double Fa, double xt, int steps, Resistance resistance, double deepResistance) {
    const double delta = xt / steps;
    double previous = 0.0;
    double sum = 0.0;
    for (int i = 1; i <= steps; ++i) {
        const double h = i * delta;
        sum = previous + resistance(h) * delta;
        if (sum > Fa) return h - delta * (sum - Fa) / (sum - previous);
        previous = sum;
    }
    return xt + (Fa - sum) / deepResistance;
}

}  // namespace

double resistanceAbove(const PySoilProfile& profile, int k) {
    double Fa = 0.0;
    for (int j = 1; j < k; ++j) Fa += profile.layer(j).cumulativeResistance;
    return Fa;
}

double softClayEquivalentDepth(double Fa, double b, double c, double gamma, bool isStatic, double J) {
    // Above xr the resistance grows as the wedge (3 c + gamma D) b + J c D; below it is 9 c b.
    const double xr = 6.0 * b * c / (b * gamma + J * c);
    const double Pmax = 9.0 * b * c * (isStatic ? 1.0 : cyclicFactor);
    const double Q = 0.5 * b * gamma + 0.5 * J * c;
    const double P1 = 3.0 * b * c;
    // (J / 0.5 is exactly 1 for the deck's J.)
    const double Fr = isStatic ? xr * (P1 + Q * xr)
                               : cyclicFactor * (b * gamma * xr * xr / 3.0 + 1.5 * xr * b * c +
                                                 c * xr * xr / 6.0 * (J / 0.5));
    if (Fa <= Fr) return (std::sqrt(P1 * P1 + 4.0 * Fa * Q) - P1) / (2.0 * Q);
    return xr + (Fa - Fr) / Pmax;
}

double stiffClayWithoutFreeWaterEquivalentDepth(double Fa, double b, double c, double ca, double gamma) {
    const double P1 = 3.0 * b * c;
    const double xt = (9.0 * c - 3.0 * ca) * b / (b * gamma + 0.5 * c);
    const double Q = 0.5 * b * gamma + 0.25 * c;
    const double Ft = (Q * xt + P1) * xt;
    if (Fa <= Ft) return (std::sqrt(P1 * P1 + 4.0 * Fa * Q) - P1) / (2.0 * Q);
    return xt + (Fa - Ft) / (9.0 * b * c);
}

double stiffClayWithFreeWaterEquivalentDepth(double Fa, double b, double c, double ca, double gamma,
                                             bool isStatic, int steps) {
    const double G = gamma * b + 2.83f * ca;
    const double xt = (11.0 * c - 2.0 * ca) * b / G;  // the wedge reaches the flow resistance 11 c b
    // The resistance that remains after the peak, as a share of pc.
    auto residualRatio = [&](double h) {
        return stiffClayResidualShare(stiffClayAs(h / b), stiffClayAc(h / b), isStatic);
    };
    auto resistance = [&](double h) { return (G * h + 2.0 * ca * b) * residualRatio(h); };
    return stepDownTo(Fa, xt, steps, resistance, 11.0 * b * c * residualRatio(xt));
}

double sandEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double b, double tableWidth,
                           double d, bool isStatic) {
    const WedgeSeries series = wedgeSeries(angles);
    const double xt = b * (series.Kf - series.c1) / series.c2;  // wedge and flow resistance meet
    auto resistance = [&](double h) {
        const double A = sandCoefficients(h / tableWidth, isStatic).A;
        const double ratio = h / b;
        return gamma * b * b * (series.c1 * ratio + series.c2 * ratio * ratio) * A;
    };
    return stepDownTo(Fa, xt, 100, resistance, 0.88f * series.Kf * gamma * b * d);
}

double siltEquivalentDepth(double Fa, const SandAngles& angles, double gamma, double c, double b,
                           double tableWidth, double d, bool isStatic, int steps) {
    const WedgeSeries series = wedgeSeries(angles);
    const double xt = b * (series.Kf - series.c1) / series.c2;
    auto resistance = [&](double h) {
        const double A = sandCoefficients(h / tableWidth, isStatic).A;
        const double ratio = h / b;
        const double wedge = gamma * b * b * (series.c1 * ratio + series.c2 * ratio * ratio);
        return A * wedge + (gamma * b + 0.5 * c) * h + 3.0 * b * c;
    };
    return stepDownTo(Fa, xt, steps, resistance, 0.88f * series.Kf * gamma * b * d + 9.0 * b * c);
}

}  // namespace kestro::pycurves
