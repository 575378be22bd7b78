// Soft clay p-y curves: a cube-root curve up to the wedge or flow resistance, static or cyclic.
#include <array>
#include <cmath>
#include <memory>

#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField softClayHandOff = report::scaledCurvePointField;

constexpr double oneThird = 1.0f / 3.0f;
constexpr double twoThirds = 2.0f / 3.0f;
constexpr double cyclicFactor = 0.72f;
// Below this deflection the cube root gives way to the line of slope k0, so y = 0 gives p = 0.
constexpr double tinyDeflection = 1.0e-14f;

// The 17 deflections as fractions of 8 y50.
constexpr std::array<double, 17> deflectionSchedule = {
    0.0, 0.00025f, 0.0025f, 0.0075f, 0.02f, 0.04f, 0.06f, 0.10f, 0.15f,
    0.225f, 0.30f, 0.40f, 0.50f, 0.65f, 0.80f, 1.0, 1.2f};

// pc, pz and xr serve only the cyclic curve and the cyclic resistance sum.
struct SoftClayHalf {
    double pu = 0.0;      // ultimate resistance
    double pc = 0.0;      // cyclic resistance below the transition depth
    double pz = 0.0;      // cyclic resistance at D above the transition depth
    double xr = 0.0;      // transition depth
    double D = 0.0;       // depth in the formulas
    double k0 = 0.0;      // initial modulus: the secant slope at y = 1e-14
    CurveHalf curve;
};

SoftClayHalf softClayHalf(PyGeneration& gen, int k, WallSide side, double z, double c, double gamma,
                          double e50) {
    const double b = gen.b;
    const double theta = gen.excavationSlope;
    SoftClayHalf half;
    const double D = formulaDepth(gen, k, side, z);
    half.D = D;

    // The bearing factor grows with depth from 3 at the surface to 9 for flow around the wall.
    const double J = gen.input.softClayJ;
    // With c = 0, Np and so pu are 0, and c is never divided by.
    double Np = c > 0.0 ? 3.0 + gamma * D / c + J * D / b : 0.0;
    if (side == WallSide::excavation && theta > 0.0) Np *= slopeFactor(theta);
    double pu = Np > 9.0 ? 9.0 * c * b : Np * c * b;
    if (gen.continuousWall()) {
        if (side == WallSide::excavation) {
            const double D0 = z - gen.profile.layer(1).ZTOP;
            // The stress at the depth below the top of the first layer, plus 2 c, times b; the
            // backfill side uses its own vertical stress at its side depth.
            pu = (gamma * D0 + 2.0 * c) * b;
            if (theta > 0.0) pu *= slopeFactor(theta);
        } else {
            const double X = sideDepth(gen, side, z);
            pu = (2.0 * c + backfillVerticalStress(gen.input, gen.profile, X)) * b;
        }
    }
    half.pu = pu;

    const double y50 = 2.5 * e50 * gen.deflectionWidth();
    // The depth where Np, without the slope factor, reaches 9: 3 + gamma D / c + J D / b = 9 gives
    // D = 6 b c / (gamma b + J c).
    double xr = 6.0 * b * c / (gamma * b + J * c);
    // A zero, tiny or NaN xr (c = 0 gives 0) falls back to the width b.
    if (!(xr >= 1.0e-6f)) xr = b;
    half.xr = xr;
    half.pc = cyclicFactor * pu;
    // pz grows linearly from 0 at the surface to pc at D = xr.
    half.pz = cyclicFactor * pu * D / xr;
    // The secant slope 0.5 pu (y / y50)^(1/3) / y at y = tinyDeflection, rearranged.
    half.k0 = 0.5 * pu * std::pow(y50 / tinyDeflection, twoThirds) / y50;

    for (std::size_t i = 0; i < deflectionSchedule.size(); ++i) {
        // The points reach 1.2 times 8 y50 = 9.6 y50; the static cube root reaches pu exactly at 8
        // y50, where 8^(1/3) = 2.
        const double y = 8.0 * y50 * deflectionSchedule[i];
        double p = 0.0;
        if (y < tinyDeflection) {
            p = half.k0 * y;
        } else if (y <= 3.0 * y50) {
            p = 0.5 * pu * std::pow(y / y50, oneThird);
        } else if (gen.isStatic) {
            p = y <= 8.0 * y50 ? 0.5 * pu * std::pow(y / y50, oneThird) : pu;
        } else if (D < xr) {
            p = y <= 15.0 * y50 ? half.pc + (y - 3.0 * y50) * (half.pz - half.pc) / (12.0 * y50) : half.pz;
        } else {
            p = half.pc;
        }
        half.curve.y[i] = y;
        half.curve.p[i] = p;
    }
    return half;
}


class SoftClayModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return softClayHandOff; }

    // On the layer's first curve the sum restarts; below the first layer the equivalent depth uses
    // this curve's c and gamma.
    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        PySoilProfile& profile = gen.profile;
        PySoilLayer& layer = profile.layer(place.layer);
        c_ = strengthAt(profile, place.z);
        gamma_ = averageUnitWeight(profile, place.z);
        e50_ = e50At(profile, place.z);
        if (place.first()) {
            layer.cumulativeResistance = 0.0;
            if (place.layer > 1) {
                layer.equivalentDepth =
                    softClayEquivalentDepth(resistanceAbove(profile, place.layer), gen.b, c_, gamma_, gen.isStatic,
                                            gen.input.softClayJ);
            }
        }
        // y50 scales with e50, and k0 divides by y50.
        if (!(e50_ > 0.0)) stopUncomputableCurve(place.layer, place.X, "E50 OF A CLAY MUST BE GREATER THAN 0.");
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        const SoftClayHalf half = softClayHalf(gen, place.layer, side, place.z, c_, gamma_, e50_);
        // A rectangle rule: each curve after the first adds its own resistance times the spacing
        // back to the previous curve, and nothing is carried below the last curve.
        if (side == WallSide::excavation && !place.first()) {
            double resistance = half.pu;
            if (!gen.isStatic) resistance = half.D < half.xr ? half.pz : half.pc;
            gen.profile.layer(place.layer).cumulativeResistance += resistance * (place.z - place.previousZ);
        }
        // With curves at every station the layer's resistance is integrated finely instead.
        if (side == WallSide::excavation && place.last() && gen.everyStation()) {
            PySoilLayer& layer = gen.profile.layer(place.layer);
            // Each depth takes the same static or cyclic choice as above, keeping this curve's
            // e50.
            layer.cumulativeResistance = finelyIntegratedLayerResistance(layer, [&](double z) {
                const SoftClayHalf at = softClayHalf(gen, place.layer, side, z, strengthAt(gen.profile, z),
                                                     averageUnitWeight(gen.profile, z), e50_);
                if (gen.isStatic) return at.pu;
                return at.D < at.xr ? at.pz : at.pc;
            });
        }
        const SoftClayBlock block{.d = sideDepth(gen, side, place.z), .c = c_, .gamma = gamma_, .e50 = e50_};
        return {half.curve, {half.pu, half.k0}, half.k0, tinyDeflection, block};
    }

private:
    double c_ = 0.0;      // undrained shear strength at the curve
    double gamma_ = 0.0;  // average unit weight above it
    double e50_ = 0.0;
};

}  // namespace

std::unique_ptr<SoilModel> softClayModel() { return std::make_unique<SoftClayModel>(); }

}  // namespace kestro::pycurves
