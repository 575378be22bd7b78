// The driving pressure profile: grid, columns, water, floors, apparent pressure diagrams and the rows handed off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/runStop.h"
#include "pressure/earthPressureLayers.h"
#include "pressure/layerForces.h"
#include "pressure/pressureProfile.h"
#include "pressure/surcharge.h"
#include "pressure/workArrays.h"

namespace kestro::pressure {
namespace {

// Expected values use sand minus gw as the submerged unit weight, for example 0.07 - 0.036 =
// 0.034.
constexpr double gw = waterUnitWeightEnglish;
constexpr double sand = 0.07;           // unit weight, lb/in^3
// Kp of this angle is 3, the factor in the passive expectations.
constexpr double KaThirty = 1.0 / 3.0;  // Rankine Ka of phi = 30
// Angles are divided by 57.2958, and pressures are summed row by row: hand values agree to this.
constexpr double handValue = 1.0E-4;

// optionalK goes into sixthValue, which the apparent pressure tests use as the user coefficient.
SoilLayerInput soilLayer(int soilType, double bottom, double unitWeight, double cohesion, double phi,
                         double optionalK = 0.0) {
    SoilLayerInput layer;
    layer.soilType = soilType;
    layer.bottomDepth = bottom;
    layer.top.unitWeight = unitWeight;
    layer.top.strength = cohesion;
    layer.top.phi = phi;
    layer.top.sixthValue = optionalK;
    return layer;
}

// Water tables left at 1.0E6 keep every layer dry.
EarthPressureSetting setting(double freeHeight, double waterTableBackfill = 1.0E6,
                             double waterTableExcavation = 1.0E6) {
    EarthPressureSetting s;
    s.freeHeight = freeHeight;
    s.waterTableBackfill = waterTableBackfill;
    s.waterTableExcavation = waterTableExcavation;
    s.modFactor = 1.0;
    return s;
}

// Option 2 and a sand first layer are the defaults; callers change units, options and supports
// afterwards.
ProfileSettings english(double wallLength, int option = 2) {
    ProfileSettings settings;
    settings.earthPressureOption = option;
    settings.units = UnitSystem::english;
    settings.wallLength = wallLength;
    settings.firstSoilType = SoilType::sand;
    return settings;
}

// The layers after the steps that come before the profile, and the profile built from them.
struct Profile {
    EarthPressureLayers layers;
    ActivePressureProfile profile;
    bool waterAboveExcavation = false;  // what the layer forces reported

