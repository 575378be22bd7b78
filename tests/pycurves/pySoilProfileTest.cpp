// The p-y soil profile: layers below the excavation, water table, clipping, lookups, stops, echo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "model/runStop.h"
#include "output/pyCurveBlocks.h"
#include "pycurves/generatePyCurves.h"
#include "pyCurveFixture.h"
#include "pycurves/pySoilProfile.h"
#include "report/unitLabels.h"

namespace kestro::pycurves::testing {
namespace {

// Expected buoyant weights subtract this from the total unit weight below the backfill water
// table; the echo prints 0.07 - HW as 3.4000E-02.
constexpr double HW = 0.035999998450279236;  // unit weight of water, lb/in^3

// Builds a layer with one unit weight throughout but its own bottom strength and friction angle,
// so S and phi run linearly from top to bottom; the clay of threeLayers, for one, goes from S = 4
// to 8 lb/in^2.
SoilLayerInput layer(int soilType, double bottomDepth, double gamma, double S, double phi, double Sbottom,
                     double phiBottom) {
    SoilLayerInput input = uniformLayer(soilType, bottomDepth, {.unitWeight = gamma, .strength = S, .phi = phi});
    input.bottom.strength = Sbottom;
    input.bottom.phi = phiBottom;
    return input;
}

// Three layers, the excavation at X = 120 in and the backfill water table at X = 300 in, inside the
// third layer: the first layer lies above the excavation, the second straddles it.
ProblemData threeLayers() {
    // Sand from X = 0 to 60 in, soft clay from 60 to 240 in with S 4 to 8, sand from 240 to 360 in
    // with phi 32 to 36 degrees; below the excavation at X = 120 in, the clay spans z = 0 to 120
    // in and the lower sand z = 120 to 240 in.
    ProblemData data = englishProblem({layer(4, 60.0, 0.07, 0.0, 30.0, 0.0, 30.0),
                                       layer(1, 240.0, 0.06, 4.0, 0.0, 8.0, 0.0),
                                       layer(4, 360.0, 0.07, 0.0, 32.0, 0.0, 36.0)});
    // X = 300 in is z = 180 in, halfway down the lower sand, where the unit-weight profile steps.
    data.earthPressure.waterTableBackfill = 300.0;
    return data;
}

TEST(PySoilProfile, KeepsThePartsOfTheLayersBelowTheExcavation) {
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(threeLayers(), 0));
    // The sand above the excavation drops out entirely, leaving the clay and the lower sand, with
    // depths z measured from the excavation surface.
    ASSERT_EQ(profile.layerCount(), 2);
    EXPECT_EQ(profile.layer(1).soilType, 1);
    EXPECT_EQ(profile.layer(1).ZTOP, 0.0);
    EXPECT_EQ(profile.layer(1).ZBOT, 120.0);
    EXPECT_EQ(profile.layer(2).ZBOT, 240.0);
    // The straddling layer keeps its input top values at the excavation surface.
    EXPECT_EQ(profile.strength(1).S, 4.0);
    // Each layer gives two strength points, its top and bottom, so point 2 is the clay bottom and
    // point 4 the sand bottom.
    EXPECT_EQ(profile.strength(2).S, 8.0);
    // Friction angles are held in radians; the expected value uses a conversion constant that
    // matches the profile's to 1e-15.
    EXPECT_NEAR(profile.strength(4).phi, 36.0 * 3.1415998935699463 / 180.0, 1.0e-15);
    // Five curves per layer at its top, quarter points and bottom (z = 0, 30, 60, 90, 120 for the
    // clay), with each end pulled a single-precision 0.1 in inside the layer so no curve sits on
    // an interface.
    const std::vector<double> depths = {0.1f, 30.0, 60.0, 90.0, 120.0 - double{0.1f},
                                        120.0 + double{0.1f}, 150.0, 180.0, 210.0, 240.0 - double{0.1f}};
    ASSERT_EQ(profile.curveDepths.size(), depths.size());
    for (std::size_t m = 0; m < depths.size(); ++m) EXPECT_NEAR(profile.curveDepths[m], depths[m], 1.0e-12);
}

TEST(PySoilProfile, CurvesAtEveryStationBelongToTheLayerAboveAtAnInterface) {
    ProblemData data = threeLayers();
    // Switches from five curves per layer to one curve at each 12 in station.
    data.options.curves = CurveDensity::everyStation;
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    // Stations every 12 in from the excavation (z = 0) down; the top and the interface move 0.1 in
    // into their layer, the station on the interface stays with the layer above, and the stations
    // below the second layer (z > 240) get none.
    std::vector<double> depths = {0.1f};
    for (int z = 12; z <= 108; z += 12) depths.push_back(z);
    depths.push_back(120.0 - double{0.1f});
    // The lower sand starts at z = 132: it gets no curve of its own at its top, 120.1 in, since
    // the interface station went to the clay.
    for (int z = 132; z <= 228; z += 12) depths.push_back(z);
    depths.push_back(240.0 - double{0.1f});
    // 21 curves in all: 11 in the clay, counting its two moved ends, and 10 in the sand.
    ASSERT_EQ(profile.curveDepths.size(), depths.size());
    for (std::size_t m = 0; m < depths.size(); ++m) EXPECT_NEAR(profile.curveDepths[m], depths[m], 1.0e-12) << m;
}

TEST(PySoilProfile, WaterTableInsideTheLastLayerEndsItsTotalWeightAndTheBuoyantWeightGoesOn) {
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(threeLayers(), 0));
    // Two points per layer, top and bottom, with a repeated depth where the weight steps: at z =
    // 120 from clay 0.06 to sand 0.07, and at the water table z = 180 from total 0.07 to buoyant
    // 0.07 - HW, which runs on to the profile bottom.
    const std::vector<UnitWeightPoint> expected = {
        {0.0, 0.06}, {120.0, 0.06}, {120.0, 0.07}, {180.0, 0.07}, {180.0, 0.07 - HW}, {240.0, 0.07 - HW}};
    ASSERT_EQ(profile.unitWeights.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_EQ(profile.unitWeights[j].z, expected[j].z);
        EXPECT_NEAR(profile.unitWeights[j].weight, expected[j].weight, 1.0e-15);
    }
}

