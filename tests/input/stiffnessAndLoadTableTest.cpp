// The stiffness and load table: its rows, their spreading onto the stations, its echo and its faults.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "input/stiffnessAndLoadTable.h"
#include "echoReference.h"
#include "stepContext.h"
#include "input/tieBackStation.h"
#include "output/stiffnessAndLoadEcho.h"

namespace kestro::input {
namespace {

using testing::StepContext;

// The values of one column at stations 0 ... N.
std::vector<double> column(const StationTable& table, const std::vector<double>& values) {
    // Collects one value per station from 0 to incrementCount inclusive, so a table of 10
    // increments gives 11 values.
    std::vector<double> result;
    for (int station = 0; station <= table.incrementCount; ++station) result.push_back(table.at(values, station));
    return result;
}

// A range's end stations get half their value and its interior the full value interpolated
// linearly: for 2 to 6 falling from 80 to 0, station 2 gets 80 / 2 = 40, stations 3, 4 and 5 get
// 60, 40 and 20, station 6 gets 0; a single station keeps its full value.
TEST(SpreadRow, EndsOfALongerRangeTakeHalfTheirValue) {
    const struct {
        const char* name;
        int a, b;
        double start, end;
        std::vector<double> q;  // stations 0 ... 10
    } cases[] = {
        {"single station", 10, 10, 100.0, 100.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {"constant range", 0, 10, 100.0, 100.0, {50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 50}},
        {"linear range", 0, 10, 0.0, 100.0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 50}},
        {"falling range within", 2, 6, 80.0, 0.0, {0, 0, 40, 60, 40, 20, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationTable table;
        prepareStationTable(table, 10, {});
        // Only Q is set in each RowValues, so spreadRow returns true for an ordered range and the
        // S column stays zero.
        EXPECT_TRUE(spreadRow(table, c.a, c.b, RowValues{.Q = c.start}, RowValues{.Q = c.end}));
        EXPECT_EQ(column(table, table.Q), c.q);
        EXPECT_EQ(column(table, table.S), std::vector<double>(11, 0.0));
    }
}

// Station 10 ends both ranges, so its halves add up to 1.0E10 / 2 + 3.0E10 / 2 = 2.0E10.
TEST(SpreadRow, RangesThatMeetGiveTheFullValueAtTheirCommonStation) {
    StationTable table;
    prepareStationTable(table, 20, {});
    spreadRow(table, 0, 10, RowValues{.EI = 1.0E10}, RowValues{.EI = 1.0E10});
    spreadRow(table, 10, 20, RowValues{.EI = 3.0E10}, RowValues{.EI = 3.0E10});
    EXPECT_EQ(table.at(table.EI, 9), 1.0E10);
    EXPECT_EQ(table.at(table.EI, 10), 2.0E10);
    EXPECT_EQ(table.at(table.EI, 11), 3.0E10);
}

// A range from 6 down to 5 is refused: spreadRow returns false and every station stays zero.
TEST(SpreadRow, RangeEndingBeforeItStartsAddsNothing) {
    StationTable table;
    prepareStationTable(table, 10, {});
    EXPECT_FALSE(spreadRow(table, 6, 5, RowValues{.Q = 1.0}, RowValues{.Q = 1.0}));
    EXPECT_EQ(column(table, table.Q), std::vector<double>(11, 0.0));
}

// A wall of 20 increments with two wall sections over stations 0-10 (E I 1.0E10) and 10-20
// (tapered from 2.0E10 to 3.0E10): increments of 12 in, sections of 10 ft and a width of 96 in in
// English units; increments of 0.5 m, sections of 5 m and a width of 1 m in SI.
class StiffnessAndLoadTable : public ::testing::Test {
protected:
    // Builds a fresh StepContext on each call, so one test can build several inputs in a loop; 20
    // increments of 12 in put the 10 ft section boundary on station 10, and in SI 20 of 0.5 m with
    // 5 m sections put it there too.
    void build(const std::string& input, int tieBackCount = 0, int unitFlag = 1) {
        const bool si = unitFlag == 2;
        step = std::make_unique<StepContext>(input, unitFlag, 20, si ? 0.5 : 12.0);
        ProblemData& data = step->data;
        data.control.tieBackCount = tieBackCount;
        data.wall.analysisWidth = si ? 1.0 : 96.0;
        data.crossSections.resize(2);
        data.crossSections[0].EItop = data.crossSections[0].EIbottom = 1.0E10;
        data.crossSections[1].EItop = 2.0E10;
        data.crossSections[1].EIbottom = 3.0E10;
        const double sectionLength = si ? 5.0 : 10.0;
        data.wallSections = {{0.0, sectionLength, 1}, {sectionLength, 2 * sectionLength, 2}};
        // These depths are preset so the tests can tell the depths the table replaces from those
        // it keeps.
        data.stiffnessAndLoad.topSupportDepth = -1.0;  // left by an earlier problem
        data.stiffnessAndLoad.bottomSupportDepth = -2.0;
        // The stations and stiffness-and-load records are moved into the call, so results are read
        // from built, not from step->data.
        built = buildStiffnessAndLoadTable(step->reader, data.control, data.wall, data.wallSections,
                                           data.crossSections, std::move(data.stations),
                                           std::move(data.stiffnessAndLoad), {});
        echoStiffnessAndLoadTable(step->report, built, *data.units);
    }
    const StationTable& stations() const { return built.stations; }
    const StiffnessAndLoad& table() const { return built.stiffnessAndLoad; }

    // Held by pointer because StepContext can be neither copied nor assigned, so build replaces it
    // by making a new one.
    std::unique_ptr<StepContext> step;
    StiffnessAndLoadTableRead built;
};

// Every row kind: a single-station load (kind 1), a linear range opened (2), closed and reopened
// (4) and closed (3) with a couple at its end, two restraints (one of a range) and a tie-back.
const char* const everyKindInput = R"(4
1 5 5 1000.0 0.0 0.0
2 0 0 0.0 0.0 -500.0
2 0 4 100.0 0.0 -500.0
1 0 8 0.0 6000.0 -500.0
2
12 12 1 5000.0 0.0
14 18 1 100.0 2.0E6
10 1.5 29000000 15 30 8 50000
)";

// The first four echo rows are the two wall sections, then one row per record in input order;
// station 12 of the taper from 2.0E10 at 10 to 3.0E10 at 20 shows 2.2E10, and the tie-back's load
// -4.330E+04 and spring 2.093E+05 appear at its station 10.
TEST_F(StiffnessAndLoadTable, EveryRowKindIsPrintedAsItIsHandled) {
    build(everyKindInput, 1);
    // clang-format off
    EXPECT_EQ(step->report.str(),
        "\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *        STIFFNESS AND LOAD DATA                 *\n"
        "      **************************************************\n"
        "\n"
        "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,\n"
        "      S - STIFFNESS OF TRANSVERSE RESISTANCE,\n"
        "      T - TORQUE,             P - AXIAL LOAD,\n"
        "      R - STIFFNESS OF TORSIONAL RESISTANCE.\n"
        "\n"
        "\n"
        "     FROM TO CONTD     EI         Q        S        T         R         P\n"
        "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS\n"
        "        0      1  1.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "           10  0  1.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "       10      1  2.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "           20  0  3.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "        5   5  0  1.000E+10 1.000E+03 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "        0      1  5.000E+09 0.000E+00 0.000E+00 0.000E+00 0.000E+00-5.000E+02\n"
        "            4  1  5.000E+09 1.000E+02 0.000E+00 0.000E+00 0.000E+00-5.000E+02\n"
        "            8  0  5.000E+09 0.000E+00 0.000E+00 6.000E+03 0.000E+00-5.000E+02\n"
        "       12  12  0  2.200E+10 0.000E+00 5.000E+03 0.000E+00 0.000E+00 0.000E+00\n"
        "       14  18  0  2.400E+10 0.000E+00 1.000E+02 0.000E+00 2.000E+06 0.000E+00\n"
        "       10  10  0  1.500E+10-4.330E+04 2.093E+05 0.000E+00 0.000E+00 0.000E+00\n"
        "\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                  TIE BACK DATA                 *\n"
        "      **************************************************\n"
        "\n"
        "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.\n"
        "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE\n"
        "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS\n"
        "       1.000E+01 1.500E+00 2.900E+07 1.500E+01 3.000E+01 8.000E+00 5.000E+04\n");
    // clang-format on
    testing::expectLinesInOrder(step->report.str(), testing::echoReferenceLines(1, 12));
}

// In SI the tie-back at 3.0 m falls on station 3.0 / 0.5 = 6, with spring 0.001 × 2.0E8 / (2.0 ×
// 5.0) = 2.0E4 and load -(1 / 2) × 200 = -100 from a width of 1 m over a spacing of 2 m.
TEST_F(StiffnessAndLoadTable, SiTableShowsKilonewtonsAndMetres) {
    build("1\n1 5 5 10.0 0 0\n0\n3.0 0.001 2.0E8 5.0 0.0 2.0 200.0\n", 1, 2);
    // clang-format off
    const std::string expected =
        "     FROM TO CONTD     EI         Q        S        T         R         P\n"
        "                    KN- M**2      KN      KN/ M     M- KN    M- KN      KN\n"
        "        0      1  1.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "           10  0  1.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "       10      1  2.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "           20  0  3.000E+10 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "        5   5  0  1.000E+10 1.000E+01 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "        6   6  0  1.000E+10-1.000E+02 2.000E+04 0.000E+00 0.000E+00 0.000E+00\n"
        "\n"
        "\n"
        "\n"
        "      **************************************************\n"
        "      *                  TIE BACK DATA                 *\n"
        "      **************************************************\n"
        "\n"
        "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.\n"
        "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE\n"
        "           M        M**2    KN/ M**2      M       DEG        M        KN\n"
        "       3.000E+00 1.000E-03 2.000E+08 5.000E+00 0.000E+00 2.000E+00 2.000E+02\n";
    // clang-format on
    const std::string report = step->report.str();
    // Guards the substr below, which compares only the tail of the report from the column heading
    // on.
    ASSERT_GE(report.size(), expected.size());
    EXPECT_EQ(report.substr(report.size() - expected.size()), expected);
}

// The load ranges 0 to 4 (Q 0 to 100) and 4 to 8 (Q 100 to 0, T 0 to 6000) meet at station 4,
// which gets 50 + 50 = 100, and station 5 adds the single load 1000 to 75; the input P of -500
// appears as +500, halved to 250 at stations 0 and 8.
TEST_F(StiffnessAndLoadTable, RowsAreSpreadOntoTheStations) {
    build(everyKindInput, 1);
    // The tie-back at 10 ft: with W = 12 s the spring is A E cos(30 deg) / (12 L) and the load
    // -PF cos(30 deg).
    const double cos30 = std::cos(30.0 * 3.1415998935699463 / 180.0);
    // 1.5 × 29.0E6 × 0.866 / 180 is about 2.093E5, the spring echoed at station 10.
    const double K = 1.5 * 29.0E6 * cos30 / (12.0 * 15.0);
    // About -43,300, the load echoed at station 10.
    const double FH = -50000.0 * cos30;
    // clang-format off
    const std::vector<double> EI = {0.5E10, 1E10, 1E10, 1E10, 1E10, 1E10, 1E10, 1E10, 1E10, 1E10, 1.5E10,
                                    2.1E10, 2.2E10, 2.3E10, 2.4E10, 2.5E10, 2.6E10, 2.7E10, 2.8E10, 2.9E10, 1.5E10};
    const std::vector<double> Q = {0, 25, 50, 75, 100, 1075, 50, 25, 0, 0, FH, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> S = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, K, 0, 5000, 0, 50, 100, 100, 100, 50, 0, 0};
    const std::vector<double> T = {0, 0, 0, 0, 0, 1500, 3000, 4500, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> R = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1E6, 2E6, 2E6, 2E6, 1E6, 0, 0};
    const std::vector<double> P = {250, 500, 500, 500, 500, 500, 500, 500, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // clang-format on
    const struct {
        const char* name;
        const std::vector<double>& values;
        const std::vector<double>& expected;
    } columns[] = {{"EI", stations().EI, EI}, {"Q", stations().Q, Q}, {"S", stations().S, S},
                   {"T", stations().T, T},    {"R", stations().R, R}, {"P", stations().P, P}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        const std::vector<double> actual = column(stations(), c.values);
        // The tolerance is relative to the expected value, so an expected 0 must be matched
        // exactly.
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], c.expected[i], 1.0E-6 * std::abs(c.expected[i])) << "station " << i;
    }
    EXPECT_EQ(stations().at(stations().EI, 21), 0.0);  // nothing beyond the tip
    ASSERT_EQ(built.tieBacks.size(), 1u);
    // The tie-back depth of 10 ft is 120 in, which is station 120 / 12 = 10.
    EXPECT_EQ(built.tieBacks[0].station, 10);
}

TEST_F(StiffnessAndLoadTable, CouplesRestraintsSupportsAndRowCountAreKept) {
    build(everyKindInput, 1);
    ASSERT_EQ(table().appliedCouples.size(), 1u);
    EXPECT_EQ(table().appliedCouples[0].station, 0);
    EXPECT_EQ(table().appliedCouples[0].value, 6000.0 / 24.0);  // t / (2h)
    ASSERT_EQ(table().restraints.size(), 2u);
    EXPECT_EQ(table().restraints[1].from, 14);
    EXPECT_EQ(table().restraints[1].to, 18);
    EXPECT_EQ(table().restraints[1].r, 2.0E6);
    // Seven rows: four load records, two restraint records and one tie-back.
    EXPECT_EQ(table().tableRowCount, 7);
    EXPECT_EQ(table().topSupportDepth, 12 * 12.0);     // restraint row 1, a single station
    EXPECT_EQ(table().bottomSupportDepth, 10 * 12.0);  // the tie-back, the last row of its pass
}

// Depths are station × 12 in: load stations 3 and 7 give 36 and 84, restraint station 9 gives 108,
// tie-backs at 5 and 15 ft give 60 and 180; where only ranges are given, the preset -1 and -2
// remain.
TEST_F(StiffnessAndLoadTable, SupportDepthsComeFromSingleStationRowsOrStay) {
    const struct {
        const char* name;
        std::string input;
        int tieBackCount;
        double top, bottom;
        int rowCount;
    } cases[] = {
        {"first and last load record", "2\n1 3 3 1 0 0\n1 7 7 1 0 0\n0\n", 0, 36.0, 84.0, 2},
        {"ranges keep the old depths", "1\n1 0 5 1 0 0\n1\n2 4 1 1.0 0\n", 0, -1.0, -2.0, 2},
        {"last restraint", "0\n2\n1 3 1 1.0 0\n9 9 1 1.0 0\n", 0, -1.0, 108.0, 2},
        {"first and last tie-back", "0\n0\n5 1 1 1 0 1 0\n15 1 1 1 0 1 0\n", 2, 60.0, 180.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.input, c.tieBackCount);
        EXPECT_EQ(table().topSupportDepth, c.top);
        EXPECT_EQ(table().bottomSupportDepth, c.bottom);
        EXPECT_EQ(table().tableRowCount, c.rowCount);
    }
}

// The range opened at 8 is closed at 5; this is no fault but sets stationsNotInOrder, and the echo
// ends with the closing row, two blank lines and the stop message, with no tie-back block.
TEST_F(StiffnessAndLoadTable, RangeEndingBeforeItStartsStopsTheRunAfterItsRow) {
    build("2\n2 8 8 1 0 0\n1 0 5 1 0 0\n0\n");
    EXPECT_TRUE(built.stationsNotInOrder);
    EXPECT_FALSE(built.fault);
    EXPECT_TRUE(step->report.str().ends_with(
        "        8      1  1.000E+10 1.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "            5  0  5.000E+09 1.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
        "\n"
        "\n"
        "     ERROR STOP -- STATIONS NOT IN ORDER\n"))
        << step->report.str();
}

TEST_F(StiffnessAndLoadTable, ClosingRowNeedsNoFirstStation) {
    // The closing row's first station, 99, is not used: the range runs from the opening row's 0 to
    // 10, so station 9 gets 9 / 10 of 100 = 90.
    build("2\n2 0 0 0 0 0\n1 99 10 100 0 0\n0\n");
    EXPECT_EQ(stations().at(stations().Q, 9), 90.0);
}

// With 20 increments stations run from -3 to 23 and tie-back depths from -3 ft to 20 ft; a code of
// 2 on the last record of a pass leaves its range open and is refused, and no case prints the
// tie-back block.
TEST_F(StiffnessAndLoadTable, FaultsNameTheRecordAndTheValue) {
    const struct {
        const char* name;
        std::string input;
        int tieBackCount;
        const char* message;
    } cases[] = {
        {"continuation code 3 in a load record", "1\n3 0 5 1 0 0\n", 0,
         "walls.dat:2: problem 1, load record 1 of 1, value 1: expected a continuation code of 1 or 2, found '3'"},
        {"continuation code 0 in a restraint record", "0\n1\n0 5 0 1.0 0\n", 0,
         "walls.dat:3: problem 1, restraint record 1 of 1, value 3: expected a continuation code of 1 or 2, found '0'"},
        {"load range past the table", "1\n1 0 24 1 0 0\n", 0,
         "walls.dat:2: problem 1, load record 1 of 1, value 3: expected a station from -3 to 23, found '24'"},
        {"restraint above the table", "0\n1\n-4 0 1 1.0 0\n", 0,
         "walls.dat:3: problem 1, restraint record 1 of 1, value 1: expected a station from -3 to 23, found '-4'"},
        {"last load record leaves its range open", "2\n2 0 0 1 0 0\n2 0 5 1 0 0\n", 0,
         "walls.dat:3: problem 1, load record 2 of 2, value 1: "
         "expected a continuation code of 1, as the last record must close its range, found '2'"},
        {"last restraint leaves its range open", "0\n1\n0 0 2 1.0 0\n5 1 1 1 0 1 0\n", 1,
         "walls.dat:3: problem 1, restraint record 1 of 1, value 3: "
         "expected a continuation code of 1, as the last record must close its range, found '2'"},
        {"more restraints than the table keeps", "0\n21\n", 0,
         "walls.dat:2: problem 1, restraint count record, value 1: expected at most 20 restraint records, found '21'"},
        {"tie-back below the table", "0\n0\n24 1 1 1 0 1 0\n", 1,
         "walls.dat:3: problem 1, tie-back 1 of 1, value 1: expected a depth from -3 ft to 20 ft (stations -3 to 20), found '24.0'"},
        {"tie-back without unbonded length", "0\n0\n5 1 1 0 0 1 0\n", 1,
         "walls.dat:3: problem 1, tie-back 1 of 1, value 4: expected a non-zero unbonded length, found '0.0'"},
        {"tie-back without spacing", "0\n0\n5 1 1 1 0 0 0\n", 1,
         "walls.dat:3: problem 1, tie-back 1 of 1, value 6: expected a non-zero anchor spacing, found '0.0'"},
        {"tie-back that overflows", "0\n0\n5 1.0E300 1.0E300 1 0 1 0\n", 1,
         "walls.dat:3: problem 1, tie-back 1 of 1: expected values whose spring and prestress load are finite numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.input, c.tieBackCount);
        ASSERT_TRUE(built.fault);
        EXPECT_EQ(built.fault->message(), c.message);
        EXPECT_EQ(step->report.str().find("TIE BACK DATA"), std::string::npos);
    }
}

// Depth 3.05 over 0.5 m increments is station 6.1, rounded down to 6, while 3.25 gives 6.5,
// rounded away from zero to 7; with W = 1 and s = 2 the spring is A E W / (s L) = 2.0E4 and the
// load -(W / s) × P = -100.
TEST(TieBackToStation, SiSpringAndLoadTakeTheWidthOverTheSpacing) {
    TieBack tieBack{.depth = 3.05, .area = 0.001, .modulus = 2.0E8, .unbondedLength = 5.0, .angle = 0.0,
                    .spacing = 2.0, .prestress = 200.0};
    tieBackToStation(tieBack, 0.5, 1.0, UnitSystem::si);
    EXPECT_EQ(tieBack.station, 6);                        // 6.1 rounds down
    EXPECT_DOUBLE_EQ(tieBack.stiffness, 0.001 * 2.0E8 / (2.0 * 5.0));
    EXPECT_DOUBLE_EQ(tieBack.prestressLoad, -0.5 * 200.0);
    tieBack.depth = 3.25;                                 // 6.5: half away from zero
    tieBackToStation(tieBack, 0.5, 1.0, UnitSystem::si);
    EXPECT_EQ(tieBack.station, 7);
}

// The default rule scales the axial stiffness by cos α once and TieBackStiffness::cosineSquared
// scales it twice, while the prestress load is -(W / s) × P × cos α under either rule.
TEST(TieBackToStation, AnInclinedTendonIsAHorizontalSpringOfItsAxialStiffnessResolvedTwice) {
    // A head that moves d horizontally stretches the tendon by d cos(alpha); the tendon force acts
    // at alpha. The deck's rule resolves once; the prestress is resolved once either way.
    const double alpha = 30.0 * 3.1416f / 180.0;
    TieBack tieBack{.depth = 3.0, .area = 0.001, .modulus = 2.0E8, .unbondedLength = 5.0, .angle = 30.0,
                    .spacing = 2.0, .prestress = 200.0};
    tieBackToStation(tieBack, 0.5, 1.0, UnitSystem::si);
    EXPECT_DOUBLE_EQ(tieBack.stiffness, 0.001 * 2.0E8 * std::cos(alpha) / (2.0 * 5.0));
    tieBackToStation(tieBack, 0.5, 1.0, UnitSystem::si, TieBackStiffness::cosineSquared);
    EXPECT_DOUBLE_EQ(tieBack.stiffness, 0.001 * 2.0E8 * std::cos(alpha) * std::cos(alpha) / (2.0 * 5.0));
    EXPECT_DOUBLE_EQ(tieBack.prestressLoad, -0.5 * 200.0 * std::cos(alpha));
}

}  // namespace
}  // namespace kestro::input