    // The row at depth d.
    const ActivePressureRow& at(double d) const {
        for (const ActivePressureRow& row : profile.rows) {
            if (std::abs(row.depth - d) < 1.0E-9) return row;
        }
        ADD_FAILURE() << "no row at depth " << d;
        return profile.rows.front();
    }
};

// Runs the steps in the driver's order: layers, submerged flags, overburden, coefficients, layer
// forces with no surcharge, work arrays, profile. The profile must follow the layer forces because
// it takes their waterAboveExcavation. The water unit weight follows the settings' units, whatever
// s held.
Profile build(const std::vector<SoilLayerInput>& soil, EarthPressureSetting s, const ProfileSettings& settings,
              const std::vector<SurchargeLoad>& surcharges = {}) {
    s.waterUnitWeight = settings.units == UnitSystem::si ? waterUnitWeightSi : waterUnitWeightEnglish;
    Profile result;
    result.layers = buildEarthPressureLayers(soil, static_cast<int>(soil.size()), s);
    setSubmergedFlags(result.layers);
    computeOverburdenStress(result.layers);
    computeCoefficients(result.layers, settings.earthPressureOption);
    result.waterAboveExcavation = computeLayerForces(result.layers, CurrentSurcharge{}).waterAboveExcavation;
    EXPECT_TRUE(obtainWorkArrays(result.profile, profileRowCapacity(result.layers, settings.units)));
    buildPressureProfile(result.layers, surcharges, settings, result.waterAboveExcavation, result.profile);
    return result;
}

// Every layer gets its own even spacing: 10.4 in splits into 10 steps of 1.04 and 9.6 in into 10
// steps of 0.96. Row 1 is the surface at depth 0, so there are 21 rows. Rows are numbered from 1.
TEST(PressureProfileGrid, AboutOnePointPerInchOrPerFiveCentimetres) {
    // English, a layer 10.4 in thick: 10 points 1.04 in apart.
    const Profile inches = build({soilLayer(4, 10.4, sand, 0, 30), soilLayer(4, 20, sand, 0, 30)}, setting(10.4),
                                 english(20));
    ASSERT_EQ(inches.profile.rowCount(), 1 + 10 + 10);
    EXPECT_EQ(inches.profile.row(1).depth, 0.0);
    EXPECT_NEAR(inches.profile.row(2).depth, 1.04, 1.0E-12);
    EXPECT_NEAR(inches.profile.row(11).depth, 10.4, 1.0E-12);
    // SI, a layer 0.52 m thick: 10 points 0.052 m apart.
    ProfileSettings si = english(1.0);
    si.units = UnitSystem::si;
    const Profile metres = build({soilLayer(4, 0.52, 18, 0, 30), soilLayer(4, 1.0, 18, 0, 30)}, setting(0.52), si);
    ASSERT_EQ(metres.profile.rowCount(), 1 + 10 + 10);
    EXPECT_NEAR(metres.profile.row(2).depth, 0.052, 1.0E-12);
    EXPECT_NEAR(metres.profile.row(11).depth, 0.52, 1.0E-12);
    // The SI capacity for soil to 1 m is asserted to be 2000 rows.
    EXPECT_EQ(profileRowCapacity(metres.layers, UnitSystem::si), 2000.0);
}

// One row per inch from 0 to 240 gives 241 rows. At 60 the active value is 60 x 0.07 / 3 = 1.4.
// Below 120 it stays at 2.8. Passive at 240 is 3 x 0.07 x 120 = 25.2 at the excavation level plus
// 3 x 0.07 x 120 below, 50.4, which is 720 x sand.
TEST(PressureProfile, DryCohesionlessSoilFollowsTheOverburdenDownToTheExcavationThenStaysConstant) {
    const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, setting(120), english(240));
    ASSERT_EQ(p.profile.rowCount(), 241);
    const struct {
        double d;
        double active;   // f Ka sigma'v, constant below the excavation level at 120
        double passive;  // f Kp sigma'v above; below, Kp at the excavation level plus Kp g u
    } cases[] = {{1, sand / 3, 3 * sand}, {60, 60 * sand / 3, 180 * sand}, {120, 120 * sand / 3, 360 * sand},
                 {121, 120 * sand / 3, 363 * sand}, {240, 120 * sand / 3, 720 * sand}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        const ActivePressureRow& row = p.at(c.d);
        EXPECT_NEAR(row.netActive, c.active * KaThirty * 3, handValue);
        EXPECT_NEAR(row.earth, c.active, handValue);
        EXPECT_NEAR(row.total, c.active, handValue);
        EXPECT_NEAR(row.passive, c.passive, handValue);
        EXPECT_EQ(row.water, 0.0);
        EXPECT_EQ(row.listSurcharge, 0.0);
    }
}

// At the surface a pressure of 1 gives Ka x 1 = 1/3 active and Kp x 1 = 3 passive. Option 5 leaves
// qPart and total at 0 there.
TEST(PressureProfile, SurfaceRowAndQPartCarryTheUniformPressure) {
    EarthPressureSetting s = setting(120);
    s.uniformPressure = 1.0;
    for (int option : {2, 5}) {
        SCOPED_TRACE(option);
        const Profile p = build({soilLayer(4, 240, sand, 0, 30, 1.0 / 3.0)}, s, english(240, option));
        const ActivePressureRow& surface = p.profile.row(1);
        EXPECT_NEAR(surface.netActive, 1.0 / 3.0, handValue);
        EXPECT_NEAR(surface.surcharge, 1.0 / 3.0, handValue);
        EXPECT_NEAR(surface.passive, 3.0, handValue);
        EXPECT_NEAR(surface.qPart, option == 5 ? 0.0 : 1.0 / 3.0, handValue);
        EXPECT_NEAR(surface.total, option == 5 ? 0.0 : 1.0 / 3.0, handValue);
        EXPECT_EQ(surface.atRest, 0.0);
    }
    // Below the surface qPart is the layer's share, kept apart from the earth column.
    const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, s, english(240));
    const ActivePressureRow& row = p.at(60);
    EXPECT_NEAR(row.qPart, 1.0 / 3.0, handValue);
    EXPECT_NEAR(row.earth, 60 * sand / 3, handValue);
    EXPECT_NEAR(row.activeWithoutSurcharge, 60 * sand / 3, handValue);
    // At 60 the total is (1 + 60 x 0.07) / 3 = 5.2 / 3.
    EXPECT_NEAR(row.total, (1.0 + 60 * sand) / 3, handValue);
}

