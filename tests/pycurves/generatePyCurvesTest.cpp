// The p-y generation driver: the scratch file, the multipliers, the curve assignment, the dispatch
// by soil type and the driver's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "input/freeFieldReader.h"
#include "model/runStop.h"
#include "pyCurveFixture.h"
#include "pycurves/generatePyCurves.h"
#include "pycurves/soilModel.h"
#include "report/unitLabels.h"

namespace kestro::pycurves::testing {
namespace {

// Soft clay in the fixture's English units (unit weight in lb/in^3, strength in lb/in^2) with a
// positive e50, so every curve can be computed; several tests reuse it.
const SoilLayerValues softClayValues{.unitWeight = 0.06, .strength = 5.0, .e50 = 0.01};
const SoilLayerValues sandValues{.unitWeight = 0.065, .phi = 30.0, .KPY = 100.0};

// Soft clay to X = 240 in over sand: two p-y layers, ten curves.
Generation twoLayers() {
    // Free height 120 in from the fixture, soft clay from there down to X = 240 in, then sand to
    // 600 in; each layer gets five curves.
    return Generation(englishProblem({uniformLayer(1, 240.0, softClayValues), uniformLayer(4, 600.0, sandValues)}));
}

// Splits on any whitespace, so a line's field count and the whole scratch file's field count can
// be checked without depending on column widths.
std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string token; in >> token;) all.push_back(token);
    return all;
}

TEST(GeneratePyCurves, ScratchFileHoldsTheCountTheUserCurvesAndThirtyFourPointsPerCurve) {
    Generation run = twoLayers();
    // Points are (y, p) pairs: the given (1, 100) with y multiplier 0.5 and p multiplier 2 becomes
    // the multiplied (0.5, 200).
    UserPyCurve user{.station = 5, .pointCount = 2, .pMultiplier = 2.0, .yMultiplier = 0.5,
                     .given = {{0.0, 0.0}, {1.0, 100.0}}, .multiplied = {{0.0, 0.0}, {0.5, 200.0}}};
    run.data.userPyCurves = {user, user};
    // The argument 1 hands over only one user curve, so the second entry of the list is never
    // written: the count is 11, not 12, and the layer curves follow directly after the first user
    // curve's two points.
    run.run(1);

    std::istringstream scratch(run.scratch.str());
    std::string line;
    std::getline(scratch, line);
    EXPECT_EQ(line, " 11");  // one user curve and five curves for each of two layers
    std::getline(scratch, line);
    EXPECT_EQ(line, " 5 2");
    std::getline(scratch, line);
    // The multiplied points are written as record number, p, then y, so (0.5, 200) shows up as
    // "200.0 0.5".
    EXPECT_EQ(line, " 1 0.0 0.0");
    std::getline(scratch, line);
    EXPECT_EQ(line, " 2 200.0 0.5");
    for (int m = 1; m <= 10; ++m) {
        SCOPED_TRACE(m);
        std::getline(scratch, line);
        const std::vector<std::string> header = tokens(line);
        ASSERT_EQ(header.size(), 2u);
        // A layer curve's header holds X, the free height of 120 in plus the curve's depth below
        // it, followed by its point count.
        EXPECT_NEAR(std::stod(header[0]), 120.0 + run.profile.curveDepth(m), 1.0e-12);
        EXPECT_EQ(header[1], "34");
        for (int record = 1; record <= 34; ++record) {
            std::getline(scratch, line);
            const std::vector<std::string> point = tokens(line);
            ASSERT_EQ(point.size(), 3u) << line;
            // Each of the 34 records belongs to one of two 17-point halves, one for each wall
            // side, and each half numbers its records from 1 to 17.
            EXPECT_EQ(std::stoi(point[0]), (record - 1) % 17 + 1);
        }
    }
    // Ten layer curves end the file; any further line would mean an extra curve.
    EXPECT_FALSE(std::getline(scratch, line));
    // Soft clay writes one digit before the point (curve 1: pu = 360.41 lb/in), sand a zero.
    EXPECT_NE(run.scratch.str().find("\n    2  2.270E+01  1.200E-03\n"), std::string::npos);
    EXPECT_NE(run.scratch.str().find("\n    1  0.000E+00  0.000E+00\n"), std::string::npos);
    // The console receives only this line when the run has no stop.
    EXPECT_EQ(run.console.str(), " READ SOIL DATA....\n");
}

