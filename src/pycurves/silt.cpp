// Silt p-y curves: a frictional resistance as for sand and a cohesive one as for soft clay,
// joined in the sand curve shape.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "pycurves/coefficientTables.h"
#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/sandResistance.h"
#include "pycurves/sandShape.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField siltHandOff = report::curvePointField;
constexpr double pi = std::numbers::pi;
// A continuous wall takes a wall friction of 10 degrees on silt.
constexpr double wallFriction = 0.17453332245349884;
constexpr double cosWallFriction = 0.9848076840296858;

// pu takes only the frictional part; pm adds the cohesive part to 1.5 times the frictional one.
struct SiltHalf {
    double puPhi = 0.0;  // frictional resistance
    double puC = 0.0;    // cohesive resistance
    SandCoefficients coefficients;
    SandShape shape;
};

// H is the formula depth; d is the side depth, which sets the backfill stress and the coefficients
// A and B.
SiltHalf siltHalf(PyGeneration& gen, int k, WallSide side, double z, const SandAngles& angles, double c,
                  double gamma) {
    const double b = gen.b;
    const double theta = gen.excavationSlope;
    const double d = sideDepth(gen, side, z);
    const double H = formulaDepth(gen, k, side, z);
    const bool excavation = side == WallSide::excavation;
    SiltHalf half;

    const double pst = excavation && std::fabs(theta) > 1.0e-15f ? slopedWedgeResistance(angles, gamma, H, b, theta)
                                                                  : wedgeResistance(angles, gamma, H, b);
    // The frictional part is the smaller of wedge and flow, as for sand, with the sloped wedge
    // only on the excavation side.
    half.puPhi = std::min(pst, flowResistance(angles, gamma, H, b));
    // Without cohesion there is no cohesive resistance: the limit of 9 c b as c goes to 0.
    double Np = 0.0;
    if (c > 0.0) {
        // For example c = 20, gamma = 18, H = 2 and b = 1 give Np = 3 + 1.8 + 1 = 5.8 and puC =
        // 116; H = 5 gives Np = 10, so puC is held at 9 c b = 180.
        Np = 3.0 + gamma * H / c + 0.5 * H / b;
        if (excavation && theta > 1.0e-20f) Np *= slopeFactor(theta);
    }
    half.puC = Np >= 9.0 ? 9.0 * c * b : Np * c * b;
    // A continuous wall replaces both parts: the frictional one by passive pressure on b, the
    // cohesive one by 2 c b sqrt(Kp).
    if (gen.continuousWall()) {
        const double Kp = passiveCoefficient(angles.phi, wallFriction, cosWallFriction, excavation ? theta : 0.0);
        if (excavation) {
            // The vertical stress uses the depth below the top of the first layer, not the formula
            // depth H.
            half.puPhi = gamma * (z - gen.profile.layer(1).ZTOP) * b * Kp;
            half.puC = 2.0 * c * b * std::sqrt(Kp);
            if (theta > 0.0) half.puC *= slopeFactor(theta);
        } else {
            // On the backfill side Kp takes a ground slope of 0 and the stress is the backfill's
            // at depth d.
            half.puPhi = backfillVerticalStress(gen.input, gen.profile, d) * b * Kp;
            half.puC = 2.0 * c * b * std::sqrt(Kp);
        }
    }

    const double width = gen.deflectionWidth();
    half.coefficients = sandCoefficients(d / width, gen.isStatic);
    SandShape& shape = half.shape;
    shape.pu = half.coefficients.A * half.puPhi;
    // pm can exceed pu, since pu scales only puPhi while pm adds puC; m is then negative, hence
    // the absolute slope asked of completeSandShape.
    shape.pm = 1.5 * half.puPhi + half.puC;
    shape.yu = 3.0 * width / 80.0;
    shape.ym = width / 60.0;
    shape.kH = gen.profile.layer(k).KPY * H;
    completeSandShape(shape, true);
    // yk is put at twice the width, beyond yu = 3 width / 80, so parabolicCurve takes its
    // rescaling branch.
    if (H <= 0.0) shape.yk = 2.0 * width;
    return half;
}