// With phi = 0, Ka is 1, so the active value is 0.07 d - 2 x 5. It crosses zero at 142.9 in. A
// negative row is floored to its row number times 1.0E-12 in single precision: depth 10 is row 11.
// At 180 the value is 12.6 - 10 = 2.6.
TEST(PressureProfile, NegativeActivePressureOfClayIsFlooredToTheRowsTinyValue) {
    // c = 5, phi = 0: active pressure 0.07 d - 10, negative down to 143 in.
    const Profile p = build({soilLayer(1, 240, sand, 5, 0)}, setting(200), english(240));
    const ActivePressureRow& row = p.profile.row(11);  // d = 10
    EXPECT_EQ(row.netActive, 11 * static_cast<double>(1.0E-12f));
    EXPECT_EQ(row.earth, 11 * static_cast<double>(1.0E-12f));
    EXPECT_EQ(row.activeWithoutSurcharge, 11 * static_cast<double>(1.0E-12f));
    EXPECT_NEAR(p.at(180).netActive, 180 * sand - 10, 1.0E-3);
}

TEST(PressureProfile, NegativeEarthPressureOfSubmergedClayIsTakenFromItsWater) {
    // Water at the surface, clay c = 5, phi = 0: earth -10 + 0.034 d, water 0.036 d.
    const Profile p = build({soilLayer(1, 360, sand, 5, 0)}, setting(300, 0), english(360));
    // Depth 100 is row 101, so the floor there is 101 tiny units.
    const double tiny100 = 101 * static_cast<double>(1.0E-12f);
    EXPECT_EQ(p.at(100).earth, tiny100);  // water 3.6 - 6.6 < 0: both floored
    EXPECT_EQ(p.at(100).water, tiny100);
    EXPECT_EQ(p.at(200).earth, 201 * static_cast<double>(1.0E-12f));
    // At 200 the earth value is -10 + 0.034 x 200 = -3.2, floored. That deficit comes off the
    // water, leaving 7.2 - 3.2 = 4.0.
    EXPECT_NEAR(p.at(200).water, 0.036 * 200 - (10 - (sand - gw) * 200), 1.0E-3);  // 7.2 - 3.2
}

// At 60 the net value is (0.034 / 3 + 0.036) x 60, about 2.84. Below 120 the effective stress
// stays at 0.034 x 120. The water rises equally on both sides, so the net water stays 120 x gw.
TEST(PressureProfile, WaterTableAtTheSurfaceCarriesTheWaterOfSandInTheActiveColumns) {
    // Water in front of the wall at the excavation level: the net water below it is that of 120 in.
    const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, setting(120, 0, 120), english(240));
    ASSERT_TRUE(p.waterAboveExcavation);
    const double above = (KaThirty * (sand - gw) + gw) * 60;
    EXPECT_NEAR(p.at(60).netActive, above, handValue);
    EXPECT_NEAR(p.at(60).water, gw * 60, handValue);
    EXPECT_NEAR(p.at(60).earth, KaThirty * (sand - gw) * 60, handValue);
    EXPECT_NEAR(p.at(60).total, above, handValue);
    const double sx = (sand - gw) * 120;
    EXPECT_NEAR(p.at(200).netActive, KaThirty * sx + 120 * gw, handValue);
    EXPECT_NEAR(p.at(200).water, 120 * gw, handValue);
}