// The curve set as the scratch file the same generation wrote reads back: count, then per curve
// its depth or tag, its point count and its records (number, p, y).
PyCurveSet readBack(const std::string& scratch) {
    // read is expected to return false for every field group, from the count at the top down to
    // each point record.
    input::FreeFieldReader reader(scratch, "py.tmp");
    PyCurveSet set;
    EXPECT_FALSE(reader.read("count", set.announcedCount));
    // Curves are read until the text runs out, so the number of curves comes from the file itself
    // and not from the announced count.
    while (!reader.atEnd()) {
        HandedOffPyCurve curve;
        int pointCount = 0;
        // For the user curve this first field is its station tag, 5; for a layer curve it is X.
        EXPECT_FALSE(reader.read("curve", curve.depth, pointCount));
        for (int j = 1; j <= pointCount; ++j) {
            int number = 0;
            PyPoint point;
            // The record number is read only so that p and y can be reached; it is not stored.
            EXPECT_FALSE(reader.read("point", number, point.p, point.y));
            curve.points.push_back(point);
        }
        set.curves.push_back(curve);
    }
    return set;
}

// With exact equality, the handed-off set must carry the values exactly as the fixed-width file
// reads back, for all seven soil models and one user curve.
TEST(GeneratePyCurves, CurveSetHoldsExactlyWhatTheScratchFileReadsBackAs) {
    const struct {
        const char* name;
        SoilLayerInput layer;
    } models[] = {
        {"soft clay", uniformLayer(1, 600.0, softClayValues)},
        {"stiff clay with free water",
         uniformLayer(2, 600.0, {.unitWeight = 0.04, .strength = 10.0, .e50 = 0.005, .KPY = 500.0})},
        {"stiff clay without free water",
         uniformLayer(3, 600.0, {.unitWeight = 0.065, .strength = 10.0, .e50 = 0.005})},
        {"sand", uniformLayer(4, 600.0, sandValues)},
        {"silt", uniformLayer(5, 600.0, {.unitWeight = 0.065, .strength = 5.0, .phi = 30.0, .KPY = 100.0})},
        {"rock", uniformLayer(6, 600.0, {.unitWeight = 0.09, .strength = 1000.0})},
        {"weak rock", uniformLayer(7, 600.0, {.unitWeight = 0.09, .strength = 1000.0, .e50 = 0.0005, .KPY = 10000.0,
                                              .sixthValue = 100.0})},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.name);
        Generation run(englishProblem({model.layer}));
        // Multiplying the given (1, 1/3) by y 0.1 and p 3 yields the multiplied (0.1, 1).
        UserPyCurve user{.station = 5, .pointCount = 2, .pMultiplier = 3.0, .yMultiplier = 0.1,
                         .given = {{0.0, 0.0}, {1.0, 1.0 / 3.0}}, .multiplied = {{0.0, 0.0}, {0.1, 1.0}}};
        run.data.userPyCurves = {user};
        run.run(1);
        const PyCurveSet expected = readBack(run.scratch.str());
        EXPECT_EQ(run.curves.announcedCount, expected.announcedCount);
        ASSERT_EQ(run.curves.curves.size(), expected.curves.size());
        for (std::size_t i = 0; i < expected.curves.size(); ++i) {
            const HandedOffPyCurve& a = run.curves.curves[i];
            const HandedOffPyCurve& b = expected.curves[i];
            EXPECT_EQ(a.depth, b.depth) << i;
            ASSERT_EQ(a.points.size(), b.points.size()) << i;
            for (std::size_t j = 0; j < b.points.size(); ++j) {
                EXPECT_EQ(a.points[j].p, b.points[j].p) << i << ", " << j;
                EXPECT_EQ(a.points[j].y, b.points[j].y) << i << ", " << j;
            }
        }
    }
}