TEST(PySoilProfile, WaterTableInsideAMiddleLayerMovesTheNextLayerTopUp) {
    ProblemData data = threeLayers();
    data.earthPressure.waterTableBackfill = 200.0;  // inside the second input layer
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    // Only four points: the clay's segment ends at the water table at z = 80 in, and from there
    // down the next layer's buoyant weight, 0.07 - HW, takes over, so the clay's own 0.06 does not
    // reach the interface at z = 120 in.
    const std::vector<UnitWeightPoint> expected = {{0.0, 0.06}, {80.0, 0.06}, {80.0, 0.07 - HW}, {240.0, 0.07 - HW}};
    ASSERT_EQ(profile.unitWeights.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_EQ(profile.unitWeights[j].z, expected[j].z);
        EXPECT_NEAR(profile.unitWeights[j].weight, expected[j].weight, 1.0e-15);
    }
}

TEST(PySoilProfile, LayerTopAtTheWaterTableTakesTheBuoyantWeight) {
    ProblemData data = threeLayers();
    // X = 120 in is z = 0, so the clay lies wholly below the water table.
    data.earthPressure.waterTableBackfill = 120.0;  // at the excavation surface
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    // Both clay points take 0.06 - HW: a layer top exactly at the water table counts as below it.
    EXPECT_NEAR(profile.unitWeight(1).weight, 0.06 - HW, 1.0e-15);
    EXPECT_NEAR(profile.unitWeight(2).weight, 0.06 - HW, 1.0e-15);
}