// The water table at 120 is the boundary: the upper layer stays dry and the lower one is
// submerged. waterFlag keeps its input value of 0.
TEST(PressureProfile, WaterTableAtTheExcavationLevelBoundaryLeavesTheActiveSideDry) {
    const Profile p = build({soilLayer(4, 120, sand, 0, 30), soilLayer(4, 240, sand, 0, 30)},
                            setting(120, 120, 120), english(240));
    EXPECT_FALSE(p.layers.layer(1).submerged);
    EXPECT_TRUE(p.layers.layer(2).submerged);
    EXPECT_EQ(p.layers.setting.waterFlag, 0);
    EXPECT_NEAR(p.at(60).netActive, 60 * sand / 3, handValue);
    EXPECT_NEAR(p.at(200).netActive, 120 * sand / 3, handValue);
    // The water in front is taken off the water column below the excavation level.
    EXPECT_NEAR(p.at(200).water, -80 * gw, handValue);
}

// At 100 the front water is 100 - 60 = 40 in deep, so 40 x gw comes off. At 200 the front takes 60
// x gw from the 120 x gw behind.
TEST(PressureProfile, WaterInFrontAboveTheExcavationLevelReducesTheActivePressure) {
    const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, setting(120, 0, 60), english(240));
    const double withWater = KaThirty * (sand - gw) + gw;
    EXPECT_NEAR(p.at(100).netActive, withWater * 100 - 40 * gw, handValue);
    EXPECT_NEAR(p.at(100).water, 60 * gw, handValue);
    // At the excavation level the front term keeps the value of the row above.
    EXPECT_NEAR(p.at(120).netActive, withWater * 120 - 59 * gw, handValue);
    EXPECT_NEAR(p.at(200).netActive, KaThirty * (sand - gw) * 120 + 120 * gw - 60 * gw, handValue);
}

// The strip load has a factor of 1.5. P is computed for the same free height, wall length and
// depth as the profile. At 200 the earth value is 120 x 0.07 / 3 = 2.8. Passive is 3 x 0.07 x 200
// = 42, which is 600 x sand. Option 3 drops P from netActive only.
TEST(PressureProfile, ListSurchargeJoinsEveryColumnButTheNetActiveOfOptionThree) {
    const std::vector<SurchargeLoad> strip = {
        {.kind = 3, .load = 2.0, .horizontalDistance = 48, .stripWidth = 24, .verticalDistance = 0, .factor = 1.5}};
    for (int option : {2, 3}) {
        SCOPED_TRACE(option);
        ProfileSettings settings = english(240, option);
        settings.supportCount = 1;
        const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, setting(120), settings, strip);
        const ActivePressureRow& row = p.at(200);
        const double P = listSurchargePressure(strip, 120, 240, 200);
        EXPECT_GT(P, 0.0);
        EXPECT_DOUBLE_EQ(row.listSurcharge, P);
        EXPECT_NEAR(row.surcharge, P, handValue);
        EXPECT_NEAR(row.total, 2.8 + P, handValue);
        EXPECT_NEAR(row.passive, 600 * sand + P, handValue);
        EXPECT_NEAR(row.netActive, option == 3 ? 2.8 : 2.8 + P, handValue);
    }
}

