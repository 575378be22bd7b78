// The ultimate resistances of frictional soil: wedge, flow around the wall, passive pressure.
#include "pycurves/sandResistance.h"

#include <cmath>

namespace kestro::pycurves {

// K0 is fixed whatever phi is, and Ka is the square of tan(pi/4 - phi/2); at phi = 0 that gives Ka
// = 1.
SandAngles sandAngles(double phi, double pi) {
    const double K0 = 0.4f;
    const double tanActive = std::tan(pi / 4.0 - phi / 2.0);
    return {phi, phi / 2.0, pi / 4.0 + phi / 2.0, K0, tanActive * tanActive};
}

// Expanded, this is gamma (c1 H b + c2 H^2) with the c1 and c2 of wedgeSeries, so it is 0 at H = 0
// and grows with the square of H.
double wedgeResistance(const SandAngles& a, double gamma, double H, double b) {
    const double tanPhi = std::tan(a.phi);
    const double tanBeta = std::tan(a.beta);
    const double tanAlpha = std::tan(a.alpha);
    const double tanBetaPhi = std::tan(a.beta - a.phi);
    const double sinBeta = std::sin(a.beta);
    return gamma * H *
           (a.K0 * H * tanPhi * sinBeta / (tanBetaPhi * std::cos(a.alpha)) +
            (tanBeta / tanBetaPhi) * (b + H * tanBeta * tanAlpha) +
            a.K0 * H * tanBeta * (tanPhi * sinBeta - tanAlpha) - a.Ka * b);
}

double slopedWedgeResistance(const SandAngles& a, double gamma, double H, double b, double theta) {
    const double tanPhi = std::tan(a.phi);
    const double tanBeta = std::tan(a.beta);
    const double tanAlpha = std::tan(a.alpha);
    const double tanBetaPhi = std::tan(a.beta - a.phi);
    const double sinBeta = std::sin(a.beta);
    const double t = std::tan(theta);
    // With t = tan(theta): at theta = 0, v = 1, u = 0 and w = 1, and the result equals
    // wedgeResistance; at t tan(beta) = 1, v = 0.5, u = 0.5 and w = 0.75.
    const double v = 1.0 / (1.0 + t * tanBeta);
    const double u = t * tanBeta * v;
    const double w = 1.0 + u * u * (4.0 * u - 3.0);
    return gamma * H *
           ((tanBeta / tanBetaPhi) * (H * tanBeta * tanAlpha * v + b) * v - a.Ka * b +
            w * a.K0 * H * tanPhi * sinBeta / (tanBetaPhi * std::cos(a.alpha)) +
            w * a.K0 * H * tanBeta * (tanPhi * sinBeta - tanAlpha));
}

double flowResistance(const SandAngles& a, double gamma, double H, double b) {
    // Linear in H while the wedge has an H^2 term, so past H = 0 the two meet at most once and the
    // callers take the smaller.
    return wedgeSeries(a).Kf * b * gamma * H;
}

// With delta = 0 and theta = 0 the root is sin(phi) and the result is cos^2(phi) / (1 -
// sin(phi))^2, the Rankine (1 + sin(phi)) / (1 - sin(phi)).
double passiveCoefficient(double phi, double delta, double cosDelta, double theta) {
    const double cosPhi = std::cos(phi);
    const double root = std::sqrt(std::sin(delta + phi) * std::sin(phi - theta) / (cosDelta * std::cos(theta)));
    return cosPhi * cosPhi / (cosDelta * (1.0 - root) * (1.0 - root));
}

// c1 collects the wedgeResistance terms that multiply b and c2 those that multiply H, so both
// depend on the angles alone; Kf uses tan(beta) to the eighth power.
WedgeSeries wedgeSeries(const SandAngles& a) {
    const double tanPhi = std::tan(a.phi);
    const double tanBeta = std::tan(a.beta);
    const double tanAlpha = std::tan(a.alpha);
    const double tanBetaPhi = std::tan(a.beta - a.phi);
    const double sinBeta = std::sin(a.beta);
    const double tan4Beta = std::pow(tanBeta, 4);
    return {tanBeta / tanBetaPhi - a.Ka,
            a.K0 * tanPhi * sinBeta / (tanBetaPhi * std::cos(a.alpha)) + tanBeta * tanBeta * tanAlpha / tanBetaPhi +
                a.K0 * tanBeta * (tanPhi * sinBeta - tanAlpha),
            a.Ka * (tan4Beta * tan4Beta - 1.0) + a.K0 * tanPhi * tan4Beta};
}

}  // namespace kestro::pycurves
