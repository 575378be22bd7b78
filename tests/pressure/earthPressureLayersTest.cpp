// Earth pressure layers: cutting at the excavation level and the water table, overburden stress, coefficients.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pressure/earthPressureLayers.h"

namespace kestro::pressure {
namespace {

// Soil layers of one type and unit weight with the given bottoms.
std::vector<SoilLayerInput> soilWithBottoms(const std::vector<double>& bottoms, int soilType = 4) {
    // Every layer gets the same unit weight (0.07) and friction angle (30). Only the bottoms and
    // the soil type vary.
    std::vector<SoilLayerInput> soil;
    for (double bottom : bottoms) {
        SoilLayerInput layer;
        layer.soilType = soilType;
        layer.bottomDepth = bottom;
        layer.top.unitWeight = 0.07;
        layer.top.phi = 30.0;
        soil.push_back(layer);
    }
    return soil;
}

EarthPressureSetting setting(double freeHeight, double waterTableBackfill) {
    EarthPressureSetting s;
    s.freeHeight = freeHeight;
    s.waterTableBackfill = waterTableBackfill;
    s.modFactor = 1.0;
    // The English unit weight of water is used, matching the inch-based depths in these tests.
    s.waterUnitWeight = waterUnitWeightEnglish;
    return s;
}

// Collects the top depth of each built layer, so a case can compare the whole cut profile at once.
std::vector<double> topsOf(const EarthPressureLayers& layers) {
    std::vector<double> tops;
    for (const EarthPressureLayer& layer : layers.layers) tops.push_back(layer.ZTOP);
    return tops;
}

TEST(EarthPressureLayers, CutAtTheExcavationLevelAndTheWaterTableOnlyInsideLayers) {
    // Each case gives the input bottoms, the excavation and water table depths, and the expected
    // layer tops. It also gives the 1-based layers that start at the excavation and at the water
    // table, where 0 means no layer starts there. For example, bottoms 60, 144, 240 with water at
    // 100 give tops 0, 60, 100, 144: layer 2 starts at 60 and layer 3 at 100.
    const struct {
        const char* name;
        std::vector<double> bottoms;
        double freeHeight;
        double waterTable;
        std::vector<double> tops;
        int excavationLayer;
        int waterTableLayer;
    } cases[] = {
        {"excavation at a boundary, water table inside a layer", {60, 144, 240}, 60, 100, {0, 60, 100, 144}, 2, 3},
        {"water table at a boundary does not cut", {60, 144, 240}, 100, 144, {0, 60, 100, 144}, 3, 4},
        {"excavation and water table at one depth cut once", {240}, 120, 120, {0, 120}, 2, 2},
        {"water table at the surface cuts nothing", {240}, 120, 0, {0, 120}, 2, 1},
        {"a cut within 1.0E-5 of a bottom falls on it", {60, 240}, 60 + 5.0E-6, 500, {0, 60}, 2, 0},
        {"water table below the soil", {100}, 50, 500, {0, 50}, 2, 0},
        {"a layer of no thickness ends the profile", {60, 60, 240}, 30, 500, {0, 30}, 2, 0},
        {"water above the ground cuts nothing", {100}, 50, -10, {0, 50}, 2, 0},
        {"soil ending at the excavation level", {60}, 60, 500, {0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layers =
            buildEarthPressureLayers(soilWithBottoms(c.bottoms), static_cast<int>(c.bottoms.size()),
                                     setting(c.freeHeight, c.waterTable));
        EXPECT_EQ(topsOf(layers), c.tops);
        EXPECT_EQ(layers.layerCount, static_cast<int>(c.tops.size()));
        EXPECT_EQ(layers.excavationLayer, c.excavationLayer);
        EXPECT_EQ(layers.waterTableLayer, c.waterTableLayer);
        EXPECT_FALSE(layers.tooManyLayers);
    }
}

// A cut at 15 in splits the second 10 in layer, giving 21 layers. Building stops there and flags
// the overflow, with the excavation in layer 3. The water table at 200 lies on the last bottom and
// makes no cut.
TEST(EarthPressureLayers, MoreThanTwentyLayersStopBuildingAtTwentyOne) {
    std::vector<double> bottoms;
    for (int i = 1; i <= 20; ++i) bottoms.push_back(10.0 * i);
    // 20 input layers cut once: 21 layers, one too many.
    auto layers = buildEarthPressureLayers(soilWithBottoms(bottoms), 20, setting(15, 200));
    EXPECT_TRUE(layers.tooManyLayers);
    EXPECT_EQ(layers.layerCount, 21);
    EXPECT_EQ(layers.excavationLayer, 3);
    // 19 input layers cut once: 20 layers, the most a profile may have.
    bottoms.pop_back();
    // With 19 layers the water table at 190 again lies on the bottom, so only the excavation cuts.
    // That gives 20 layers, and the profile's bottom is 190.
    layers = buildEarthPressureLayers(soilWithBottoms(bottoms), 19, setting(15, 190));
    EXPECT_FALSE(layers.tooManyLayers);
    EXPECT_EQ(layers.layerCount, 20);
    EXPECT_EQ(layers.bottom, 190.0);
}

TEST(EarthPressureLayers, CopyTheDrainedFlagAndTheUserCoefficientByType) {
    std::vector<SoilLayerInput> soil = soilWithBottoms({10, 20, 30, 40, 50});
    const int types[] = {1, 3, 4, 7, 9};
    for (std::size_t i = 0; i < soil.size(); ++i) {
        soil[i].soilType = types[i];
        // Each layer's sixth value is the source of its optional coefficient.
        soil[i].top.sixthValue = 0.4;
    }
    const auto layers = buildEarthPressureLayers(soil, 5, setting(10, 500));
    const bool drained[] = {false, false, true, true, false};  // code 9 counts as soft clay
    const double optionalK[] = {0.4, 0.4, 0.4, 0.0, 0.4};    // none for rock and weak rock
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(layers.layer(k).drained, drained[k - 1]);
        // Only types 4 and 7 are drained, and type 7 alone drops the user coefficient.
        EXPECT_EQ(layers.layer(k).optionalK, optionalK[k - 1]);
    }
}

TEST(OverburdenStress, SubtractsThePorePressureAndGivesSubmergedClayWithUserCoefficientItsTotalStress) {
    // Sand to 120 in, then clay with a user coefficient of 0.5; water table and excavation at 60 in.
    std::vector<SoilLayerInput> soil = soilWithBottoms({120, 240});
    soil[1].soilType = 2;
    soil[1].top.unitWeight = 0.075;
    soil[1].top.sixthValue = 0.5;
    EarthPressureSetting s = setting(60, 60);
    s.uniformPressure = 1.0;
    // The calls run in this order: build the layers, set the submerged flags, then compute the
    // overburden table.
    auto layers = buildEarthPressureLayers(soil, 2, s);
    setSubmergedFlags(layers);
    const std::vector<OverburdenRow> table = computeOverburdenStress(layers);
    // The table shows the effective stress at the top of each layer, the clay's too.
    ASSERT_EQ(table.size(), 3U);
    const double depths[] = {0.0, 60.0, 120.0};
    // The stress is 1 at the surface from the surcharge, then 1 + 0.07 × 60 = 5.2 at 60 in. From
    // 60 to 120 the submerged sand adds 7.24 - 5.2 = 2.04.
    const double stresses[] = {1.0, 5.2, 7.24};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(table[k].depth, depths[k]);
        EXPECT_NEAR(table[k].stress, stresses[k], 1.0E-6);  // the unit weight of water in single precision
    }
    EXPECT_FALSE(layers.layer(1).submerged);
    EXPECT_TRUE(layers.layer(2).submerged);
    EXPECT_DOUBLE_EQ(layers.layer(2).sigmaV, 5.2);
    // 9.4 = 5.2 + 0.07 × 60: the submerged clay with a user coefficient carries the total stress,
    // not the effective one.
    EXPECT_DOUBLE_EQ(layers.layer(3).sigmaV, 9.4);  // total stress again
}

TEST(Coefficients, RankineSlopingBackfillAndTheSlopeWarning) {
    const struct {
        const char* name;
        double phi;
        double beta;
        double ZTOP;  // the excavation level lies at 100
        double Ka;
        double Kp;
        double K0;
        bool warned;
    } cases[] = {
        {"Rankine", 30, 0, 0, 1.0 / 3.0, 3.0, 0.5, false},
        {"no friction", 0, 0, 0, 1.0, 1.0, 1.0, false},
        {"backfill sloping at 10 degrees", 30, 10, 0, 0.3495199748860045, 3.0, 0.5, false},
        {"backfill sloping down at 10 degrees", 30, -10, 0, 0.3495199748860045, 3.0, 0.5, false},
        {"slope steeper than phi above the excavation", 20, 25, 50, 0.49029015727935343, 2.0396, 0.65798, true},
        {"slope steeper than phi below the excavation", 20, 25, 100, 0.49029015727935343, 2.0396, 0.65798, false},
    };
    // The angle in radians is the angle in degrees over 57.2958.
    constexpr double roundedDegree = 1.0E-5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EarthPressureLayers layers;
        layers.setting = setting(100, 500);
        layers.setting.backfillSlope = c.beta;
        EarthPressureLayer layer;
        layer.phi = c.phi;
        layer.ZTOP = c.ZTOP;
        layers.layers = {layer};
        layers.layerCount = 1;
        // The second argument is the pressure option, 2 here. The next test shows that option 5
        // changes how the user coefficient applies.
        const CoefficientTable table = computeCoefficients(layers, 2);
        EXPECT_NEAR(layers.layer(1).Ka, c.Ka, c.Ka * roundedDegree);
        EXPECT_NEAR(layers.layer(1).sqrtKa * layers.layer(1).sqrtKa, c.Ka, c.Ka * roundedDegree);
        EXPECT_NEAR(layers.layer(1).Kp, c.Kp, c.Kp * roundedDegree);
        EXPECT_NEAR(layers.layer(1).K0, c.K0, c.K0 * roundedDegree);
        ASSERT_EQ(table.rows.size(), 1U);
        EXPECT_EQ(table.rows[0].slopeWarning, c.warned);
        EXPECT_FALSE(table.stop);
    }
}

TEST(Coefficients, UserCoefficientReplacesKaAfterTheRowAndOptionFiveTakesItEverywhere) {
    EarthPressureLayers layers;
    layers.setting = setting(100, 500);
    EarthPressureLayer withK;
    withK.phi = 30;
    withK.optionalK = 0.5;
    EarthPressureLayer withoutK = withK;
    withoutK.optionalK = 0.0;
    withoutK.ZTOP = 50;
    layers.layers = {withK, withoutK};
    layers.layerCount = 2;
    // The table row keeps the computed Rankine Ka of 1/3. Only afterwards does layer 1 take its
    // user coefficient of 0.5, with sqrtKa set to 0.
    const CoefficientTable table = computeCoefficients(layers, 2);
    // The table shows the computed Ka.
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_NEAR(table.rows[0].Ka, 1.0 / 3.0, 1.0E-5);
    EXPECT_EQ(table.rows[0].optionalK, 0.5);
    EXPECT_EQ(layers.layer(1).Ka, 0.5);
    EXPECT_EQ(layers.layer(1).sqrtKa, 0.0);
    EXPECT_NEAR(layers.layer(2).Ka, 1.0 / 3.0, 1.0E-5);

    // With option 5, layer 2, which has no user coefficient, gets Ka = 0 but keeps sqrtKa =
    // sqrt(1/3) = 0.57735.
    computeCoefficients(layers, 5);
    EXPECT_EQ(layers.layer(1).Ka, 0.5);
    EXPECT_EQ(layers.layer(2).Ka, 0.0);
    EXPECT_NEAR(layers.layer(2).sqrtKa, 0.57735, 1.0E-5);  // the cohesion term stays
}

TEST(Coefficients, NonFiniteSlopingBackfillKaStopsAfterTheRowsBeforeIt) {
    // A friction angle beyond 90 degrees under a slope of 80 degrees leaves the root without a real value.
    EarthPressureLayers layers;
    layers.setting = setting(100, 500);
    layers.setting.backfillSlope = 80;
    EarthPressureLayer sand;
    sand.phi = 85;
    EarthPressureLayer beyond = sand;
    beyond.phi = 120;
    beyond.ZTOP = 50;
    layers.layers = {sand, beyond, sand};
    layers.layerCount = 3;
    // Layer 1 (phi 85) is tabulated. Layer 2 (phi 120) yields a non-finite Ka, so the table stops
    // there with that layer's phi and slope, and layer 3 is never reached.
    const CoefficientTable table = computeCoefficients(layers, 2);
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0].layer, 1);
    ASSERT_TRUE(table.stop);
    EXPECT_EQ(table.stop->layer, 2);
    EXPECT_EQ(table.stop->phi, 120.0);
    EXPECT_EQ(table.stop->backfillSlope, 80.0);
}

}  // namespace
}  // namespace kestro::pressure
