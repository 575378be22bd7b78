// Rock p-y curves: a stiff bilinear curve capped at the shear strength of the rock.
#include <array>
#include <string>

#include "model/runStop.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/rockStrengthStop.h"
#include "pycurves/soilModel.h"

namespace kestro::pycurves {
namespace {

constexpr report::HandOffField rockHandOff = report::scaledCurvePointField;

// The curve bends at y1 (point 5) and reaches the shear strength at y2 (point 13); the points
// beyond show the flat end.
constexpr std::array<double, 4> upToFirstCorner = {0.25, 0.5, 0.75, 1.0};  // of y1
constexpr std::array<double, 4> beyondSecondCorner = {1.5, 2.0, 5.0, 10.0};  // of y2

CurveHalf rockCurve(double b, double su) {
    const double Es1 = 2000.0 * su;
    const double y1 = 0.0004f * b;
    const double p1 = Es1 * y1;
    const double y2 = (b * su - p1) / (100.0 * su) + y1;  // where the second slope reaches b su

    CurveHalf curve;
    auto& y = curve.y;
    y[0] = 0.0;
    for (std::size_t i = 0; i < upToFirstCorner.size(); ++i) y[1 + i] = upToFirstCorner[i] * y1;
    for (int j = 1; j <= 7; ++j) y[static_cast<std::size_t>(4 + j)] = y1 + j * (y2 - y1) / 8.0;
    y[12] = y2;
    for (std::size_t i = 0; i < beyondSecondCorner.size(); ++i) y[13 + i] = beyondSecondCorner[i] * y2;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (y[i] <= y1) curve.p[i] = Es1 * y[i];
        else if (y[i] <= y2) curve.p[i] = p1 + 100.0 * su * (y[i] - y1);
        else curve.p[i] = b * su;
    }
    return curve;
}


}  // namespace

void stopRockWithoutStrength(int k, double X) {
    throw PyGenerationStop{.kind = PyGenerationStop::Kind::rockWithoutStrength,
                           .layer = k,
                           .depth = X,
                           .reason = {},
                           .end = ProcessStop{"", "the cohesive strength of rock layer " + std::to_string(k) + " is 0"}};
}

namespace {

class RockModel final : public SoilModel {
public:
    report::HandOffField handOffField() const override { return rockHandOff; }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        su_ = strengthAt(gen.profile, place.z) / 2.0;
        if (su_ == 0.0) stopRockWithoutStrength(place.layer, place.X);
        curve_ = rockCurve(gen.b, su_);
        requireFiniteCurve(place.layer, place.X, curve_, {});
    }

    // Both sides take the same curve.
    ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        return {curve_, {}, 2000.0 * su_, 1.0e-14f, RockBlock{.d = sideDepth(gen, side, place.z), .su = su_}};
    }

private:
    double su_ = 0.0;  // half the compressive strength at the curve
    CurveHalf curve_;
};

}  // namespace

std::unique_ptr<SoilModel> rockModel() { return std::make_unique<RockModel>(); }

}  // namespace kestro::pycurves
