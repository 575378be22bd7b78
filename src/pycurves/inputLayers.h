// The soil layers of the input as the p-y subsystem reads them.
#pragma once

#include <algorithm>
#include <cstddef>

#include "model/problemData.h"

namespace kestro::pycurves {

// The layers of the current problem: its soil count record decides, within what is stored.
inline int inputLayerCount(const ProblemData& data) {
    return std::clamp(data.soilProfile.layerCount, 0, static_cast<int>(data.soilLayers.size()));
}

// Input layer i, from 1.
inline const SoilLayerInput& inputLayer(const ProblemData& data, int i) {
    return data.soilLayers[static_cast<std::size_t>(i - 1)];
}

}  // namespace kestro::pycurves
