// The soil profile below the excavation surface that every p-y soil model reads.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace kestro {

// Depths z are measured down from the excavation surface: z = X - XT, with X measured down from
// the top of the wall and XT the free height. Lengths are inches (unit flag 1) or metres (2).

// One p-y layer: an input soil layer, or the part of one, below the excavation surface.
struct PySoilLayer {
    int soilType = 0;     // the input code: 1 soft clay, 2 stiff clay with free water, 3 stiff clay
                          // without free water, 4 sand, 5 silt, 6 rock, 7 weak rock; others soft clay
    double ZTOP = 0.0;    // depth of the layer top below the excavation surface
    double ZBOT = 0.0;    // depth of the layer bottom; the model bottom zmax when the layer is clipped
    double KPY = 0.0;     // modulus of subgrade reaction k (force/length^3); the rock mass modulus
                          // for weak rock
    int firstCurve = 0;   // curve numbers of the layer in the curve-depth list; 0 when it has none
    int lastCurve = 0;
    double cumulativeResistance = 0.0;  // F: ultimate resistance summed over the layer's curve
                                        // depths (force), for the equivalent depth of lower layers
    double equivalentDepth = 0.0;       // heq: depth at which this layer's own soil would have
                                        // gathered the resistance of the layers above it, length
};

// A point of the effective unit weight profile; the weight varies linearly between points.
struct UnitWeightPoint {
    double z = 0.0;       // depth below the excavation surface
    double weight = 0.0;  // effective unit weight, force/length^3
};

// A point of the strength profile: two per layer (top and bottom). The bottom of one layer and
// the top of the next stand at the same depth: such a pair is an interface.
struct StrengthPoint {
    double z = 0.0;          // depth below the excavation surface
    double S = 0.0;          // undrained shear strength or cohesion; compressive strength for rock,
                             // force/length^2
    double phi = 0.0;        // friction angle, radians
    double e50 = 0.0;        // strain at half the strength; krm for weak rock
    double KPY = 0.0;        // modulus of subgrade reaction of the layer (its top value)
    double sixthValue = 0.0; // RQD in percent for weak rock
};

// The profile built from the soil layers for one p-y generation. Layers, points and curve depths
// are numbered from 1 as the report prints them; the accessors take those numbers.
struct PySoilProfile {
    std::vector<PySoilLayer> layers;           // K layers, top down
    std::vector<UnitWeightPoint> unitWeights;  // NPW points, depth increasing
    std::vector<StrengthPoint> strengths;      // NP points, two per layer
    std::vector<double> curveDepths;           // 5 depths z per layer, increasing

    double freeHeight = 0.0;      // XT, X of the excavation surface
    double waterUnitWeight = 0.0; // HW: 0.036 lb/in^3 or 9.81 kN/m^3
    double depthOffset = 0.0;     // DX: the first and last curve depths of a layer lie this far
                                  // inside it, 0.1 in or 0.01 m

    int layerCount() const { return static_cast<int>(layers.size()); }
    int curveCount() const { return static_cast<int>(curveDepths.size()); }

    PySoilLayer& layer(int k) { return layers[index(k, layers.size())]; }
    const PySoilLayer& layer(int k) const { return layers[index(k, layers.size())]; }
    const StrengthPoint& strength(int j) const { return strengths[index(j, strengths.size())]; }
    const UnitWeightPoint& unitWeight(int j) const { return unitWeights[index(j, unitWeights.size())]; }
    double curveDepth(int m) const { return curveDepths[index(m, curveDepths.size())]; }

private:
    static std::size_t index(int number, std::size_t size) {
        assert(number >= 1 && static_cast<std::size_t>(number) <= size);
        (void)size;
        return static_cast<std::size_t>(number - 1);
    }
};

}  // namespace kestro