// H is 120. P1 is 0.5 x 0.07 / 3 x 14400 = 168, and the peak is 3.9 x 168 / 240 = 2.73. The
// pressure rises over 24 in, so depth 12 has half the peak, and stays flat for 40 in to 64. It
// falls over 56 in to the excavation level, so depth 100 keeps 20/56 of the peak. At 121 the
// Rankine 2.8 returns.
TEST(ApparentPressure, OptionThreeWithOneSupportRisesStaysAndFallsToTheExcavation) {
    // One tie-back at 0.3 H: up over 0.2 H, peak 3.9 P1/(2H) over H/3, down over 0.4667 H.
    ProfileSettings settings = english(240, 3);
    settings.supportCount = 1;
    settings.topSupportDepth = settings.bottomSupportDepth = 36;
    const Profile p = build({soilLayer(4, 240, sand, 0, 30)}, setting(120), settings);
    const double P1 = 0.5 * (sand / 3) * 120 * 120;  // the trapezoids of a straight line
    const double peak = 3.9 * P1 / 240;
    const struct {
        double d;
        double expected;
    } cases[] = {{12, peak / 2}, {24, peak}, {50, peak}, {64, peak}, {100, peak * 20 / 56}, {120, 0.0},
                 {121, 2.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_NEAR(p.at(c.d).netActive, c.expected, handValue);
        if (c.d <= 120) {
            EXPECT_NEAR(p.at(c.d).apparentEarth, c.expected, handValue);
            EXPECT_NEAR(p.at(c.d).total, c.expected, handValue);
        }
    }
}

// With no supports the apparent peak is 0, so the active side above 120 is exactly 0. Below the
// excavation the active side stays positive.
TEST(ApparentPressure, WithoutSupportsTheActiveSideAboveTheExcavationIsZero) {
    for (int option : {3, 5}) {
        SCOPED_TRACE(option);
        const Profile p = build({soilLayer(4, 240, sand, 0, 30, 0.3)}, setting(120), english(240, option));
        EXPECT_EQ(p.at(60).netActive, 0.0);
        EXPECT_EQ(p.at(120).netActive, 0.0);
        EXPECT_GT(p.at(121).netActive, 0.0);
    }
}

// For soft clay the ramp covers H / 4 = 30 in, so depth 15 is at half. P1 is 0.5 x 0.3 x 0.07 x
// 14400 = 151.2, and the peak is about 2.457. The earth, apparent earth and total columns follow
// the same ramp up to p2 = 2.52 instead.
TEST(ApparentPressure, OptionFiveWithSoftClayRisesOverTheTopQuarterAndKeepsItsPeak) {
    ProfileSettings settings = english(240, 5);
    settings.supportCount = 1;
    settings.topSupportDepth = settings.bottomSupportDepth = 36;
    settings.firstSoilType = SoilType::softClay;
    // The user coefficient 0.3 acts without the cohesion term.
    const Profile p = build({soilLayer(1, 240, sand, 2, 0, 0.3)}, setting(120), settings);
    const double P1 = 0.5 * 0.3 * sand * 120 * 120;
    const double peak = 3.9 * P1 / 240;
    const double p2 = 0.3 * sand * 120;  // Ka times the stress at the excavation level
    const struct {
        double d;
        double active;
        double earth;
    } cases[] = {{15, peak / 2, p2 / 2}, {30, peak, p2}, {90, peak, p2}, {120, peak, p2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        const ActivePressureRow& row = p.at(c.d);
        EXPECT_NEAR(row.netActive, c.active, handValue);
        EXPECT_NEAR(row.apparentEarth, c.earth, handValue);
        EXPECT_NEAR(row.earth, c.earth, handValue);
        EXPECT_NEAR(row.total, c.earth, handValue);
        EXPECT_EQ(row.water, 0.0);
        EXPECT_EQ(row.qPart, 0.0);
    }
}

// Supports at 30 and 90 over H = 120 give a = b = 20 and m = 80, so a + b + m is 120. The peak
// divides 1.3 F by 120 - (30 + 30) / 3 = 100.
TEST(ApparentPressure, DiagramZonesForTwoSupports) {
    ProfileSettings settings = english(240, 3);
    settings.supportCount = 2;
    settings.topSupportDepth = 30;
    settings.bottomSupportDepth = 90;
    const ApparentDiagram diagram = apparentDiagram(120, settings);
    EXPECT_DOUBLE_EQ(diagram.a, 20.0);
    EXPECT_DOUBLE_EQ(diagram.b, 20.0);
    EXPECT_DOUBLE_EQ(diagram.m, 80.0);
    // 1.3 F / (H - ((H - tn) + t1)/3) = 1.3 F / 100
    EXPECT_NEAR(apparentPeak(100.0, 120, settings), 1.3, 1.0E-6);
    // With no supports the peak is 0, whatever F is.
    settings.supportCount = 0;
    EXPECT_EQ(apparentPeak(100.0, 120, settings), 0.0);
}

// A profile has one row per grid step down to the soil bottom, for example 361 rows for soil to
// 360 in. The announced count stops at the tip, or takes every row when the soil ends above it. In
// the SI case the grid step is 0.05 m, giving 241 rows to 12 m and 121 rows to a tip at 6 m.
TEST(ScratchRowCount, CountsRowsDownToTheTipOrTheRowsThereAre) {
    const struct {
        const char* name;
        std::vector<double> bottoms;
        double wallLength;
        UnitSystem units;
        int rows;
        int announced;
    } cases[] = {
        {"soil reaching below the tip", {120, 360}, 240, UnitSystem::english, 361, 241},
        {"soil ending at the tip", {120, 240}, 240, UnitSystem::english, 241, 241},
        {"soil ending above the tip", {120, 200}, 240, UnitSystem::english, 201, 201},
        {"SI, last layer starting below the tip", {3, 10, 12}, 6, UnitSystem::si, 241, 121},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoilLayerInput> soil;
        for (double bottom : c.bottoms) soil.push_back(soilLayer(4, bottom, sand, 0, 30));
        ProfileSettings settings = english(c.wallLength);
        settings.units = c.units;
        // The first layer's bottom doubles as the free height, so the excavation level falls on a
        // layer boundary.
        const Profile p = build(soil, setting(c.bottoms.front()), settings);
        EXPECT_EQ(p.profile.rowCount(), c.rows);
        EXPECT_EQ(scratchRowCount(p.layers, settings, p.profile.rowCount()), c.announced);
    }
}

// handOffRows takes the first n rows, rounded to five significant digits: -0.256789 becomes
// -0.25679 and 123456.7 becomes 123460. A value of 1.0E+100 in row 3 throws a NumericStop naming
// that row, counted from 1.
TEST(HandOffRows, TakesTheAnnouncedRowsWithFiveDigitsAndStopsOnAValueNoRecordCarries) {
    ActivePressureProfile profile;
    ActivePressureRow row;
    row.depth = 1.5;
    row.netActive = -0.256789;
    row.total = 123456.7;
    profile.rows = {ActivePressureRow{}, row, row};
    const std::vector<ActivePressureRow> rows = handOffRows(profile, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].depth, 1.5);
    EXPECT_EQ(rows[1].netActive, -0.25679);
    EXPECT_EQ(rows[1].total, 123460.0);
    profile.rows[2].water = 1.0E+100;
    try {
        handOffRows(profile, 3);
        ADD_FAILURE() << "no stop";
    } catch (const NumericStop& stop) {
        EXPECT_EQ(stop.origin, "pressure profile row 3");
        EXPECT_EQ(stop.reportLine, "     ERROR STOP -- PRESSURE PROFILE VALUE OUT OF RANGE IN ROW 3");
    }
}

// A request for 2000 rows is granted with exactly that capacity. One row over workArrayRowLimit is
// refused and leaves nothing held, and a NaN request is refused too.
TEST(WorkArrays, GrantedUpToTheLimitAndReleased) {
    ActivePressureProfile profile;
    EXPECT_TRUE(obtainWorkArrays(profile, 2000));
    EXPECT_EQ(profile.capacity, 2000u);
    EXPECT_FALSE(obtainWorkArrays(profile, workArrayRowLimit + 1));
    EXPECT_FALSE(profile.held());
    EXPECT_FALSE(obtainWorkArrays(profile, std::nan("")));
}

}  // namespace
}  // namespace kestro::pressure
