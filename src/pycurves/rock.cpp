// Rock p-y curves: a stiff bilinear curve capped at the shear strength of the rock.
#include <array>
#include <ostream>
#include <string>

#include "model/problemData.h"
#include "model/runStop.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pySoilProfile.h"
#include "pycurves/rockStrengthStop.h"
#include "pycurves/soilModel.h"
#include "report/unitLabels.h"

namespace kestro::pycurves {
namespace {

using report::writeLine;

constexpr PointLayouts rockPoints{"1X,20X,D20.3,D20.3", "I5,1X,1PE10.3,E10.3",
                                  report::scaledCurvePointField};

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

void writeRockBlock(PyGeneration& gen, WallSide side, double d, double su) {
    const report::UnitLabels& u = gen.units;
    // clang-format off
    if (side == WallSide::excavation) {
        writeLine(gen.report, "//,17X,'DEPTH-EXCAVATION SIDE',5X,'DIAM',8X,'C',7X");
    } else {
        writeLine(gen.report, "//,17X,'DEPTH-BACKFILL SIDE  ',5X,'DIAM',8X,'C',7X");
    }
    writeLine(gen.report, "30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X",
              u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.two);
    writeLine(gen.report, "24X,F10.2,5X,F10.3,1PE10.1", gen.printedDepth(d), gen.b, su);
    writeLine(gen.report, "38X,'Y',19X,'P'");
    writeLine(gen.report, "38X,A2,15X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

}  // namespace

void stopRockWithoutStrength(PyGeneration& gen, int k, double X) {
    for (std::ostream* out : {&gen.report, &gen.console}) {
        writeLine(*out, "/,7X,'--------------------WARNING----------------------'");
        writeLine(*out, "7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT'");
        writeLine(*out, "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.'");
        writeLine(*out, "7X,'(LAYER',I3,' AT X =',F10.2,A3,')'", k, gen.printedDepth(X), gen.units.depthLabel);
    }
    throw ProcessStop{"", "the cohesive strength of rock layer " + std::to_string(k) + " is 0"};
}

namespace {

class RockModel final : public SoilModel {
public:
    const PointLayouts& points() const override { return rockPoints; }

    void prepareCurve(PyGeneration& gen, const CurvePlace& place) override {
        su_ = strengthAt(gen.profile, place.z, gen.console) / 2.0;
        if (su_ == 0.0) stopRockWithoutStrength(gen, place.layer, place.X);
        curve_ = rockCurve(gen.b, su_);
        requireFiniteCurve(gen, place.layer, place.X, curve_, {});
    }

    // Both sides take the same curve.
    ModelHalf half(PyGeneration&, const CurvePlace&, WallSide) override { return {curve_, {}, 2000.0 * su_}; }

    // The block names its side in its own heading.
    bool withSideHeading() const override { return false; }

    void writeBlock(PyGeneration& gen, const CurvePlace& place, WallSide side) override {
        writeRockBlock(gen, side, sideDepth(gen, side, place.z), su_);
    }

private:
    double su_ = 0.0;  // half the compressive strength at the curve
    CurveHalf curve_;
};

}  // namespace

std::unique_ptr<SoilModel> rockModel() { return std::make_unique<RockModel>(); }

}  // namespace kestro::pycurves