// Sets a generation up as the driver sets it for the fixture's English wall, on the profile that
// `run` built.
void setUpAs(PyGeneration& gen, const Generation& run) {
    // The run's own profile supplies the curve depths and the free height that X is built from.
    gen.profile = run.profile;
    gen.b = run.data.earthPressure.WP;
    // The fixture sets WA to 4 WP, so this ratio comes out as 4.
    gen.spacingRatio = run.data.earthPressure.WA / run.data.earthPressure.WP;
    gen.unitWidth = run.data.unitWidth;
    gen.isStatic = true;
}

TEST(SoilModelDriver, MakesTheCurvesOfALayerAtTheDepthsItIsGiven) {
    Generation run(englishProblem({uniformLayer(4, 600.0, sandValues)}));
    run.run();
    // Zero user curves, so what the generation produces comes from the layer alone.
    const PyGenerationInput input = pyGenerationInput(run.data, 0);
    // The layer's own curve depths give the curves of the generation.
    PyGeneration same(input);
    setUpAs(same, run);
    std::vector<double> own;
    for (int m = 1; m <= 5; ++m) own.push_back(run.profile.curveDepth(m));
    // Layer 1 with the five depths the full run used must reproduce the run's curves point for
    // point.
    generateLayerCurves(same, 1, own, *sandModel());
    const std::vector<HandedOffPyCurve>& made = same.result.curves.curves;
    ASSERT_EQ(made.size(), run.curves.curves.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(made[i].depth, run.curves.curves[i].depth);
        ASSERT_EQ(made[i].points.size(), 34u);
        for (std::size_t j = 0; j < 34; ++j) {
            EXPECT_EQ(made[i].points[j].p, run.curves.curves[i].points[j].p) << i << ", " << j;
        }
    }
    // Any other depths give one curve each, at X = free height + z.
    PyGeneration other(input);
    setUpAs(other, run);
    const double depths[] = {12.0, 30.0, 90.0};
    // Depths that are not curve depths of the profile still produce one curve each.
    generateLayerCurves(other, 1, depths, *sandModel());
    ASSERT_EQ(other.result.curves.curves.size(), 3u);
    // Each depth is offset by the fixture's free height of 120 in.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(other.result.curves.curves[i].depth, 120.0 + depths[i]);
}

TEST(GeneratePyCurves, EachLayerGetsItsFiveCurvesAndItsModel) {
    Generation run = twoLayers();
    run.run();
    EXPECT_EQ(run.profile.layer(1).firstCurve, 1);
    EXPECT_EQ(run.profile.layer(1).lastCurve, 5);
    EXPECT_EQ(run.profile.layer(2).firstCurve, 6);
    EXPECT_EQ(run.profile.layer(2).lastCurve, 10);
    // Two halves, one for each wall side, for each of the ten curves.
    EXPECT_EQ(run.halves.size(), 20u);
    const std::string report = run.report.str();
    const auto sandBlock = report.find("PCT       PCD");
    EXPECT_NE(sandBlock, std::string::npos);
    // Each layer's model writes its own parameter table into the report in layer order, so the
    // sand table comes after the soft clay one.
    EXPECT_GT(sandBlock, report.find("GAMMA AVG      E50"));
}

// An unknown soil code 9 must give the same scratch file as code 1; the report keeps the layer
// heading but leaves out the soil-name line.
TEST(GeneratePyCurves, UnknownSoilCodeIsGeneratedAsSoftClayWithoutASoilLine) {
    Generation known(englishProblem({uniformLayer(1, 600.0, softClayValues)}));
    known.run();
    Generation unknown(englishProblem({uniformLayer(9, 600.0, softClayValues)}));
    unknown.run();
    EXPECT_EQ(unknown.scratch.str(), known.scratch.str());
    EXPECT_EQ(unknown.report.str().find("THE SOIL IS"), std::string::npos);
    EXPECT_NE(unknown.report.str().find("\n         LAYER  1\n\n\n         DISTRIBUTION"), std::string::npos);
}

// The multipliers at X for WA / WP = r and a factor table.
struct MultiplierCase {
    const char* name;
    // WA / WP, the value the group factor is computed from.
    double r;
    int groupReductionOption;
    std::vector<PyFactorRow> rows;
    // Measured from the top, with the excavation at the free height of 120, so 110 lies above it.
    double X;
    double pMultiplier;
    double yMultiplier;
};

