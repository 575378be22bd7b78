// Builds and echoes the soil profile of the p-y curves.
#include "pycurves/pySoilProfile.h"

#include <algorithm>
#include <ostream>

#include "model/problemData.h"
#include "model/pyCurveSet.h"
#include "pycurves/inputLayers.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro::pycurves {
namespace {

using report::writeLine;

constexpr double pi = 3.1416f;
constexpr double clipTolerance = 1.0e-8f;

double interpolate(double top, double bottom, double fraction) { return top + (bottom - top) * fraction; }

// The report prints X = XT + z, in feet in English units.
double printedX(const PySoilProfile& profile, double z, bool english) {
    const double X = profile.freeHeight + z;
    return english ? X / 12.0 : X;
}

// A curve depth at every station at or below the excavation surface, within the layers: a station
// on an interface belongs to the layer above. A depth on a layer's top or bottom is moved inside it,
// where the lookups give the layer's own values, by DX or a quarter increment if that is less, so
// that the curve stays at its station; the depths stay strictly increasing.
std::vector<double> everyStationCurveDepths(const PySoilProfile& profile, int incrementCount, double h) {
    std::vector<double> depths;
    const double DX = std::min(profile.depthOffset, 0.25 * h);
    for (int station = 0; station <= incrementCount; ++station) {
        const double z = station * h - profile.freeHeight;
        for (std::size_t k = 0; k < profile.layers.size(); ++k) {
            const PySoilLayer& layer = profile.layers[k];
            const bool inside = (k == 0 ? z >= layer.ZTOP : z > layer.ZTOP) && z <= layer.ZBOT;
            if (!inside) continue;
            const double depth = layer.ZBOT - layer.ZTOP > 2.0 * DX
                                     ? std::clamp(z, layer.ZTOP + DX, layer.ZBOT - DX)
                                     : 0.5 * (layer.ZTOP + layer.ZBOT);
            if (depths.empty() || depth > depths.back()) depths.push_back(depth);
            break;
        }
    }
    return depths;
}

}  // namespace

PySoilProfile buildPyProfile(const ProblemData& data) {
    PySoilProfile profile;
    const bool si = data.control.unitFlag == 2;
    profile.waterUnitWeight = si ? 9.81f : 0.036f;
    profile.depthOffset = si ? 0.01f : 0.1f;
    const double XT = data.earthPressure.freeHeight;
    const double XW = data.earthPressure.waterTableBackfill;
    const double HW = profile.waterUnitWeight;
    const double DX = profile.depthOffset;
    profile.freeHeight = XT;

    // The model reaches two increments below the wall tip.
    const double h = data.wall.incrementLength;
    const double zmax = h * data.wall.incrementCount + 2.0 * h - XT;

    const int inputCount = inputLayerCount(data);
    int clippedIndex = 0;     // 2k of the first layer cut at zmax
    double Xtop = 0.0;        // X of the top of the input layer
    double previousBottomPointX = 0.0;  // X of the previous layer's lower unit-weight point
    for (int i = 1; i <= inputCount; ++i) {
        const SoilLayerInput& input = inputLayer(data, i);
        const double Xbot = input.bottomDepth;
        const bool first = profile.layers.empty();
        if (first && Xbot <= XT) {  // wholly above the excavation surface
            Xtop = Xbot;
            continue;
        }
        const double topX = first ? XT : Xtop;
        const double zt = topX - XT;
        const double zb = Xbot - XT;
        const int k = profile.layerCount() + 1;

        // Effective unit weight: below the water table the weight less that of water. A water
        // table strictly inside the layer moves its lower point up to the water table with the
        // total weight; the next layer's values then carry on below it.
        const double gamma = input.top.unitWeight;
        const double gammaEffective = gamma - HW;
        const double topPointX = first ? topX : std::min(topX, previousBottomPointX);
        profile.unitWeights.push_back({topPointX - XT, XW <= topX ? gammaEffective : gamma});
        if (topPointX < XW && XW < Xbot) {
            profile.unitWeights.push_back({XW - XT, gamma});
            previousBottomPointX = XW;
        } else {
            profile.unitWeights.push_back({zb, XW < Xbot ? gammaEffective : gamma});
            previousBottomPointX = Xbot;
        }

        StrengthPoint top{zt, input.top.strength, input.top.phi, input.top.e50, input.top.KPY,
                          input.top.sixthValue};
        StrengthPoint bottom{zb, input.bottom.strength, input.bottom.phi, input.bottom.e50,
                             input.top.KPY, input.bottom.sixthValue};
        double ZBOT = zb;
        if (zmax < zb + clipTolerance) {
            const double fraction = zb > zt ? (zmax - zt) / (zb - zt) : 0.0;
            bottom.z = zmax;
            bottom.S = interpolate(input.top.strength, input.bottom.strength, fraction);
            bottom.phi = interpolate(input.top.phi, input.bottom.phi, fraction);
            bottom.e50 = interpolate(input.top.e50, input.bottom.e50, fraction);
            bottom.sixthValue = interpolate(input.top.sixthValue, input.bottom.sixthValue, fraction);
            ZBOT = zmax;
            if (clippedIndex == 0) clippedIndex = 2 * k;
        }
        profile.strengths.push_back(top);
        profile.strengths.push_back(bottom);
        profile.layers.push_back({.soilType = input.soilType, .ZTOP = zt, .ZBOT = ZBOT, .KPY = input.top.KPY});

        const double t = ZBOT - zt;
        for (double depth : {zt + DX, zt + 0.25 * t, zt + 0.5 * t, zt + 0.75 * t, ZBOT - DX}) {
            profile.curveDepths.push_back(depth);
        }
        Xtop = Xbot;
    }

    // Layers below the first cut one lie below the model and are left out; the unit-weight
    // profile keeps them.
    if (clippedIndex > 0 && clippedIndex < 2 * profile.layerCount()) {
        const auto K = static_cast<std::size_t>(clippedIndex / 2);
        profile.layers.resize(K);
        profile.strengths.resize(2 * K);
        profile.curveDepths.resize(curvesPerPyLayer * K);
    }
    if (data.options.curves == CurveDensity::everyStation) {
        profile.curveDepths = everyStationCurveDepths(profile, data.wall.incrementCount, h);
    }
    for (StrengthPoint& point : profile.strengths) point.phi *= pi / 180.0;

    // A water table inside the last layer ends the unit-weight profile above the strength
    // profile: the profile goes on with the buoyant weight down to the last strength point.
    if (!profile.unitWeights.empty() && !profile.strengths.empty() &&
        profile.unitWeights.back().z < profile.strengths.back().z) {
        const UnitWeightPoint last = profile.unitWeights.back();
        profile.unitWeights.push_back({last.z, last.weight - HW});
        profile.unitWeights.push_back({profile.strengths.back().z, last.weight - HW});
    }
    return profile;
}

