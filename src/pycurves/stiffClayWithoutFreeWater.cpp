// Stiff clay without free water: a fourth-root curve whose deflection scale grows with the
// number of load cycles.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField dryClayHandOff = report::curvePointField;
// Points below this deflection take the straight line k0 y, and k0 is defined at it.
constexpr double tinyDeflection = 1.0e-14f;

// The first 15 deflections as fractions of 16 y50.
constexpr std::array<double, 15> deflectionSchedule = {0.0,    0.00001f, 0.00005f, 0.0001f, 0.0005f,
                                                       0.001f, 0.005f,   0.01f,    0.025f,  0.05f,
                                                       0.075f, 0.1f,     0.25f,    0.5f,    1.0};

struct DryClayHalf {
    double pu = 0.0;
    // This is the static branch's p at 1e-14 divided by 1e-14.
    double k0 = 0.0;  // initial modulus: the secant slope at y = 1e-14
    CurveHalf curve;
};

DryClayHalf dryClayHalf(PyGeneration& gen, int k, WallSide side, double z, double c, double ca, double gamma,
                        double e50, double N) {
    const double b = gen.b;
    const double theta = gen.excavationSlope;
    const double H = formulaDepth(gen, k, side, z);
    DryClayHalf half;

    // Example: b = 1, H = 4, ca = c = 1, gamma = 0.1 gives pu1 = 5 + 0.4 = 5.4, below 9 c b = 9,
    // so pu = 5.4.
    double pu1 = (0.5 * H + 3.0 * b) * ca + gamma * H * b;
    if (side == WallSide::excavation && theta > 1.0e-20f) pu1 *= slopeFactor(theta);
    double pu = std::min(pu1, 9.0 * c * b);
    // For a continuous wall pu1 and the 9 c b limit are replaced. The excavation side uses depth
    // below the top of layer 1, and the backfill side uses the vertical stress at the side depth.
    if (gen.continuousWall()) {
        if (side == WallSide::excavation) {
            pu = b * (2.0 * c + gamma * (z - gen.profile.layer(1).ZTOP));
            if (theta > 0.0) pu *= slopeFactor(theta);
        } else {
            pu = b * (2.0 * c + backfillVerticalStress(gen.input, gen.profile, sideDepth(gen, side, z)));
        }
    }
    half.pu = pu;
    const double y50 = 2.5 * e50 * gen.deflectionWidth();
    // The cyclic yc is 1.25 times the deflection at which the cyclic curve reaches pu, that is
    // 1.25 times 16 (1 + 0.6 log10 N) y50. With N = 1 it equals the static 20 y50; with N = 10 it
    // is 32 y50.
    const double yc = gen.isStatic ? 20.0 * y50 : 1.25 * y50 * (16.0 + 9.6f * std::log10(N));
    half.k0 = 0.5 * pu * std::pow(y50 / tinyDeflection, 0.75) / y50;

    for (std::size_t i = 0; i < deflectionSchedule.size(); ++i) half.curve.y[i] = 16.0 * y50 * deflectionSchedule[i];
    // Points 0 to 14 reach 16 y50. Point 15 lies halfway to yc and point 16 is yc, so a static
    // curve ends with points at 18 and 20 y50.
    half.curve.y[15] = (16.0 * y50 + yc) / 2.0;
    half.curve.y[16] = yc;
    for (std::size_t i = 0; i < half.curve.y.size(); ++i) {
        const double y = half.curve.y[i];
        double p = 0.0;
        // Point 0, at y = 0, falls here and gets p = 0.
        if (y < tinyDeflection) {
            p = half.k0 * y;
        } else if (gen.isStatic) {
            // At 16 y50 the fourth root gives 0.5 pu times 2 = pu, so the flat part joins without
            // a step.
            p = y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
        } else {
            // The cyclic curve stretches the deflection scale by 1 + 0.6 log10 N and is capped at
            // pu.
            p = std::min(pu, 0.5 * pu * std::pow(y / ((1.0 + 0.6f * std::log10(N)) * y50), 0.25));
        }
        half.curve.p[i] = p;
    }
    return half;
}


class StiffClayWithoutFreeWaterModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return dryClayHandOff; }

    // cycleCount is shared in the result. Static loading overwrites it with 1, and each layer
    // copies it into N_.
    void startLayer(PyGeneration& gen, int) override {
        // Static loading is one cycle.
        if (gen.isStatic) gen.result.cycleCount = 1.0;
        N_ = gen.result.cycleCount;
    }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        PySoilProfile& profile = gen.profile;
        PySoilLayer& layer = profile.layer(place.layer);
        c_ = strengthAt(profile, place.z);
        ca_ = averageStrengthInLayer(profile, place.z, place.layer, gen.strengthWarnings());
        gamma_ = averageUnitWeight(profile, place.z);
        e50_ = e50At(profile, place.z);
        if (place.first()) {
            layer.cumulativeResistance = 0.0;
            if (place.layer > 1) {
                layer.equivalentDepth = stiffClayWithoutFreeWaterEquivalentDepth(
                    resistanceAbove(profile, place.layer), gen.b, c_, ca_, gamma_);
            }
        }
        if (!(e50_ > 0.0)) stopUncomputableCurve(place.layer, place.X, "E50 OF A CLAY MUST BE GREATER THAN 0.");
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        const DryClayHalf half = dryClayHalf(gen, place.layer, side, place.z, c_, ca_, gamma_, e50_, N_);
        if (side == WallSide::excavation) {
            // The trapezoid takes the full pu of the excavation side, with no residual share.
            if (!place.first()) {
                gen.profile.layer(place.layer).cumulativeResistance +=
                    0.5 * (previousPu_ + half.pu) * (place.z - place.previousZ);
            }
            // Set after the sum so that the next curve's trapezoid starts from this pu.
            previousPu_ = half.pu;
            // With curves at every station the layer's resistance is integrated finely instead.
            if (place.last() && gen.everyStation()) {
                PySoilLayer& layer = gen.profile.layer(place.layer);
                layer.cumulativeResistance = finelyIntegratedLayerResistance(layer, [&](double z) {
                    const double ca = averageStrengthInLayer(gen.profile, z, place.layer, gen.strengthWarnings());
                    return dryClayHalf(gen, place.layer, side, z, strengthAt(gen.profile, z), ca,
                                       averageUnitWeight(gen.profile, z), e50_, N_)
                        .pu;
                });
            }
        }
        const StiffClayWithoutFreeWaterBlock block{
            .d = sideDepth(gen, side, place.z), .c = c_, .ca = ca_, .gamma = gamma_, .e50 = e50_};
        // k0 and tinyDeflection are the same line and limit that the points below tinyDeflection
        // follow.
        return {half.curve, {half.pu, half.k0}, half.k0, tinyDeflection, block};
    }

private:
    double N_ = 0.0;           // load cycles
    double c_ = 0.0;           // undrained shear strength at the curve
    double ca_ = 0.0;          // its average over the layer down to the curve
    double gamma_ = 0.0;       // average unit weight above the curve
    double e50_ = 0.0;
    double previousPu_ = 0.0;  // pu of the layer's curve before
};

}  // namespace

std::unique_ptr<SoilModel> stiffClayWithoutFreeWaterModel() {
    return std::make_unique<StiffClayWithoutFreeWaterModel>();
}

}  // namespace kestro::pycurves
