// Weak rock p-y curves: a linear start, a fourth-root middle and a flat ultimate resistance that
// depend on the rock quality.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/rockStrengthStop.h"
#include "pycurves/soilModel.h"
#include "report/handOffRounding.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField weakRockHandOff = report::curvePointField;

// The deflections as multiples of yrm.
constexpr std::array<double, 17> deflectionSchedule = {0.0005f, 0.001f, 0.003f, 0.006f, 0.009f, 0.02f,
                                                       0.04f,   0.06f,  0.08f,  0.1f,   0.25f,  0.5f,
                                                       0.75f,   1.0,    4.0,    8.0,    12.0};

// The curve reaches pur at 16 yrm and stays there. The written curve ends at 12 yrm (0.93 pur); the
// wall analysis gets two more points, at 16 and 20 yrm, both with pur, so that its extension of
// the last segment stays at pur and no deflection draws more.
constexpr std::array<double, 2> plateauSchedule = {16.0, 20.0};

bool isRock(int soilType) { return soilType == 6 || soilType == 7; }

// The thickness of the rock layers directly above layer k: the depth of rock starts at their top.
double rockAbove(const PySoilProfile& profile, int k) {
    double thickness = 0.0;
    for (int j = k - 1; j >= 1 && isRock(profile.layer(j).soilType); --j) {
        thickness += profile.layer(j).ZBOT - profile.layer(j).ZTOP;
    }
    return thickness;
}

struct WeakRockHalf {
    double krm = 0.0;
    double RQD = 0.0;  // rock quality designation, percent
    double Kir = 0.0;  // initial modulus
    double yrm = 0.0;  // krm b
    double pur = 0.0;  // ultimate resistance, force per unit length of wall
    CurveHalf curve;
};

WeakRockHalf weakRockHalf(PyGeneration& gen, int k, WallSide side, double z, double qu) {
    const double b = gen.b;
    const PySoilLayer& layer = gen.profile.layer(k);
    const double d = sideDepth(gen, side, z);
    WeakRockHalf half;
    half.krm = e50At(gen.profile, d);
    half.RQD = sixthValueAt(gen.profile, d);
    const double alpha = 1.0 - half.RQD * 0.0066666668f;  // 1 - (2/3)(RQD/100)
    const double xr = d - layer.ZTOP + 1.0e-8f + rockAbove(gen.profile, k);
    const double Eir = layer.KPY;
    double pur = 0.0;
    if (xr <= 3.0 * b) {
        pur = alpha * qu * (b + 1.4f * xr);
        half.Kir = (100.0 + 400.0 * xr / (3.0 * b)) * Eir;
    } else {
        pur = 5.2f * alpha * qu * b;
        half.Kir = 500.0 * Eir;
    }
    const double yrm = half.krm * b;
    half.yrm = yrm;
    half.pur = pur;
    const double yA = std::pow((pur / 2.0) / (std::pow(yrm, 0.25) * half.Kir), 4.0f / 3.0f);
    for (std::size_t i = 0; i < deflectionSchedule.size(); ++i) {
        const double y = yrm * deflectionSchedule[i];
        half.curve.y[i] = y;
        half.curve.p[i] = y < yA ? half.Kir * y : std::min(pur, (pur / 2.0) * std::pow(y / yrm, 0.25));
    }
    return half;
}


// The plateau beyond the written points of a half, with the multipliers at X, into the curve set.
void addPlateau(PyGeneration& gen, double X, WallSide side, const WeakRockHalf& half) {
    const double pm = pMultiplierAt(gen, X);
    const double ym = yMultiplierAt(gen, X);
    HandedOffPyCurve& curve = gen.result.curves.curves.back();
    std::vector<PyPoint>& tail = side == WallSide::excavation ? curve.excavationTail : curve.backfillTail;
    const auto carried = [](double value) {
        return report::roundAsHandedOff(value, weakRockHandOff).value_or(std::nan(""));
    };
    for (double multiple : plateauSchedule) tail.push_back({carried(half.yrm * multiple * ym), carried(half.pur * pm)});
}

class WeakRockModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return weakRockHandOff; }

    void startLayer(PyGeneration& gen, int) override {
        if (gen.result.cycleCount == 0.0) gen.result.cycleCount = 1.0;
    }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        const PySoilProfile& profile = gen.profile;
        const PySoilLayer& layer = profile.layer(place.layer);
        // The mean compressive strength from the layer top down to the curve.
        const double S = strengthAt(profile, place.z);
        qu_ = place.z - layer.ZTOP < 1.0e-5f ? S : 0.5 * (profile.strength(2 * place.layer - 1).S + S);
        if (qu_ == 0.0) stopRockWithoutStrength(place.layer, place.X);
        gamma_ = averageUnitWeight(profile, place.z);
    }

    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        half_ = weakRockHalf(gen, place.layer, side, place.z, qu_);
        const WeakRockBlock block{.d = sideDepth(gen, side, place.z),
                                  .qu = qu_,
                                  .Eir = gen.profile.layer(place.layer).KPY,
                                  .gamma = gamma_,
                                  .krm = half_.krm,
                                  .RQD = half_.RQD};
        return {half_.curve, {half_.Kir}, half_.Kir, 2.0e-5f * gen.b, block};
    }

    void finishHalf(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        addPlateau(gen, place.X, side, half_);
    }

private:
    double qu_ = 0.0;     // mean compressive strength down to the curve
    double gamma_ = 0.0;  // average unit weight above it
    WeakRockHalf half_;   // of the current side
};

}  // namespace

std::unique_ptr<SoilModel> weakRockModel() { return std::make_unique<WeakRockModel>(); }

}  // namespace kestro::pycurves
