// The earth pressure, surcharge and soil layer records.
#include <gtest/gtest.h>

#include <string>

#include "input/earthPressureRecords.h"

namespace kestro::input {
namespace {

// Reads the records of `input` in English units (unit flag 1) or SI (2), over `previous`.
ReadResult<EarthPressureRecords> read(const std::string& input, int unitFlag, EarthPressureRecords previous = {}) {
    // The file name and the problem number set here open every fault message, as in 'walls.dat:3:
    // problem 1, ...'.
    FreeFieldReader reader(input, "walls.dat");
    reader.setProblemNumber(1);
    ControlParameters control;
    control.unitFlag = unitFlag;
    // The previous records are moved in as the starting state, so a problem is read over whatever
    // the one before it left.
    return readEarthPressureRecords(reader, control, std::move(previous));
}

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
    FreeFieldReader reader(records, "walls.dat");
    ControlParameters english;
    english.unitFlag = 1;
    // An empty starting state, so every list in the result comes from these fourteen lines alone.
    const auto read = readEarthPressureRecords(reader, english, {});
    ASSERT_TRUE(read);
    const EarthPressureRecords& data = *read;
    EXPECT_EQ(data.setting.freeHeight, 96.0);
    EXPECT_EQ(data.setting.WP, 24.0);
    EXPECT_EQ(data.setting.waterFlag, 1);
    EXPECT_EQ(data.setting.backfillSlope, 10.0);
    EXPECT_EQ(data.setting.uniformPressure, 0.5);
    EXPECT_EQ(data.setting.surchargeHorizontalDistance, 60.0);
    EXPECT_EQ(data.setting.surchargeLineLoad, 100.0);
    EXPECT_EQ(data.currentWidth, 48.0);  // WA
    // The English width of 12 sits beside the SI value of one foot in metres that the SI test
    // below checks.
    EXPECT_EQ(data.unitWidth, 12.0);
    ASSERT_EQ(data.surcharges.size(), 1u);
    // The surcharge line '3 250.0 2500.0 1000.0 500.0 1.0' gives the kind, the load, the
    // horizontal distance, the strip width and the vertical distance, in that order.
    EXPECT_EQ(data.surcharges[0].kind, 3);
    EXPECT_EQ(data.surcharges[0].horizontalDistance, 2500.0);  // English lengths stay as read
    EXPECT_EQ(data.soilProfile.layerCount, 3);
    EXPECT_EQ(data.soilProfile.loadingFlag, 1);
    EXPECT_EQ(data.soilProfile.cycleCount, 100.0);
    ASSERT_EQ(data.soilLayers.size(), 3u);
    // Each layer line gives a type and the depth of the layer's bottom. The thickness is the
    // difference from the layer above: 60 - 0, 144 - 60 and 240 - 144.
    const double thicknesses[] = {60.0, 84.0, 96.0};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(data.soilLayers[i].thickness, thicknesses[i]) << "layer " << i + 1;
    EXPECT_EQ(data.soilLayers[2].soilType, 7);
    // Two six-value lines follow each layer line, one for its top and one for its bottom. 50.0 is
    // the last value of the top line of layer 3, and 1200.0 is the second value of its bottom
    // line.
    EXPECT_EQ(data.soilLayers[2].top.sixthValue, 50.0);
    EXPECT_EQ(data.soilLayers[2].bottom.strength, 1200.0);
    // All fourteen lines are consumed, the last being the bottom line of layer 3.
    EXPECT_EQ(reader.lineNumber(), 14);
}

TEST(EarthPressureRecords, SiSurchargeLengthsAreGivenInMillimetres) {
    const auto si = read(records, 2);
    ASSERT_TRUE(si);
    const SurchargeLoad& surcharge = si->surcharges.at(0);
    // In SI the lengths 2500, 1000 and 500 read as millimetres and come out in metres as 2.5, 1.0
    // and 0.5. The load of 250 is not scaled.
    EXPECT_EQ(surcharge.horizontalDistance, 2.5);
    EXPECT_EQ(surcharge.stripWidth, 1.0);
    EXPECT_EQ(surcharge.verticalDistance, 0.5);
    EXPECT_EQ(surcharge.load, 250.0);
    EXPECT_EQ(si->unitWidth, 0.30479999631643295);  // one foot in metres, in single precision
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
        const auto fault = read(c.input, 1);
        ASSERT_FALSE(fault);
        EXPECT_EQ(fault.error().message(), c.message);
    }
}

TEST(EarthPressureRecords, SurchargesAndLayersOfAnEarlierProblemStayUntilReplaced) {
    const auto first = read(records, 1);
    ASSERT_TRUE(first);
    // Count 0 empties the surcharges. Layer count 1 keeps only the new layer, with a bottom depth
    // of 30 and so a thickness of 30, in place of the three layers read before.
    const auto next = read("96 48 24 120 150 1 1 0 0\n0 0 0 0 0 0\n0\n1 1 0\n4 30.0\n1 1 1 1 1 1\n1 1 1 1 1 1\n", 1, *first);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->surcharges.empty());
    ASSERT_EQ(next->soilLayers.size(), 1u);
    EXPECT_EQ(next->soilLayers[0].thickness, 30.0);
}

}  // namespace
}  // namespace kestro::input