TEST(GeneratePyCurves, MultipliersCombineTheGroupFactorAndTheTable) {
    // The group factor at r = 2, with the single-precision constants: 0.5292 x 2^0.5659 comes to
    // about 0.7834.
    const double g2 = 0.5292f * std::pow(2.0, 0.5659f);
    // Rows are (depth, p factor, y factor). At X = 150 the factors are interpolated between the
    // first two rows: p = (1 + 0.5) / 2 = 0.75 and y = (1 + 2) / 2 = 1.5. At 250, between the
    // third and fourth rows: 0.225 and 3.5.
    const std::vector<PyFactorRow> table = {{100.0, 1.0, 1.0}, {200.0, 0.5, 2.0}, {200.0, 0.25, 3.0}, {300.0, 0.2, 4.0}};
    const MultiplierCase cases[] = {
        {"no table, r = 2", 2.0, 0, {}, 150.0, g2, 1.0},
        {"no table, r = 3.1", 3.1f, 0, {}, 150.0, 1.0, 1.0},
        {"no table, r = 1.05", 1.05, 0, {}, 150.0, 1.0, 1.0},
        {"no table, above the excavation", 2.0, 0, {}, 110.0, 1.0, 1.0},
        {"one row keeps the group factor with option 1", 2.0, 1, {{100.0, 0.5, 0.5}}, 150.0, g2, 1.0},
        {"a table without option 1 drops the group factor", 2.0, 0, table, 150.0, 0.75, 1.5},
        {"a depth given twice takes the lower row", 4.0, 0, table, 200.0, 0.25, 3.0},
        {"the last depth", 4.0, 0, table, 300.0, 0.2, 4.0},
        {"below the table", 4.0, 0, table, 301.0, 1.0, 1.0},
        {"above the table", 4.0, 0, table, 99.0, 1.0, 1.0},
        {"group factor times the table", 2.0, 1, table, 250.0, g2 * 0.225, 3.5},
    };
    for (const MultiplierCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No layers, since only the multiplier functions are exercised; the free height is
        // therefore set directly on the generation's profile below.
        ProblemData data = englishProblem({});
        data.earthPressure.WP = 24.0;
        data.earthPressure.WA = c.r * 24.0;
        data.pyFactors.groupReductionOption = c.groupReductionOption;
        data.pyFactors.rows = c.rows;
        const PyGenerationInput input = pyGenerationInput(data, 0);
        PyGeneration gen(input);
        gen.profile.freeHeight = 120.0;
        EXPECT_NEAR(pMultiplierAt(gen, c.X), c.pMultiplier, 1.0e-12);
        EXPECT_NEAR(yMultiplierAt(gen, c.X), c.yMultiplier, 1.0e-12);
    }
}

TEST(GeneratePyCurves, ReductionFactorsAreEchoedAndApplied) {
    Generation run(englishProblem({uniformLayer(1, 600.0, softClayValues)}));
    run.data.pyFactors.rows = {{120.0, 0.5, 2.0}, {600.0, 0.5, 2.0}};
    run.run();
    // clang-format off
    EXPECT_EQ(run.reportLines("REDUCTION FACTORS", 9),
        "         REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS\n"
        "                                        \n"
        "             DEPTH     P-FACTOR     Y-FACTOR        \n"
        "\n"
        "             120.00      0.50        2.00\n"
        "             600.00      0.50        2.00\n"
        "\n"
        "\n"
        "        P-Y CURVES DATA\n");
    // clang-format on
    EXPECT_NE(run.report.str().find(" P-Multiplier =  5.000E-01 Y-Multiplier =  2.000E+00\n"), std::string::npos);
    // Curve 2, excavation side, point 17: both rows give 0.5 and 2.0, so the unreduced p of 738.24
    // is halved and the y is doubled.
    EXPECT_DOUBLE_EQ(run.half(2, WallSide::excavation).p[16], 0.5 * 738.24);
    EXPECT_DOUBLE_EQ(run.half(2, WallSide::excavation).y[16], 2.0 * 5.760000228881837);
}

