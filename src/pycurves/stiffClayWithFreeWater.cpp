// Stiff clay with free water: a square-root start, a softening branch after the peak, and
// separate static and cyclic shapes sized by As and Ac.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "pycurves/coefficientTables.h"
#include "pycurves/equivalentDepth.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField stiffClayHandOff = report::curvePointField;

// Static deflections as multiples of As y50; the branches change at points 3, 13 and 16.
constexpr std::array<double, 17> staticSchedule = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0,
                                                   4.5, 5.0, 5.5, 6.0, 10.0, 14.0, 18.0, 200.0};
// Cyclic deflections as multiples of yp; the branches change at points 13 and 16.
constexpr std::array<double, 17> cyclicSchedule = {0.0,   0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f,
                                                   0.45f, 0.50f, 0.55f, 0.60f, 1.0,   1.4f,  1.8f,  20.0};

struct StiffClayHalf {
    double pc = 0.0;  // ultimate resistance
    double As = 0.0;
    double Ac = 0.0;
    // KPY of layer k times the formula depth H: the slope of the straight line from the origin
    // that every point's p is held under.
    double kH = 0.0;
    CurveHalf curve;
};

// Works out one side of one curve. The ultimate resistance pc is normally the lesser of a wedge
// value and a flow value, 11 c b. The points then follow either the static shape in units of As
// y50 or the cyclic shape in units of yp = 4.1 As y50. Every p is capped at kH y.
StiffClayHalf stiffClayHalf(PyGeneration& gen, int k, WallSide side, double z, double c, double ca,
                            double gamma, double e50) {
    const double b = gen.b;
    const double theta = gen.excavationSlope;
    const double d = sideDepth(gen, side, z);
    const double H = formulaDepth(gen, k, side, z);
    StiffClayHalf half;

    double pct = (2.0 * ca + gamma * H) * b + 2.83f * ca * H;
    // The slope factor applies only on the excavation side, and here only once theta exceeds about
    // 1e-20.
    if (side == WallSide::excavation && theta > 1.0e-20f) pct *= slopeFactor(theta);
    const double pcd = 11.0 * c * b;
    // Example: b = 1, ca = c = 2, gamma = 0.1, H = 10 gives pct = (4 + 1) + 56.6 = 61.6 and pcd =
    // 22, so pc = 22.
    double pc = std::min(pct, pcd);
    // For a continuous wall neither pct nor pcd counts. The excavation side measures depth from
    // the top of layer 1 and takes the slope factor for any positive theta. The backfill side uses
    // the vertical stress at the side depth d.
    if (gen.continuousWall()) {
        if (side == WallSide::excavation) {
            pc = (2.0 * c + gamma * (z - gen.profile.layer(1).ZTOP)) * b;
            if (theta > 0.0) pc *= slopeFactor(theta);
        } else {
            pc = (2.0 * c + backfillVerticalStress(gen.input, gen.profile, d)) * b;
        }
    }
    half.pc = pc;
    // As and Ac depend on the side depth over the width, d / b, not on H.
    half.As = stiffClayAs(d / b);
    half.Ac = stiffClayAc(d / b);
    half.kH = gen.profile.layer(k).KPY * H;
    const double y50 = e50 * gen.deflectionWidth();
    const double As = half.As;
    const double Ac = half.Ac;

    // In the static shape, points 0 to 2 (y up to As y50) follow 0.5 pc sqrt(y / y50). The
    // subtracted term then runs to 6 As y50, a linear drop runs to 18 As y50, and the rest is
    // flat.
    if (gen.isStatic) {
        const double unit = As * y50;
        const double peakEnd = staticSchedule[12] * unit;      // 6 As y50
        const double softeningEnd = staticSchedule[15] * unit; // 18 As y50
        // This is the second branch's value at 6 As y50: 0.055 times 5^1.25 (about 7.477) gives
        // 0.411, so the softening line starts where the peak branch ends.
        const double residual = 0.5 * pc * std::sqrt(6.0 * As) - 0.411f * pc;
        for (std::size_t i = 0; i < staticSchedule.size(); ++i) {
            const double y = staticSchedule[i] * unit;
            double p = 0.0;
            if (y <= unit) {
                p = 0.5 * pc * std::pow(y / y50, 0.5);
            } else if (y <= peakEnd) {
                p = pc * (0.5 * std::pow(y / y50, 0.5) - 0.055f * std::pow(y / unit - 1.0, 1.25));
            } else if (y <= softeningEnd) {
                p = residual - (0.0625f * pc / y50) * (y - peakEnd);
            } else {
                // This equals residual minus 0.0625 pc / y50 times the 12 As y50 of softening,
                // which is 0.75 As pc, so the flat tail joins the drop.
                p = 0.5 * pc * std::sqrt(6.0 * As) - 0.75f * As * pc - 0.411f * pc;
            }
            half.curve.y[i] = y;
            half.curve.p[i] = std::min(p, half.kH * y);
        }
    } else {
        const double yp = 4.1f * As * y50;
        const double peakEnd = cyclicSchedule[12] * yp;       // 0.6 yp
        const double softeningEnd = cyclicSchedule[15] * yp;  // 1.8 yp
        for (std::size_t i = 0; i < cyclicSchedule.size(); ++i) {
            const double y = cyclicSchedule[i] * yp;
            double p = 0.0;
            if (y <= peakEnd) {
                // This is zero at y = 0 and peaks at Ac pc at 0.45 yp. At 0.6 yp, (1/3)^2.5 is
                // about 0.064, which is where 0.936 Ac pc on the next line comes from.
                p = Ac * pc * (1.0 - std::pow(std::fabs((y - 0.45f * yp) / (0.45f * yp)), 2.5));
            } else if (y <= softeningEnd) {
                p = 0.936f * Ac * pc - (0.085f * pc / y50) * (y - peakEnd);
            } else {
                // The 0.085 drop over the 1.2 yp from 0.6 yp to 1.8 yp is 0.102 yp pc / y50, so
                // the tail continues the softening line.
                p = 0.936f * Ac * pc - (0.102f * pc / y50) * yp;
            }
            half.curve.y[i] = y;
            half.curve.p[i] = std::min(p, half.kH * y);
        }
    }
    return half;
}