TEST(PySoilProfile, LayerBelowTheModelBottomIsCutAndTheLayersUnderItDropped) {
    // zmax = 40 x 12 + 24 - 120 = 384 in; the second layer reaches z = 480 in.
    ProblemData data = englishProblem({layer(1, 240.0, 0.06, 4.0, 0.0, 4.0, 0.0), layer(1, 600.0, 0.06, 4.0, 0.0, 10.0, 0.0),
                                       layer(4, 700.0, 0.07, 0.0, 30.0, 0.0, 30.0)});
    // In z the first clay runs 0 to 120 in and the second 120 to 480 in, with S from 4 at its top
    // to 10 at its bottom; the sand starts at z = 480 in, past the model.
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    ASSERT_EQ(profile.layerCount(), 2);
    EXPECT_EQ(profile.layer(2).ZBOT, 384.0);
    EXPECT_EQ(profile.strengths.size(), 4u);
    // The cut bottom takes the strength interpolated at z = 384 in, 4 + 6 x 264 / 360 = 8.4
    // lb/in^2, unlike the straddled top in threeLayers, which keeps its input value.
    EXPECT_EQ(profile.strength(4).z, 384.0);
    EXPECT_NEAR(profile.strength(4).S, 4.0 + 6.0 * (384.0 - 120.0) / 360.0, 1.0e-12);
    // Ten curves, five in each kept layer, none in the dropped sand.
    EXPECT_EQ(profile.curveDepths.size(), 10u);
    EXPECT_EQ(profile.unitWeights.size(), 6u);  // the unit-weight profile keeps the dropped layer
}

TEST(PySoilProfile, AllLayersAboveTheExcavationGiveNoLayer) {
    // One sand layer ending at X = 100 in, above the excavation at 120 in.
    Generation run(englishProblem({layer(4, 100.0, 0.07, 0.0, 30.0, 0.0, 30.0)}));
    run.run();
    EXPECT_EQ(run.profile.layerCount(), 0);
    // The run still completes and writes a zero layer count to the scratch file and the report.
    EXPECT_EQ(run.scratch.str(), " 0\n");
    EXPECT_NE(run.report.str().find("\n         0 LAYER(S) OF SOIL\n"), std::string::npos);
}

TEST(PySoilProfileLookups, InterfacesAndInterpolation) {
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(threeLayers(), 0));
    // Clay strength at z = 60 in lies halfway from 4 to 8.
    EXPECT_DOUBLE_EQ(strengthAt(profile, 60.0), 6.0);
    EXPECT_DOUBLE_EQ(strengthAt(profile, 120.0), 8.0);  // the lower layer has no strength
    // z = 240 in is the last strength point and still inside the data, unlike the 260 in used
    // below; the lower sand's strength there is zero.
    EXPECT_DOUBLE_EQ(strengthAt(profile, 240.0), 0.0);
    const double degree = 3.1415998935699463 / 180.0;
    EXPECT_NEAR(frictionAngleAt(profile, 120.0), 32.0 * degree, 1.0e-15);  // only one is given
    // Midway through the lower sand, phi runs from 32 to 36 degrees, giving 34.
    EXPECT_NEAR(frictionAngleAt(profile, 180.0), 34.0 * degree, 1.0e-15);

    // Two sands meeting at X = 240 in, z = 120 in, with phi 30 above and 36 below, and e50 0.01
    // and 0.02 on either side of the interface.
    ProblemData twoSands = englishProblem({layer(4, 240.0, 0.07, 0.0, 30.0, 0.0, 30.0),
                                           layer(4, 360.0, 0.07, 0.0, 36.0, 0.0, 36.0)});
    twoSands.soilLayers[0].bottom.e50 = 0.01;
    twoSands.soilLayers[1].top.e50 = 0.02;
    const PySoilProfile sands = buildPyProfile(pyGenerationInput(twoSands, 0));
    EXPECT_NEAR(frictionAngleAt(sands, 120.0), 33.0 * degree, 1.0e-15);  // the mean at an interface
    EXPECT_NEAR(e50At(sands, 120.0), 0.015, 1.0e-15);
    // Unlike strengthAt and frictionAngleAt, which stop the process past the data below, e50At
    // returns the last point's value, zero here.
    EXPECT_EQ(e50At(sands, 1000.0), 0.0);  // below the profile: the last point's value
}

