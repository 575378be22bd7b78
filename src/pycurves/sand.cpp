// Sand p-y curves: initial line, parabola, straight line and ultimate resistance, scaled by the
// empirical coefficients A and B.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "pycurves/coefficientTables.h"
#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/sandResistance.h"
#include "pycurves/sandShape.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField sandHandOff = report::curvePointField;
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
            const double stress = backfillVerticalStress(gen.input, gen.profile, d);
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


// The ultimate resistance on the excavation side of a sand reaching up to the surface, at depth t:
// the formula of the curves with H and d both t.
double surfaceSandResistance(const PyGeneration& gen, const SandAngles& angles, double gamma, double t) {
    const double b = gen.b;
    double ps = 0.0;
    if (gen.continuousWall()) {
        const double delta = angles.phi / 2.0;
        ps = gamma * t * b * passiveCoefficient(angles.phi, delta, std::cos(delta), gen.excavationSlope);
    } else {
        const double wedge = std::fabs(gen.excavationSlope) > 1.0e-15f
                                 ? slopedWedgeResistance(angles, gamma, t, b, gen.excavationSlope)
                                 : wedgeResistance(angles, gamma, t, b);
        ps = std::min(wedge, flowResistance(angles, gamma, t, b));
    }
    return sandCoefficients(t / gen.deflectionWidth(), gen.isStatic).A * ps;
}

// F of a sand layer with curves at every station: its ultimate resistance on the excavation side
// integrated from its top to its bottom in 400 steps (midpoints, clear of the interfaces).
double finelyIntegratedResistance(PyGeneration& gen, int k) {
    return finelyIntegratedLayerResistance(gen.profile.layer(k), [&](double z) {
        const SandAngles angles = sandAngles(frictionAngleAt(gen.profile, z), pi);
        return sandHalf(gen, k, WallSide::excavation, z, angles, averageUnitWeight(gen.profile, z)).shape.pu;
    });
}

class SandModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return sandHandOff; }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        PySoilProfile& profile = gen.profile;
        PySoilLayer& layer = profile.layer(place.layer);
        phi_ = frictionAngleAt(profile, place.z);
        gamma_ = averageUnitWeight(profile, place.z);
        angles_ = sandAngles(phi_, pi);
        if (place.first()) {
            layer.cumulativeResistance = 0.0;
            if (place.layer > 1) {
                const double Fa = resistanceAbove(profile, place.layer);
                layer.equivalentDepth = sandEquivalentDepth(Fa, angles_, gamma_, gen.b, gen.deflectionWidth(),
                                                            place.z - profile.layer(1).ZTOP, gen.isStatic);
                if (gen.everyStation()) {
                    // The layer's own sand, with the values of its first curve, reaching up to the
                    // surface (where it gives nothing).
                    const auto fine = finelyIntegratedEquivalentDepth(
                        Fa, std::max(layer.ZTOP - profile.layer(1).ZTOP, gen.b) / fineResistanceSteps,
                        [&](double t) { return t > 0.0 ? surfaceSandResistance(gen, angles_, gamma_, t) : 0.0; });
                    if (fine) layer.equivalentDepth = *fine;
                }
            }
        }
        if (!(layer.KPY > 0.0)) {
            stopUncomputableCurve(place.layer, place.X, "KPY OF A SAND MUST BE GREATER THAN 0.");
        }
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        half_ = sandHalf(gen, place.layer, side, place.z, angles_, gamma_);
        if (!(half_.shape.pm > 0.0)) {
            stopUncomputableCurve(place.layer, place.X,
                                  "THE SAND GIVES NO RESISTANCE HERE: CHECK PHI AND THE UNIT WEIGHT.");
        }
        if (parabolaIsStraight(half_.shape)) {
            stopUncomputableCurve(place.layer, place.X, "THE CURVE EXPONENT N IS 1: THE CURVE SHAPE IS UNDEFINED.");
        }
        if (side == WallSide::excavation) {
            // The layer's resistance, trapezoidal between curves and carried down to its bottom.
            PySoilLayer& layer = gen.profile.layer(place.layer);
            const double pu = half_.shape.pu;
            if (!place.first()) layer.cumulativeResistance += 0.5 * (previousPu_ + pu) * (place.z - place.previousZ);
            if (place.last()) layer.cumulativeResistance += (layer.ZBOT - place.z) * pu;
            previousPu_ = pu;
            // With curves at every station the layer's resistance is integrated finely instead.
            if (place.last() && gen.everyStation()) {
                layer.cumulativeResistance = finelyIntegratedResistance(gen, place.layer);
            }
        }
        const SandBlock block{.d = sideDepth(gen, side, place.z),
                              .phi = phi_,
                              .gamma = gamma_,
                              .A = half_.coefficients.A,
                              .B = half_.coefficients.B,
                              .pst = half_.pst,
                              .psd = half_.psd,
                              .ps = half_.ps,
                              .continuousWall = gen.continuousWall()};
        return {parabolicCurve(half_.shape, false), {half_.pst, half_.psd, half_.ps}, half_.shape.kH, 1.0e-14f, block};
    }

private:
    double phi_ = 0.0;    // friction angle at the curve, degrees
    double gamma_ = 0.0;  // average unit weight above it
    SandAngles angles_;
    SandHalf half_;            // of the current side
    double previousPu_ = 0.0;  // pu of the layer's curve before
};

}  // namespace

std::unique_ptr<SoilModel> sandModel() { return std::make_unique<SandModel>(); }

}  // namespace kestro::pycurves
