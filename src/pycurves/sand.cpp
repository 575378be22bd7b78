// Sand p-y curves: initial line, parabola, straight line and ultimate resistance, scaled by the
// empirical coefficients A and B.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "model/problemData.h"
#include "pycurves/coefficientTables.h"
#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/sandResistance.h"
#include "pycurves/sandShape.h"
#include "pycurves/soilModels.h"
#include "report/unitLabels.h"

namespace kestro::pycurves {
namespace {

using report::writeLine;

constexpr PointLayouts sandPoints{"21X,F20.3,F20.3", "I5,1X,E10.3,1X,E10.3", report::curvePointField};
constexpr double pi = 3.1416f;

struct SandHalf {
    double pst = 0.0;  // wedge resistance
    double psd = 0.0;  // flow resistance
    double ps = 0.0;   // the smaller, or the passive resistance of a continuous wall
    SandCoefficients coefficients;
    SandShape shape;
};

SandHalf sandHalf(PyGeneration& gen, int k, WallSide side, double z, const SandAngles& angles, double gamma) {
    const double b = gen.b;
    const double theta = gen.excavationSlope;
    const double d = sideDepth(gen, side, z);
    const double H = formulaDepth(gen, k, side, z);
    SandHalf half;
    half.pst = side == WallSide::excavation && std::fabs(theta) > 1.0e-15f
                   ? slopedWedgeResistance(angles, gamma, H, b, theta)
                   : wedgeResistance(angles, gamma, H, b);
    half.psd = flowResistance(angles, gamma, H, b);
    half.ps = std::min(half.pst, half.psd);
    if (gen.continuousWall()) {
        // A continuous wall pushes the soil into passive failure, with wall friction phi / 2.
        const double delta = angles.phi / 2.0;
        if (side == WallSide::excavation) {
            const double D0 = z - gen.profile.layer(1).ZTOP;
            half.ps = gamma * D0 * b * passiveCoefficient(angles.phi, delta, std::cos(delta), theta);
        } else {
            const double stress = backfillVerticalStress(gen.data, gen.profile, d, gen.report);
            half.ps = stress * b * passiveCoefficient(angles.phi, delta, std::cos(delta), 0.0);
        }
    }
    const double width = gen.deflectionWidth();
    half.coefficients = sandCoefficients(d / width, gen.isStatic);
    SandShape& shape = half.shape;
    shape.pu = half.coefficients.A * half.ps;
    shape.pm = half.coefficients.B * half.ps;
    shape.yu = 3.0 * width / 80.0;
    shape.ym = width / 60.0;
    shape.kH = gen.profile.layer(k).KPY * H;
    completeSandShape(shape, false);
    if (H <= 0.0) shape.yk = 2.0 * width;
    return half;
}

void writeSandBlock(PyGeneration& gen, double d, double phi, double gamma, const SandHalf& half) {
    const report::UnitLabels& u = gen.units;
    const double phiDegrees = phi * 180.0 / pi;
    const SandCoefficients& ab = half.coefficients;
    // clang-format off
    if (gen.continuousWall()) {
        writeLine(gen.report, "//,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PC '");
        writeLine(gen.report, "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1",
                  u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.three);
        writeLine(gen.report, "10X,F10.2,4X,F7.2,F7.2,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2",
                  gen.printedDepth(d), gen.b, phiDegrees, gamma, ab.A, ab.B, half.ps);
    } else {
        writeLine(gen.report, "//,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PCT',7X,'PCD'");
        writeLine(gen.report, "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1",
                  u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.three);
        writeLine(gen.report, "10X,F10.2,4X,F7.2,F7.2,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,E9.2",
                  gen.printedDepth(d), gen.b, phiDegrees, gamma, ab.A, ab.B, half.pst, half.psd);
    }
    writeLine(gen.report, "/,38X,'Y',19X,'P'");
    writeLine(gen.report, "38X,A2,15X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

}  // namespace

void sandCurves(PyGeneration& gen, int k) {
    PySoilProfile& profile = gen.profile;
    PySoilLayer& layer = profile.layer(k);
    double previousPu = 0.0;
    for (int m = layer.firstCurve; m <= layer.lastCurve; ++m) {
        const double z = profile.curveDepth(m);
        const double X = profile.freeHeight + z;
        const double phi = frictionAngleAt(profile, z, gen.console);
        const double gamma = averageUnitWeight(profile, z);
        const SandAngles angles = sandAngles(phi, pi);
        if (m == layer.firstCurve) {
            layer.cumulativeResistance = 0.0;
            if (k > 1) {
                layer.equivalentDepth = sandEquivalentDepth(resistanceAbove(profile, k), angles, gamma, gen.b,
                                                            gen.deflectionWidth(), z - profile.layer(1).ZTOP,
                                                            gen.isStatic);
            }
        }
        if (!(layer.KPY > 0.0)) stopUncomputableCurve(gen, k, X, "KPY OF A SAND MUST BE GREATER THAN 0.");

        startCurve(gen, X);
        for (WallSide side : {WallSide::excavation, WallSide::backfill}) {
            const SandHalf half = sandHalf(gen, k, side, z, angles, gamma);
            if (!(half.shape.pm > 0.0)) {
                stopUncomputableCurve(gen, k, X, "THE SAND GIVES NO RESISTANCE HERE: CHECK PHI AND THE UNIT WEIGHT.");
            }
            if (parabolaIsStraight(half.shape)) {
                stopUncomputableCurve(gen, k, X, "THE CURVE EXPONENT N IS 1: THE CURVE SHAPE IS UNDEFINED.");
            }
            if (side == WallSide::excavation) {
                // The layer's resistance, trapezoidal between curves and carried down to its bottom.
                const double pu = half.shape.pu;
                if (m > layer.firstCurve) {
                    layer.cumulativeResistance += 0.5 * (previousPu + pu) * (z - profile.curveDepth(m - 1));
                }
                if (m == layer.lastCurve) layer.cumulativeResistance += (layer.ZBOT - z) * pu;
                previousPu = pu;
            }
            const CurveHalf curve = parabolicCurve(half.shape, false);
            requireFiniteCurve(gen, k, X, curve, {half.pst, half.psd, half.ps});
            writeSideHeading(gen, side);
            writeSandBlock(gen, sideDepth(gen, side, z), phi, gamma, half);
            writeCurveHalf(gen, X, side, curve, sandPoints, half.shape.kH);
        }
    }
}

}  // namespace kestro::pycurves