// The curve in one of three forms, by where the initial line kH y meets the rest of the shape.
CurveHalf siltCurve(const SandShape& s, double H) {
    // First form: the initial line meets the parabola before ym, or the curve is at or above the
    // surface; the sand shape serves with the silt branch order.
    if (H <= 0.0 || (s.yk >= 0.0 && s.yk < s.ym)) return parabolicCurve(s, true);
    // Solves kH y = pm + m (y - ym); pm = 60, ym = 1, m = 20 and kH = 40 give yi = 2.
    const double yi = (s.pm - s.m * s.ym) / (s.kH - s.m);  // the initial line meets the straight line
    CurveHalf curve;
    auto& y = curve.y;
    // Second form: the initial line meets the straight line between ym and yu; eight points reach
    // yi, six more steps reach yu, and beyond yu the curve is flat at pu.
    if (s.ym <= yi && yi < s.yu) {
        y[0] = 0.0;
        for (int j = 1; j <= 8; ++j) y[static_cast<std::size_t>(j)] = j * yi / 8.0;
        for (int j = 1; j <= 5; ++j) y[static_cast<std::size_t>(8 + j)] = yi + j * (s.yu - yi) / 6.0;
        y[14] = s.yu;
        y[15] = 1.1f * s.yu;
        y[16] = 1.2f * s.yu;
        for (std::size_t i = 0; i < y.size(); ++i) {
            double p = s.pu;
            if (y[i] <= yi) p = s.kH * y[i];
            else if (y[i] <= s.yu) p = s.kH * yi + s.m * (y[i] - yi);
            curve.p[i] = std::min(p, s.kH * y[i]);
        }
        return curve;
    }
    // Third form: the initial line reaches pu at or beyond yu, so the curve is that line and then
    // flat; otherwise the parabolic form is used after all.
    const double y1 = s.pu / s.kH;  // the initial line reaches pu
    if (!(s.yu <= y1)) return parabolicCurve(s, true);
    y[0] = 0.0;
    for (int j = 1; j <= 11; ++j) y[static_cast<std::size_t>(j)] = j * y1 / 12.0;
    y[12] = y1;
    y[13] = 1.05f * y1;
    y[14] = 1.1f * y1;
    y[15] = 1.15f * y1;
    y[16] = 1.2f * y1;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double p = y[i] <= y1 ? s.kH * y[i] : s.pu;
        curve.p[i] = std::min(p, s.kH * y[i]);
    }
    return curve;
}


