// The empirical coefficient tables of the sand and stiff clay models, by depth over width.
#pragma once

namespace kestro::pycurves {

// A and B of the sand curves (also used by the silt model and the equivalent depth), static or
// cyclic, at depth over width; linear between entries, the end segments extended.
struct SandCoefficients {
    double A = 0.0;  // ultimate resistance over the wedge or flow resistance
    double B = 0.0;  // resistance at ym over the same
};
SandCoefficients sandCoefficients(double depthOverWidth, bool isStatic);

// As (static) and Ac (cyclic) of stiff clay with free water at depth over width.
double stiffClayAs(double depthOverWidth);
double stiffClayAc(double depthOverWidth);

// The share of pc that stiff clay with free water keeps after softening, static (from As) or cyclic
// (from Ac and As): what the layers below count of its resistance.
double stiffClayResidualShare(double As, double Ac, bool isStatic);

}  // namespace kestro::pycurves
