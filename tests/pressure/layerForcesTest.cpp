// Active earth and water forces of each layer: rectangular and triangular parts, tension cracks, water.
#include <gtest/gtest.h>

#include <vector>

#include "pressure/earthPressureLayers.h"
#include "pressure/layerForces.h"

namespace kestro::pressure {
namespace {

SoilLayerInput soilLayer(int soilType, double bottom, double unitWeight, double cohesion, double phi) {
    SoilLayerInput layer;
    layer.soilType = soilType;
    layer.bottomDepth = bottom;
    layer.top.unitWeight = unitWeight;
    layer.top.strength = cohesion;
    layer.top.phi = phi;
    return layer;
}

// The layers with their stresses and coefficients, as the driver hands them to the layer forces.
EarthPressureLayers prepared(const std::vector<SoilLayerInput>& soil, const EarthPressureSetting& setting) {
    EarthPressureLayers layers = buildEarthPressureLayers(soil, static_cast<int>(soil.size()), setting);
    setSubmergedFlags(layers);
    computeOverburdenStress(layers);
    computeCoefficients(layers, 2);
    return layers;
}

EarthPressureSetting setting(double freeHeight, double waterTable, double gw) {
    EarthPressureSetting s;
    s.freeHeight = freeHeight;
    s.waterTableBackfill = waterTable;
    s.modFactor = 1.0;
    s.waterUnitWeight = gw;
    return s;
}

TEST(LayerForces, DrySandGivesRectangleAtMidLayerAndTriangleAtTwoThirds) {
    EarthPressureSetting s = setting(120, 1.0E6, waterUnitWeightEnglish);
    s.uniformPressure = 1.0;
    auto layers = prepared({soilLayer(4, 240, 0.07, 0, 30)}, s);
    const LayerForces forces = computeLayerForces(layers, CurrentSurcharge{});
    const EarthPressureLayer& sand = layers.layer(1);
    EXPECT_NEAR(sand.PA1, 120.0 * 1.0 / 3.0, 1.0E-3);          // t Ka sigmaV f
    EXPECT_NEAR(sand.PA2, 0.5 * 0.07 * 120.0 * 120.0 / 3.0, 1.0E-3);  // Ka g t^2 f / 2
    EXPECT_EQ(sand.PA3, 0.0);
    EXPECT_EQ(sand.PA4, 0.0);
    EXPECT_EQ(sand.Z1, 60.0);
    EXPECT_EQ(sand.Z2, 80.0);
    EXPECT_EQ(forces.activeRowCount, 1);
    // The water table lies below every layer top: the water table is shown without rows.
    EXPECT_TRUE(forces.waterTable);
    EXPECT_TRUE(forces.waterRows.empty());
    EXPECT_FALSE(forces.netActiveNegative);
}

TEST(LayerForces, ClayWithATensionCrackKeepsOnlyThePositiveZone) {
    // c = 10, phi = 0, t = 2, unit weight 18 at the surface: pBot = 36 - 20 = 16, crack height
    // 2 x 16 / (20 + 16) = 0.889, PA4 = 0.5 x 0.889 x 16 f at 2 - 0.296.
    EarthPressureSetting s = setting(2, 1.0E6, waterUnitWeightSi);
    s.modFactor = 1.5;
    auto layers = prepared({soilLayer(1, 2, 18, 10, 0), soilLayer(1, 10, 18, 10, 0)}, s);
    const LayerForces forces = computeLayerForces(layers, CurrentSurcharge{});
    const EarthPressureLayer& clay = layers.layer(1);
    EXPECT_NEAR(clay.crackHeight, 2.0 * 16.0 / 36.0, 1.0E-4);
    EXPECT_NEAR(clay.PA4, 0.5 * (32.0 / 36.0) * 16.0 * 1.5, 1.0E-4 * 10.667);
    EXPECT_NEAR(clay.Z3, 2.0 - 32.0 / 36.0 / 3.0, 1.0E-4);
    EXPECT_EQ(clay.PA1, 0.0);
    EXPECT_EQ(clay.PA2, 0.0);
    EXPECT_EQ(clay.PA3, 0.0);
    EXPECT_FALSE(forces.netActiveNegative);
}

TEST(LayerForces, ClayNegativeDownToItsBottomContributesNothingAndWarns) {
    auto layers = prepared({soilLayer(1, 2, 18, 30, 0), soilLayer(1, 10, 18, 30, 0)},
                           setting(2, 1.0E6, waterUnitWeightSi));
    const LayerForces forces = computeLayerForces(layers, CurrentSurcharge{});
    EXPECT_EQ(layers.layer(1).PA4, 0.0);
    EXPECT_EQ(layers.layer(1).crackHeight, 0.0);
    EXPECT_EQ(layers.layer(1).Z3, 2.0);
    EXPECT_TRUE(forces.netActiveNegative);
}

TEST(LayerForces, SurchargeForceJoinsTheRectangleWithoutTheModificationFactor) {
    EarthPressureSetting s = setting(120, 1.0E6, waterUnitWeightEnglish);
    s.modFactor = 2.0;
    auto layers = prepared({soilLayer(4, 240, 0.07, 0, 30)}, s);
    const CurrentSurcharge line{.x = 120.0, .QP = 0.0, .QL = 10.0, .QS = 0.0, .B = 0.0};
    computeLayerForces(layers, line);
    EXPECT_DOUBLE_EQ(layers.layer(1).PA1, surchargeLayerForce(line, 120.0, 0.0, 120.0));
}

TEST(LayerForces, WaterRowsForSubmergedSandOnlyAndWaterFoundReported) {
    // Sand above and below the water table at 5 ft, clay from 100 in to the excavation at 10 ft.
    auto layers = prepared({soilLayer(4, 100, 0.07, 0, 30), soilLayer(2, 240, 0.07, 5, 0)},
                           setting(120, 60, waterUnitWeightEnglish));
    ASSERT_EQ(layers.waterTableLayer, 2);
    ASSERT_EQ(layers.excavationLayer, 4);
    const LayerForces forces = computeLayerForces(layers, CurrentSurcharge{});
    EXPECT_TRUE(forces.waterAboveExcavation);
    EXPECT_EQ(layers.setting.waterFlag, 0);  // the input's flag stays as read
    EXPECT_EQ(layers.layer(2).PW1, 0.0);  // its top is at the water table
    EXPECT_NEAR(layers.layer(2).PW2, -0.5 * 0.036 * 40.0 * 40.0, 1.0E-5);  // gw in single precision
    EXPECT_EQ(layers.layer(3).PW2, 0.0);  // clay carries its water in its total stress
    EXPECT_TRUE(forces.waterTable);
    EXPECT_EQ(forces.waterRows, std::vector<int>{2});
}

TEST(LayerForces, ExcavationAtTheSurfaceHasNoLayerAndWarns) {
    auto layers = prepared({soilLayer(4, 240, 0.07, 0, 30)}, setting(0, 1.0E6, waterUnitWeightEnglish));
    const LayerForces forces = computeLayerForces(layers, CurrentSurcharge{});
    EXPECT_EQ(forces.activeRowCount, 0);
    EXPECT_FALSE(forces.waterAboveExcavation);
    EXPECT_TRUE(forces.netActiveNegative);
}

}  // namespace
}  // namespace kestro::pressure
