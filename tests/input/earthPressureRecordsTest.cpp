// The earth pressure, surcharge and soil layer records.
#include <gtest/gtest.h>

#include <string>

#include "input/earthPressureRecords.h"
#include "input/inputStop.h"
#include "model/runStop.h"
#include "stepContext.h"

namespace kestro::input {
namespace {

using testing::StepContext;

// Two earth pressure records, one surcharge and three soil layers.
const char* const records = R"(96.0 48.0 24.0 120.0 150.0 1.0 1 10.0 0.0
0.5 60.0 0.0 100.0 0.0 0.0
1
3 250.0 2500.0 1000.0 500.0 1.0
3 1 100.0
4 60.0
0.065 0.0 32.0 0.0 90.0 0.0
0.065 0.0 32.0 0.0 90.0 0.0
1 144.0
0.055 4.0 0.0 0.02 0.0 0.0
0.055 6.0 0.0 0.02 0.0 0.0
7 240.0
0.08 1000.0 0.0 0.0005 0.0 50.0
0.08 1200.0 0.0 0.0005 0.0 60.0
)";

TEST(EarthPressureRecords, FillTheSettingSurchargesAndLayers) {
    StepContext english(records, 1, 20, 12.0);
    ProblemData& data = english.data;
    ASSERT_FALSE(readEarthPressureRecords(english.reader, data));
    EXPECT_EQ(data.earthPressure.freeHeight, 96.0);
    EXPECT_EQ(data.earthPressure.WP, 24.0);
    EXPECT_EQ(data.earthPressure.waterFlag, 1);
    EXPECT_EQ(data.earthPressure.backfillSlope, 10.0);
    EXPECT_EQ(data.earthPressure.uniformPressure, 0.5);
    EXPECT_EQ(data.earthPressure.surchargeHorizontalDistance, 60.0);
    EXPECT_EQ(data.earthPressure.surchargeLineLoad, 100.0);
    EXPECT_EQ(data.currentWidth, 48.0);  // WA
    EXPECT_EQ(data.unitWidth, 12.0);
    ASSERT_EQ(data.surcharges.size(), 1u);
    EXPECT_EQ(data.surcharges[0].kind, 3);
    EXPECT_EQ(data.surcharges[0].horizontalDistance, 2500.0);  // English lengths stay as read
    EXPECT_EQ(data.soilProfile.layerCount, 3);
    EXPECT_EQ(data.soilProfile.loadingFlag, 1);
    EXPECT_EQ(data.soilProfile.cycleCount, 100.0);
    ASSERT_EQ(data.soilLayers.size(), 3u);
    const double thicknesses[] = {60.0, 84.0, 96.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(data.soilLayers[i].thickness, thicknesses[i]) << "layer " << i + 1;
    EXPECT_EQ(data.soilLayers[2].soilType, 7);
    EXPECT_EQ(data.soilLayers[2].top.sixthValue, 50.0);
    EXPECT_EQ(data.soilLayers[2].bottom.strength, 1200.0);
    EXPECT_EQ(english.reader.lineNumber(), 14);
}

TEST(EarthPressureRecords, SiSurchargeLengthsAreGivenInMillimetres) {
    StepContext si(records, 2, 20, 0.5);
    ASSERT_FALSE(readEarthPressureRecords(si.reader, si.data));
    const SurchargeLoad& surcharge = si.data.surcharges.at(0);
    EXPECT_EQ(surcharge.horizontalDistance, 2.5);
    EXPECT_EQ(surcharge.stripWidth, 1.0);
    EXPECT_EQ(surcharge.verticalDistance, 0.5);
    EXPECT_EQ(surcharge.load, 250.0);
    EXPECT_EQ(si.data.unitWidth, 0.30479999631643295);  // one foot in metres, in single precision
}

TEST(EarthPressureRecords, CountsBeyondTheListsAreFaults) {
    const std::string settings = "96 48 24 120 150 1 1 0 0\n0 0 0 0 0 0\n";
    const struct {
        const char* name;
        std::string input;
        const char* message;
    } cases[] = {
        {"21 surcharges", settings + "21\n",
         "walls.dat:3: problem 1, surcharge count record, value 1: expected at most 20 surcharges, found '21'"},
        {"11 soil layers", settings + "0\n11 1 0\n",
         "walls.dat:4: problem 1, soil count record, value 1: expected at most 10 soil layers, found '11'"},
        {"a real for the water flag", "96 48 24 120 150 1 1.5 0 0\n",
         "walls.dat:1: problem 1, first earth pressure record, value 7: expected an integer, found '1.5'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepContext step(c.input, 1, 20, 12.0);
        try {
            readEarthPressureRecords(step.context);
            ADD_FAILURE() << "no fault";
        } catch (const InputStop& stop) {
            EXPECT_EQ(stop.error.message(), c.message);
        }
    }
}

TEST(EarthPressureRecords, SurchargesAndLayersOfAnEarlierProblemStayUntilReplaced) {
    StepContext step(records, 1, 20, 12.0);
    readEarthPressureRecords(step.context);
    step.nextProblem("96 48 24 120 150 1 1 0 0\n0 0 0 0 0 0\n0\n1 1 0\n4 30.0\n1 1 1 1 1 1\n1 1 1 1 1 1\n");
    readEarthPressureRecords(step.context);
    EXPECT_TRUE(step.data.surcharges.empty());
    ASSERT_EQ(step.data.soilLayers.size(), 1u);
    EXPECT_EQ(step.data.soilLayers[0].thickness, 30.0);
}

}  // namespace
}  // namespace kestro::input