TEST(PySoilProfileLookups, AveragesOverDepth) {
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(threeLayers(), 0));
    // Unit weight: 0.06 over 120 in, then 0.07 over 60 in, then 0.07 - HW over 30 in.
    EXPECT_NEAR(averageUnitWeight(profile, 210.0), (0.06 * 120.0 + 0.07 * 60.0 + (0.07 - HW) * 30.0) / 210.0, 1.0e-15);
    EXPECT_NEAR(averageUnitWeight(profile, 60.0), 0.06, 1.0e-15);
    // At zero depth the average equals the top point's weight, 0.06.
    EXPECT_EQ(averageUnitWeight(profile, 0.0), 0.06);
    // Strength of layer 1 grows from 4 to 8 over 120 in: the mean down to 60 in is 5.
    std::vector<double> beyondProfile;
    // The beyondProfile list stays empty when the depth lies within the layer.
    EXPECT_DOUBLE_EQ(averageStrengthInLayer(profile, 60.0, 1, beyondProfile), 5.0);
    EXPECT_TRUE(beyondProfile.empty());
}

TEST(PySoilProfileLookups, BackfillStressCountsSandBelowTheWaterTableBuoyant) {
    ProblemData data = threeLayers();
    // A surcharge q = 2 lb/in^2 on the backfill, the first term of the stress.
    data.earthPressure.uniformPressure = 2.0;
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    const PyGenerationInput input = pyGenerationInput(data, 0);
    // q + 60 x 0.07 + 180 x 0.06 + 90 x 0.07 - HW x (330 - 300)
    EXPECT_NEAR(backfillVerticalStress(input, profile, 330.0),
                2.0 + 4.2 + 10.8 + 6.3 - HW * 30.0, 1.0e-12);
    // Above the water table no buoyancy acts, even in the sand layer that holds it.
    EXPECT_NEAR(backfillVerticalStress(input, profile, 280.0), 2.0 + 4.2 + 10.8 + 2.8, 1.0e-12);
}

// The stop a lookup throws, and what the run writes for it on the console and at the end of the report.
struct LookupStop {
    PyGenerationStop stop;
    std::string console;
    std::string report;
};

// Runs a lookup that should stop and writes the caught stop through the console and report writers
// the run uses, from an otherwise empty result; if nothing is thrown, the test fails and an empty
// LookupStop comes back.
template <class Lookup>
LookupStop stopOf(Lookup lookup) {
    try {
        lookup();
    } catch (const PyGenerationStop& stop) {
        PyGenerationResult result;
        result.stop = stop;
        std::ostringstream console;
        std::ostringstream report;
        writePyGenerationConsole(console, result, report::englishUnitLabels);
        writePyGenerationReport(report, result, {}, report::englishUnitLabels);
        const std::string heading = "        P-Y CURVES DATA\n\n";
        const std::string text = report.str();
        // Only the report text after the P-Y CURVES DATA heading is kept, so tests see just what
        // the stop adds.
        return {stop, console.str(), text.substr(text.find(heading) + heading.size())};
    }
    ADD_FAILURE() << "no stop";
    return {};
}

// std::get throws if the stop's end holds another alternative, which fails the test instead of
// comparing a code.
std::string codeOf(const PyGenerationStop& stop) { return std::get<ProcessStop>(stop.end).code; }

