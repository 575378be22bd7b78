// The soil-model driver: the walk over the curves of a p-y layer, both sides, the checks, the
// block values and the multipliers, with each soil model supplying only its points.
#include "pycurves/soilModel.h"

#include <initializer_list>

namespace kestro::pycurves {

void SoilModel::startLayer(PyGeneration&, int) {}

void SoilModel::finishHalf(PyGeneration&, const CurvePlace&, WallSide) {}

void generateLayerCurves(PyGeneration& gen, int k, std::span<const double> depths, SoilModel& model) {
    model.startLayer(gen, k);
    const int count = static_cast<int>(depths.size());
    for (int index = 0; index < count; ++index) {
        const double z = depths[static_cast<std::size_t>(index)];
        const CurvePlace place{.layer = k,
                               .index = index,
                               .count = count,
                               .z = z,
                               .X = gen.profile.freeHeight + z,
                               .previousZ = index > 0 ? depths[static_cast<std::size_t>(index - 1)] : z};
        gen.result.generated.push_back({.layer = k, .soilType = gen.profile.layer(k).soilType, .X = place.X});
        model.prepareCurve(gen, place);
        startCurve(gen, place.X);
        for (WallSide side : {WallSide::excavation, WallSide::backfill}) {
            const ModelHalf half = model.half(gen, place, side);
            requireFiniteCurve(k, place.X, half.curve, half.parameters);
            addCurveHalf(gen, place.X, side, half, model.handOffField());
            model.finishHalf(gen, place, side);
        }
    }
}

}  // namespace kestro::pycurves
