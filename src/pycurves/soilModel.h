// The soil-model driver: the walk over the curves of a p-y layer, both sides, the checks, the
// block values and the multipliers, with each soil model supplying only its points.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "pycurves/pyGeneration.h"

namespace kestro::pycurves {

// Where one curve stands in the walk over a layer.
struct CurvePlace {
    int layer = 0;           // k, the p-y layer
    int index = 0;           // 0 for the layer's first curve
    int count = 0;           // curves of the layer in this walk
    double z = 0.0;          // depth of the curve below the excavation level, in or m
    double X = 0.0;          // depth below the top of the wall: the free height plus z
    double previousZ = 0.0;  // z of the curve before it in the layer (its own z for the first)

    bool first() const { return index == 0; }
    bool last() const { return index == count - 1; }
};

// What a soil model supplies; the driver does the rest. The members keep what the model works out
// for the current curve between the calls.
class SoilModel {
public:
    virtual ~SoilModel() = default;

    // The field in which the model's points are handed off: their rounding in the curve set.
    virtual report::HandOffField handOffField() const = 0;
    // Before the layer's first curve.
    virtual void startLayer(PyGeneration& gen, int k);
    // The soil values of one curve, read from the profile and checked, before the curve opens; ends
    // the generation on data from which no curve can be made.
    virtual void prepareCurve(PyGeneration& gen, const CurvePlace& place) = 0;
    // One side of the curve with the values its block prints, with the layer's resistance carried
    // for the layers below; ends the generation on data that give no curve.
    virtual ModelHalf half(PyGeneration& gen, const CurvePlace& place, WallSide side) = 0;
    // After the points of a side have been handed off.
    virtual void finishHalf(PyGeneration& gen, const CurvePlace& place, WallSide side);
};

// The curves of layer k at the depths z given (below the excavation level, increasing): for each,
// the model's values, the curve's opening, then for the excavation side and the backfill side the
// model's half, the check that its values are finite, and the points with the multipliers at X,
// handed off and kept with the half's block for the report.
void generateLayerCurves(PyGeneration& gen, int k, std::span<const double> depths, SoilModel& model);

// The models, one for each soil type.
std::unique_ptr<SoilModel> softClayModel();
std::unique_ptr<SoilModel> stiffClayWithFreeWaterModel();
std::unique_ptr<SoilModel> stiffClayWithoutFreeWaterModel();
std::unique_ptr<SoilModel> sandModel();
std::unique_ptr<SoilModel> siltModel();
std::unique_ptr<SoilModel> rockModel();
std::unique_ptr<SoilModel> weakRockModel();

}  // namespace kestro::pycurves