TEST(GeneratePyCurves, TinyDeflectionsWarnWithTheInitialModulus) {
    Generation run(englishProblem({uniformLayer(1, 600.0, {.unitWeight = 0.06, .strength = 5.0, .e50 = 1.0e-16})}));
    run.run();
    // y50 = 6e-15 in: points 2 to 9 (up to 0.15 x 8 y50) lie below 1e-14 in. At z = 0.1 in
    // pu = 360.41 lb/in and k0 = 0.5 pu (y50 / 1e-14)^(2/3) / y50.
    const std::string report = run.report.str();
    std::size_t warnings = 0;
    for (auto at = report.find("DEFLECTION IS LESS"); at != std::string::npos; at = report.find("DEFLECTION IS LESS", at + 1)) {
        ++warnings;
    }
    // One warning for each of points 2 to 9, on both sides, for each of the five curves.
    EXPECT_EQ(warnings, 5u * 2u * 8u);
    EXPECT_NE(report.find("\n"
                          "                             **** WARNING ****\n"
                          "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
                          "     USED A SOIL MODULUS OF   0.2136D+17\n"),
              std::string::npos);
}

TEST(GeneratePyCurves, WidthForSoilResistanceMustBePositive) {
    Generation run(englishProblem({uniformLayer(1, 600.0, softClayValues)}));
    run.data.earthPressure.WP = 0.0;
    // A zero WP stops the run before any curve is made, and the report ends with the message.
    EXPECT_THROW(run.run(), RunStopped);
    EXPECT_TRUE(run.report.str().ends_with("     THE WIDTH FOR SOIL RESISTANCE WP MUST BE GREATER THAN 0.\n"
                                           "     PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.\n"));
}

TEST(GeneratePyCurves, CyclicLoadingWithoutCyclesCountsAHundred) {
    Generation run(englishProblem({uniformLayer(1, 600.0, softClayValues)}));
    // A loading flag of 0 together with the fixture's zero cycle count makes the generation fall
    // back to 100 cycles.
    run.data.soilProfile.loadingFlag = 0;
    run.run();
    EXPECT_EQ(run.cycleCount, 100.0);
    EXPECT_EQ(run.data.soilProfile.cycleCount, 0.0);  // the record stays as read
}

TEST(GeneratePyCurves, StopKeepsWhatWasMadeBeforeIt) {
    // The second layer's clay has no e50: its first curve stops the generation after the five curves
    // of the sand above, which the result, the report and the scratch file keep.
    Generation run(englishProblem({uniformLayer(4, 240.0, sandValues),
                                   uniformLayer(1, 600.0, {.unitWeight = 0.06, .strength = 5.0})}));
    EXPECT_THROW(run.run(), RunStopped);
    ASSERT_TRUE(run.result.stop.has_value());
    EXPECT_EQ(run.result.stop->kind, PyGenerationStop::Kind::uncomputableCurve);
    EXPECT_EQ(run.result.stop->layer, 2);
    // The count written first covers both layers, even though only the sand curves are finished.
    EXPECT_EQ(run.result.curves.announcedCount, 10);
    EXPECT_EQ(run.result.curves.curves.size(), 5u);
    // The five sand curves plus the clay curve that stopped; the stopped one is recorded as not
    // opened.
    ASSERT_EQ(run.result.generated.size(), 6u);
    EXPECT_FALSE(run.result.generated.back().opened);
    // The unopened curve adds no halves, so only the five sand curves contribute two each.
    EXPECT_EQ(run.halves.size(), 10u);
    // The count, then for each curve its two header fields and 34 records of three fields.
    EXPECT_EQ(tokens(run.scratch.str()).size(), 1u + 5u * (2u + 34u * 3u));
    EXPECT_TRUE(run.report.str().ends_with("     E50 OF A CLAY MUST BE GREATER THAN 0.\n"
                                           "     PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.\n"));
    EXPECT_TRUE(run.console.str().ends_with("     E50 OF A CLAY MUST BE GREATER THAN 0.\n"
                                            "     PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.\n"));
}

}  // namespace
}  // namespace kestro::pycurves::testing