// prepareCurve fills the members from the profile for the current curve, and half reads them for
// both sides. previousPc_ carries the excavation pc from one curve to the next.
class StiffClayWithFreeWaterModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return stiffClayHandOff; }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        PySoilProfile& profile = gen.profile;
        PySoilLayer& layer = profile.layer(place.layer);
        c_ = strengthAt(profile, place.z);
        ca_ = averageStrengthInLayer(profile, place.z, place.layer, gen.strengthWarnings());
        gamma_ = averageUnitWeight(profile, place.z);
        e50_ = e50At(profile, place.z);
        // Only the first curve of a layer resets the cumulative resistance and, below layer 1,
        // sets the equivalent depth from the resistance of the layers above. The step count is 40
        // unless curves are made at every station.
        if (place.first()) {
            layer.cumulativeResistance = 0.0;
            if (place.layer > 1) {
                layer.equivalentDepth = stiffClayWithFreeWaterEquivalentDepth(
                    resistanceAbove(profile, place.layer), gen.b, c_, ca_, gamma_, gen.isStatic,
                    gen.everyStation() ? fineEquivalentDepthSteps : 40);
            }
        }
        // The check runs after the values are read, so a zero or negative E50 at any curve ends
        // the generation.
        if (!(e50_ > 0.0)) stopUncomputableCurve(place.layer, place.X, "E50 OF A CLAY MUST BE GREATER THAN 0.");
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        const StiffClayHalf half = stiffClayHalf(gen, place.layer, side, place.z, c_, ca_, gamma_, e50_);
        // Only the excavation side adds to the layer's cumulative resistance, as a trapezoid
        // between this curve and the one before. Example: a previous pc of 10, pc 14, R 0.5 and dz
        // 2 add 12.
        if (side == WallSide::excavation) {
            if (!place.first()) {
                // Only the resistance left after softening counts for the layers below.
                const double R = stiffClayResidualShare(half.As, half.Ac, gen.isStatic);
                gen.profile.layer(place.layer).cumulativeResistance +=
                    0.5 * (previousPc_ + half.pc) * R * (place.z - place.previousZ);
            }
            // Set after the sum so that the next curve sees this one's pc; on the first curve it
            // only seeds the sum.
            previousPc_ = half.pc;
            // With curves at every station the layer's resistance is integrated finely instead.
            if (place.last() && gen.everyStation()) {
                PySoilLayer& layer = gen.profile.layer(place.layer);
                // This replaces the trapezoid sum outright. The lambda recomputes pc at any depth
                // with the e50 of the last curve.
                layer.cumulativeResistance = finelyIntegratedLayerResistance(layer, [&](double z) {
                    const double ca = averageStrengthInLayer(gen.profile, z, place.layer, gen.strengthWarnings());
                    const double c = strengthAt(gen.profile, z);
                    const StiffClayHalf at =
                        stiffClayHalf(gen, place.layer, side, z, c, ca, averageUnitWeight(gen.profile, z), e50_);
                    return at.pc * stiffClayResidualShare(at.As, at.Ac, gen.isStatic);
                });
            }
        }
        const StiffClayWithFreeWaterBlock block{
            .d = sideDepth(gen, side, place.z), .c = c_, .ca = ca_, .gamma = gamma_, .e50 = e50_};
        return {half.curve, {half.pc}, half.kH, 1.0e-14f, block};
    }

private:
    double c_ = 0.0;           // undrained shear strength at the curve
    double ca_ = 0.0;          // its average over the layer down to the curve
    double gamma_ = 0.0;       // average unit weight above the curve
    double e50_ = 0.0;
    double previousPc_ = 0.0;  // pc of the layer's curve before
};

}  // namespace

std::unique_ptr<SoilModel> stiffClayWithFreeWaterModel() { return std::make_unique<StiffClayWithFreeWaterModel>(); }

}  // namespace kestro::pycurves
