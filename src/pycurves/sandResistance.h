// The ultimate resistances of frictional soil: wedge, flow around the wall, passive pressure.
#pragma once

namespace kestro::pycurves {

// The angles of the wedge that a frictional soil pushes up in front of the wall.
struct SandAngles {
    double phi = 0.0;    // friction angle, radians
    double alpha = 0.0;  // spread of the wedge: phi / 2
    double beta = 0.0;   // inclination of its base: pi / 4 + phi / 2
    double K0 = 0.0;     // earth pressure at rest
    double Ka = 0.0;     // Rankine active coefficient: tan^2(pi / 4 - phi / 2)
};

// The angles for phi; pi is the value the model works with.
SandAngles sandAngles(double phi, double pi);

// Wedge resistance at depth H below a horizontal surface, width b; force per length of wall.
double wedgeResistance(const SandAngles& angles, double gamma, double H, double b);

// The same in front of an excavation surface sloping at theta (radians).
double slopedWedgeResistance(const SandAngles& angles, double gamma, double H, double b, double theta);

// Resistance of the soil flowing around the wall at depth H.
double flowResistance(const SandAngles& angles, double gamma, double H, double b);

// Passive coefficient with wall friction delta and ground slope theta (radians).
double passiveCoefficient(double phi, double delta, double cosDelta, double theta);

// The wedge resistance over a horizontal surface as gamma b^2 (c1 h/b + c2 (h/b)^2), and the
// flow resistance as gamma b^2 Kf h/b.
struct WedgeSeries {
    double c1 = 0.0;
    double c2 = 0.0;
    double Kf = 0.0;
};
WedgeSeries wedgeSeries(const SandAngles& angles);

}  // namespace kestro::pycurves