void echoPyProfile(std::ostream& report, const PySoilProfile& profile, const ProblemData& data,
                   const report::UnitLabels& units) {
    const bool english = data.control.unitFlag != 2;
    const bool cyclic = data.soilProfile.loadingFlag != 1;
    const int K = profile.layerCount();

    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*        SOIL LAYERS AND STRENGTH DATA           *'");
    writeLine(report, "6X,50('*'),/");
    const double surfaceZ = K > 0 ? profile.layer(1).ZTOP : 0.0;
    writeLine(report, "/,9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3",
              printedX(profile, surfaceZ, english), units.depthLabel);
    writeLine(report, "/,9X,I1,' LAYER(S) OF SOIL'", K);

    for (int k = 1; k <= K; ++k) {
        const int code = profile.layer(k).soilType;
        writeLine(report, "/,9X,'LAYER',I3", k);
        switch (code) {
            case 1: writeLine(report, "9X,'THE SOIL IS A SOFT CLAY'"); break;
            case 2: writeLine(report, "9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER      '"); break;
            case 3: writeLine(report, "9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   '"); break;
            case 4: writeLine(report, "9X,'THE SOIL IS A SAND'"); break;
            case 5: writeLine(report, "9X,'THE SOIL IS A SILT'"); break;
            case 6: writeLine(report, "9X,'THE LAYER IS ROCK'"); break;
            case 7: writeLine(report, "9X,'THE LAYER IS WEAK ROCK'"); break;
            default: break;  // generated as soft clay, echoed without a soil line
        }
        // The cyclic models belong to the soils; codes below 1 count among them.
        if (cyclic && code <= 5) writeLine(report, "9X,'              CYCLIC MODEL'");
    }

    // clang-format off
    writeLine(report, "//,9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH'");
    writeLine(report, "27X,I2,' POINTS'", profile.unitWeights.size());
    writeLine(report, "/,16X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1",
              units.secondDepthLabel, units.force3, units.slash, units.length2, units.power, units.three);
    for (const UnitWeightPoint& point : profile.unitWeights) {
        writeLine(report, "5X,F15.4,1PE15.4", printedX(profile, point.z, english), point.weight);
    }

    writeLine(report, "//,9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH'");
    writeLine(report, "27X,I2,' POINTS'", profile.strengths.size());
    writeLine(report, "/,16X,'X,',A2,5X,'S,',A3,A1,A2,A2,A1,6X,'PHI,DEGREE ',6X,'E50',3X,3X,'KPY,',A3,A1,A2,A2,A1,2X",
              units.secondDepthLabel, units.force3, units.slash, units.length2, units.power, units.two,
              units.force3, units.slash, units.length2, units.power, units.three);
    for (const StrengthPoint& point : profile.strengths) {
        const double X = printedX(profile, point.z, english);
        const double phiDegrees = point.phi * 180.0 / pi;
        if (point.e50 > 1.0e-6f) {
            writeLine(report, "5X,F15.2,2X,1PE13.4,2X,0PF13.3,1PE15.4,2X,E13.4",
                      X, point.S, phiDegrees, point.e50, point.KPY);
        } else {
            writeLine(report, "5X,F15.2,2X,1PE13.4,2X,0PF13.3,7X,'-----',3X,2X,1PE13.4",
                      X, point.S, phiDegrees, point.KPY);
        }
    }
    // clang-format on
}

}  // namespace kestro::pycurves
