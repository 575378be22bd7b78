// Active earth and water pressure of each layer above the excavation level, as resultant forces.
#include "pressure/layerForces.h"

#include <algorithm>

namespace kestro::pressure {
namespace {

constexpr double smallestNetForce = 1.0E-5f;
constexpr double smallestHeight = 1.0E-6f;  // free heights below this carry no surcharge

}  // namespace

LayerForces computeLayerForces(EarthPressureLayers& layers, const CurrentSurcharge& current) {
    const EarthPressureSetting& setting = layers.setting;
    const double H = setting.freeHeight;
    const double gw = setting.waterUnitWeight;
    const int lastAbove = std::min(layers.excavationLayer, layers.layerCount + 1) - 1;
    for (EarthPressureLayer& layer : layers.layers) {
        layer.PA1 = layer.PA2 = layer.PA3 = layer.PA4 = layer.crackHeight = 0.0;
        layer.PW1 = layer.PW2 = 0.0;
        layer.Z1 = layer.Z2 = -1000.0;
        layer.Z3 = -1.0E-5f;
    }

    LayerForces forces;
    forces.activeRowCount = std::max(lastAbove, 0);
    for (int k = 1; k <= lastAbove; ++k) {
        EarthPressureLayer& layer = layers.layer(k);
        const double t = layer.thickness;
        const double Ka = layer.Ka;
        const double f = layer.modFactor;
        const double pTop = Ka * layer.sigmaV;
        double F = t * pTop * f;
        if (H >= smallestHeight) F += surchargeLayerForce(current, H, layer.ZTOP, t);
        const double gEff = layer.submerged && layer.drained ? layer.unitWeight - gw : layer.unitWeight;
        layer.Z1 = layer.ZTOP + t / 2.0;
        layer.Z2 = layer.ZTOP + 2.0 * t / 3.0;
        layer.PA2 = Ka * 0.5 * f * t * t * gEff;
        const double c2 = 2.0 * layer.cohesion * layer.sqrtKa;
        layer.PA3 = 0.0 - t * c2 * f;
        if (F + layer.PA3 < 0.0) {
            // Tension crack: only the zone of positive pressure above the layer bottom pushes on
            // the wall. The test leaves out the triangular part.
            const double pBot = Ka * layers.layer(k + 1).sigmaV - c2;
            // A pressure still negative at the bottom leaves no positive zone: height 0, and the
            // lever depth at the layer bottom.
            layer.crackHeight = pBot > 0.0 ? t * pBot / ((c2 - pTop) + pBot) : 0.0;
            layer.PA1 = layer.PA2 = layer.PA3 = 0.0;
            layer.PA4 = pBot > 0.0 ? f * 0.5 * layer.crackHeight * pBot : 0.0;
            layer.Z3 = layers.top(k + 1) - layer.crackHeight / 3.0;
        } else {
            layer.PA1 = F;
        }
    }

    if (layers.waterTableLayer < layers.excavationLayer) {
        forces.waterTable = true;
        for (int k = std::max(layers.waterTableLayer, 1); k <= lastAbove; ++k) {
            EarthPressureLayer& layer = layers.layer(k);
            forces.waterAboveExcavation = true;
            // The water of a clay layer is carried in its total stress; a layer whose top lies
            // above the water table has none.
            if (!layer.drained || !layer.submerged) continue;
            const double t = layer.thickness;
            const double f = layer.modFactor;
            layer.PW1 = -((layer.ZTOP - setting.waterTableBackfill) * gw * t * f);
            layer.PW2 = -(f * 0.5 * gw * t * t);
            forces.waterRows.push_back(k);
        }
    }

    double net = 0.0;
    for (int k = 1; k <= lastAbove; ++k) {
        const EarthPressureLayer& layer = layers.layer(k);
        net += layer.PA1 + layer.PA2 + layer.PA3 + layer.PA4 - layer.PW1 - layer.PW2;
    }
    forces.netActiveNegative = net < smallestNetForce;
    return forces;
}

}  // namespace kestro::pressure