// Keeps the current curve's c, gamma and angles between prepareCurve and the two half calls, and
// the layer's previous excavation-side pu for the trapezoidal sum.
class SiltModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return siltHandOff; }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        PySoilProfile& profile = gen.profile;
        PySoilLayer& layer = profile.layer(place.layer);
        phi_ = frictionAngleAt(profile, place.z);
        c_ = strengthAt(profile, place.z);
        gamma_ = averageUnitWeight(profile, place.z);
        angles_ = sandAngles(phi_, pi);
        // On the layer's first curve the resistance sum restarts and, below the first layer, the
        // equivalent depth is set from the resistance of the layers above.
        if (place.first()) {
            layer.cumulativeResistance = 0.0;
            if (place.layer > 1) {
                layer.equivalentDepth = siltEquivalentDepth(resistanceAbove(profile, place.layer), angles_, gamma_,
                                                            c_, gen.b, gen.deflectionWidth(),
                                                            place.z - profile.layer(1).ZTOP, gen.isStatic);
                if (gen.everyStation()) {
                    // The resistance the layers below count: the sand part and the cohesion's.
                    const auto fine = finelyIntegratedEquivalentDepth(
                        resistanceAbove(profile, place.layer),
                        std::max(layer.ZTOP - profile.layer(1).ZTOP, gen.b) / fineResistanceSteps,
                        [&](double H) { return countedResistance(gen, H); });
                    if (fine) layer.equivalentDepth = *fine;
                }
            }
        }
        // kH = KPY H is the initial slope, and siltCurve divides by kH for the deflection where
        // the line reaches pu.
        if (!(layer.KPY > 0.0)) {
            stopUncomputableCurve(place.layer, place.X, "KPY OF A SILT MUST BE GREATER THAN 0.");
        }
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        half_ = siltHalf(gen, place.layer, side, place.z, angles_, c_, gamma_);
        if (!(half_.shape.pm > 0.0)) {
            stopUncomputableCurve(place.layer, place.X,
                                  "THE SILT GIVES NO RESISTANCE HERE: CHECK C, PHI AND THE UNIT WEIGHT.");
        }
        if (parabolaIsStraight(half_.shape)) {
            stopUncomputableCurve(place.layer, place.X, "THE CURVE EXPONENT N IS 1: THE CURVE SHAPE IS UNDEFINED.");
        }
        // Only the excavation side is summed: trapezoids between consecutive curves, then the last
        // curve's pu carried flat down to ZBOT.
        if (side == WallSide::excavation) {
            PySoilLayer& layer = gen.profile.layer(place.layer);
            const double pu = half_.shape.pu;
            if (!place.first()) layer.cumulativeResistance += 0.5 * (previousPu_ + pu) * (place.z - place.previousZ);
            if (place.last()) layer.cumulativeResistance += (layer.ZBOT - place.z) * pu;
            previousPu_ = pu;
            // With curves at every station the layer's resistance is integrated finely instead.
            if (place.last() && gen.everyStation()) {
                // This integral counts puC as well as pu, while the trapezoidal sum counts pu
                // alone.
                layer.cumulativeResistance = finelyIntegratedLayerResistance(layer, [&](double z) {
                    const SandAngles angles = sandAngles(frictionAngleAt(gen.profile, z), pi);
                    const double c = strengthAt(gen.profile, z);
                    const double gamma = averageUnitWeight(gen.profile, z);
                    const SiltHalf at = siltHalf(gen, place.layer, side, z, angles, c, gamma);
                    return at.shape.pu + at.puC;
                });
            }
        }
        const SiltBlock block{.d = sideDepth(gen, side, place.z),
                              .phi = phi_,
                              .gamma = gamma_,
                              .A = half_.coefficients.A,
                              .B = half_.coefficients.B,
                              .puC = half_.puC,
                              .puPhi = half_.puPhi};
        // The formula depth is passed again so siltCurve can tell a curve at or above the surface.
        return {siltCurve(half_.shape, formulaDepth(gen, place.layer, side, place.z)), {half_.puPhi, half_.puC},
                half_.shape.kH, 1.0e-14f, block};
    }

private:
    // The excavation side's ultimate resistance, sand part and cohesion's, of this curve's silt
    // reaching up to the surface, at depth H: what the equivalent depth gathers.
    double countedResistance(const PyGeneration& gen, double H) const {
        // Repeats the formulas of siltHalf without a continuous wall, with H as both depths and
        // the curve's own angles, c and gamma; the slope factor needs no side test, since only the
        // excavation side is gathered.
        const double b = gen.b;
        const double theta = gen.excavationSlope;
        const double wedge = std::fabs(theta) > 1.0e-15f ? slopedWedgeResistance(angles_, gamma_, H, b, theta)
                                                         : wedgeResistance(angles_, gamma_, H, b);
        const double puPhi = std::min(wedge, flowResistance(angles_, gamma_, H, b));
        double Np = 0.0;
        if (c_ > 0.0) {
            Np = 3.0 + gamma_ * H / c_ + 0.5 * H / b;
            if (theta > 1.0e-20f) Np *= slopeFactor(theta);
        }
        const double puC = Np >= 9.0 ? 9.0 * c_ * b : Np * c_ * b;
        return sandCoefficients(H / gen.deflectionWidth(), gen.isStatic).A * puPhi + puC;
    }

    double phi_ = 0.0;    // friction angle at the curve, degrees
    double c_ = 0.0;      // cohesion at the curve
    double gamma_ = 0.0;  // average unit weight above it
    SandAngles angles_;
    SiltHalf half_;            // of the current side
    double previousPu_ = 0.0;  // pu of the layer's curve before
};

}  // namespace

std::unique_ptr<SoilModel> siltModel() { return std::make_unique<SiltModel>(); }

}  // namespace kestro::pycurves