TEST(PySoilProfileLookups, DepthsBeyondTheDataStopTheProcess) {
    const ProblemData data = threeLayers();
    const PyGenerationInput input = pyGenerationInput(data, 0);
    const PySoilProfile profile = buildPyProfile(input);
    // Each stop's console output in this test starts with this line.
    const std::string readSoilData = " READ SOIL DATA....\n";

    // z = 260 in lies below the profile's 240 in; the depth prints with one digit as 0.3D+03.
    const LookupStop strength = stopOf([&] { strengthAt(profile, 260.0); });
    EXPECT_EQ(codeOf(strength.stop), "1");
    const std::string strengthWarning =
        "\n"
        "                             **** WARNING ****\n"
        "     THE VALUE OF X =  0.3D+03IS BEYOND THE EXTENT OF\n"
        "     THE INPUT STRENGTH CURVE\n";
    // The strength stop writes its warning twice on the console and nothing after the report
    // heading.
    EXPECT_EQ(strength.console, readSoilData + strengthWarning + strengthWarning);
    EXPECT_EQ(strength.report, "");

    const LookupStop phi = stopOf([&] { frictionAngleAt(profile, 260.0); });
    // The friction-angle stop carries an empty code, and its warning has a space before IS that
    // the strength warning lacks.
    EXPECT_EQ(codeOf(phi.stop), "");
    EXPECT_NE(phi.console.find("     THE VALUE OF X =  0.3D+03 IS BEYOND THE EXTENT OF\n     THE INPUT PHI CURVE\n"),
              std::string::npos);

    const LookupStop unitWeight = stopOf([&] { averageUnitWeight(profile, 250.0); });
    EXPECT_EQ(codeOf(unitWeight.stop), "4");
    // The unit-weight average stop writes no warning at all, only the read line.
    EXPECT_EQ(unitWeight.console + unitWeight.report, readSoilData);

    const LookupStop stress = stopOf([&] { backfillVerticalStress(input, profile, 400.0); });
    EXPECT_EQ(codeOf(stress.stop), "4");
    EXPECT_EQ(stress.console, readSoilData);
    // The stress stop puts its warning in the report, in E format and on one line joined by a
    // slash, and not on the console.
    EXPECT_EQ(stress.report,
              "\n"
              "                             **** WARNING ****\n"
              "     THE VALUE OF X = 0.40E+03IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT WEIGHT\n");
}

TEST(PySoilProfile, EchoListsTheLayersAndBothProfiles) {
    ProblemData data = threeLayers();
    // Loading flag 0 selects the cyclic model, which the echo reports for both layers.
    data.soilProfile.loadingFlag = 0;
    data.soilLayers[1].top.e50 = 0.02;
    data.soilLayers[1].bottom.e50 = 0.01;
    const PySoilProfile profile = buildPyProfile(pyGenerationInput(data, 0));
    std::ostringstream report;
    writePyProfileEcho(report, profile, true, true, report::englishUnitLabels);
    // Depths print as X in feet, each point's z plus the 10 ft excavation depth: z = 120, 180 and
    // 240 in appear as 20, 25 and 30 ft; phi is back in degrees, and the sand rows print dashes
    // for E50.
    EXPECT_EQ(report.str(),
        // clang-format off
        "\n"
        "\n"
        "      **************************************************\n"
        "      *        SOIL LAYERS AND STRENGTH DATA           *\n"
        "      **************************************************\n"
        "\n"
        "\n"
        "         X AT THE SURFACE OF EXCAVATION SIDE     =      10.00 FT\n"
        "\n"
        "         2 LAYER(S) OF SOIL\n"
        "\n"
        "         LAYER  1\n"
        "         THE SOIL IS A SOFT CLAY\n"
        "                       CYCLIC MODEL\n"
        "\n"
        "         LAYER  2\n"
        "         THE SOIL IS A SAND\n"
        "                       CYCLIC MODEL\n"
        "\n"
        "\n"
        "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n"
        "                            6 POINTS\n"
        "\n"
        "                X,FT   WEIGHT,LBS/IN**3\n"
        "             10.0000     6.0000E-02\n"
        "             20.0000     6.0000E-02\n"
        "             20.0000     7.0000E-02\n"
        "             25.0000     7.0000E-02\n"
        "             25.0000     3.4000E-02\n"
        "             30.0000     3.4000E-02\n"
        "\n"
        "\n"
        "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n"
        "                            4 POINTS\n"
        "\n"
        "                X,FT     S,LBS/IN**2      PHI,DEGREE       E50      KPY,LBS/IN**3  \n"
        "               10.00     4.0000E+00          0.000     2.0000E-02     0.0000E+00\n"
        "               20.00     8.0000E+00          0.000     1.0000E-02     0.0000E+00\n"
        "               20.00     0.0000E+00         32.000       -----        0.0000E+00\n"
        "               30.00     0.0000E+00         36.000       -----        0.0000E+00\n");
    // clang-format on
}

}  // namespace
}  // namespace kestro::pycurves::testing
