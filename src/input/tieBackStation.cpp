// A tie-back as the stations see it: its station, its spring and its prestress load.
#include "input/tieBackStation.h"

#include <cmath>

namespace kestro {
namespace {

constexpr double pi = 3.1416f;
constexpr double inchesPerFoot = 12.0;

}  // namespace

double stationAtDepth(double depth, double incrementLength, UnitSystem units) {
    const double length = units == UnitSystem::english ? depth * inchesPerFoot : depth;
    return std::round(length / incrementLength);
}

void tieBackToStation(TieBack& tieBack, double incrementLength, double analysisWidth, UnitSystem units,
                      TieBackStiffness rule) {
    tieBack.station = static_cast<int>(stationAtDepth(tieBack.depth, incrementLength, units));
    const double alpha = tieBack.angle * pi / 180.0;
    const double cosAlpha = std::cos(alpha);
    const double axialStiffness =
        tieBack.area * tieBack.modulus * (rule == TieBackStiffness::cosineSquared ? cosAlpha * cosAlpha : cosAlpha);
    if (units == UnitSystem::english) {
        // Spacing and unbonded length are in feet, the width in inches.
        tieBack.stiffness = axialStiffness /
                            (inchesPerFoot * tieBack.unbondedLength * (inchesPerFoot * tieBack.spacing / analysisWidth));
        tieBack.prestressLoad = -(analysisWidth / (inchesPerFoot * tieBack.spacing)) * tieBack.prestress * cosAlpha;
    } else {
        tieBack.stiffness = axialStiffness / ((tieBack.spacing / analysisWidth) * tieBack.unbondedLength);
        tieBack.prestressLoad = -(analysisWidth / tieBack.spacing) * tieBack.prestress * cosAlpha;
    }
}

}  // namespace kestro
