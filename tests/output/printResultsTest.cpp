// The results report: the station table, restraint, tie-back and node results, and the couples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "output/printResults.h"
#include "wall/prepareStationTable.h"
#include "wall/solveStationTable.h"
#include "wall/tieBackForces.h"
#include "wall/wallProblem.h"
#include "wall/stationResults.h"

namespace kestro {
namespace {

using testing::WallProblem;

// The cantilever of N = 4, h = 1, EI = 1 under a load of 1 at its top, fixed at its tip; once
// solved: y = 25 (station -1), 18, 11, 5, 1, 0, 1 (station 5); moments 0, 1, 2, 3 and 2 at the tip,
// where the restraining couple acts through stations 3 and 5.
struct SolvedCantilever {
    // English runs use an increment of 12 in, so station depths in inches print as whole feet. SI
    // runs use 1. The specified condition fixes the tip at station 4. The top load is set after
    // prepare(), and an iteration limit of 0 asks for a linear run.
    explicit SolvedCantilever(int unitFlag = 2) : problem(4, unitFlag == 1 ? 12.0 : 1.0, 1.0, unitFlag) {
        problem.data.specifiedConditions = {{3, 4, 0.0, 0.0}};
        problem.prepare();
        problem.Q(0) = 1.0;
        problem.data.wall.maxIterations = 0;
    }
    // Solves the problem as it stands and returns the results it prints after the verdict.
    std::string print() {
        // The report is cleared after the solve, so the returned text holds only what printResults
        // writes.
        problem.solve();
        problem.report.str("");
        problem.printResults();
        return problem.report.str();
    }
    WallProblem problem;
};

// Shear is the central difference of moment over 2h. At station 0 it is (M1 - 0) / 2 = 0.5, since
// the moment above the top is taken as zero. At station 3 it is (2 - 2) / 2 = 0. The node reaction
// of -1 at the tip balances the top load of 1.
TEST(PrintResults, StationTableAndNodeReactionsOfACantilever) {
    SolvedCantilever cantilever;
    // clang-format off
    EXPECT_EQ(cantilever.print(),
        "\n"
        "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA    EI\n"
        "              M           M          RAD       KN- M         KN        KN/ M         KN       KN- M**2\n"
        "   ------    ----        ----       -----      ------      ------    ---------   ---------   ---------\n"
        "     0   0.000E+00   1.800E+01  -7.000E+00   0.000E+00   5.000E-01   0.000E+00   1.000E+00   1.000E+00\n"
        "     1   1.000E+00   1.100E+01  -6.500E+00   1.000E+00   1.000E+00   0.000E+00   0.000E+00   1.000E+00\n"
        "     2   2.000E+00   5.000E+00  -5.000E+00   2.000E+00   1.000E+00   0.000E+00   0.000E+00   1.000E+00\n"
        "     3   3.000E+00   1.000E+00  -2.500E+00   3.000E+00   0.000E+00   0.000E+00  -2.000E+00   1.000E+00\n"
        "     4   4.000E+00   0.000E+00   0.000E+00   2.000E+00  -1.500E+00   0.000E+00  -1.000E+00   1.000E+00\n"
        "\n"
        "\n"
        "     NODE REACTIONS\n"
        "     --------------\n"
        "\n"
        "     N     STA         X            FORCE    \n"
        "                       M             KN\n"
        "   -----  -----    --------    --------------\n"
        "     1      4     4.000E+00      -1.0000E+00\n");
    // clang-format on
}

// With h = 12 in, station 3 lies at 36 in and prints as 3.000E+00 FT, while the deflection column
// stays in IN.
TEST(PrintResults, EnglishUnitLineAndDepthsInFeet) {
    SolvedCantilever cantilever(1);
    const std::string report = cantilever.print();
    EXPECT_NE(report.find("\n             FT          IN          RAD      LBS-IN        LBS       LBS/IN        LBS      LBS-IN**2\n"),
              std::string::npos) << report;
    EXPECT_NE(report.find("\n     3   3.000E+00 "), std::string::npos) << report;  // 36 in is 3 ft
    EXPECT_NE(report.find("\n                      FT            LBS\n"), std::string::npos) << report;
}

// The printed values match the first restraint acting on stations 2 to 3 with springs of 10 and
// 100. At station 2: 10 × y (5) = 50, and 100 × slope (-5) = -500. At station 3: 10 × 1 = 10, and
// 100 × -2.5 = -250. The second restraint, whose first station exceeds its second, adds no row.
TEST(PrintResults, RestraintResultsGiveSpringForceAndMomentPerStation) {
    SolvedCantilever cantilever;
    cantilever.problem.data.stiffnessAndLoad.restraints = {{2, 3, 10.0, 100.0}, {3, 2, 1.0, 1.0}};
    const std::string report = cantilever.print();
    // clang-format off
    const std::string expected =
        "\n"
        "\n"
        "     LATERAL AND ROTATIONAL RESTRAINT RESULTS\n"
        "     ----------------------------------------\n"
        "\n"
        "     STA         X             FORCE           MOMENT\n"
        "                 M               KN            KN-  M\n"
        "    -----    ---------       ---------       ---------\n"
        "       2     2.000E+00       5.0000E+01      -5.0000E+02\n"
        "       3     3.000E+00       1.0000E+01      -2.5000E+02\n"
        "\n"
        "\n"
        "     NODE REACTIONS\n";
    // clang-format on
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

// The pure tie-back keeps H = F = -3 and has an anchor force of -3 × 2 / 1 = -6. The inclined one
// has F = -11 / 0.5 = -22 and an anchor force of -22 × 0.5 / 1 = -11.
TEST(PrintResults, TieBackResultsGiveTheForcesAtTheAnchors) {
    SolvedCantilever cantilever;
    TieBack pure;  // no stiffness: its prestress load is its horizontal force
    pure.depth = 1.0;
    pure.station = 1;
    pure.prestressLoad = -3.0;
    pure.spacing = 2.0;
    TieBack inclined;
    inclined.depth = 2.0;
    inclined.station = 2;
    inclined.stiffness = 2.0;
    inclined.prestressLoad = -1.0;
    inclined.angle = 60.0;
    inclined.spacing = 0.5;
    cantilever.problem.data.tieBacks = {pure, inclined};
    // The tie-back count in the control record is set to match the list of two.
    cantilever.problem.data.control.tieBackCount = 2;
    cantilever.problem.data.wall.analysisWidth = 1.0;
    const std::string report = cantilever.print();
    // H = -1 - 2 x 5 = -11; F = H / cos 60 deg; one anchor carries F s / W.
    // clang-format off
    const std::string expected =
        "\n"
        "\n"
        "     TIE BACK RESULTS\n"
        "     ----------------\n"
        "\n"
        "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK\n"
        "                       M             KN                KN                KN\n"
        "   -----  -----    --------     --------------   --------------   --------------\n"
        "     1      1     1.000E+00      -3.0000E+00      -3.0000E+00      -6.0000E+00\n"
        "     2      2     2.000E+00      -1.1000E+01      -2.2000E+01      -1.1000E+01\n";
    // clang-format on
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

// The second argument, 0.5, is the deflection at the anchor: H = -500 - 100 × 0.5 = -550. In SI
// the anchor factor is 8 / 2 = 4; in English it is 12 × 8 / 24 = 4. A width of 0 gives an anchor
// force of 0.
TEST(TieBackForces, AnchorForceFollowsTheUnitSystem) {
    TieBack tieBack;
    tieBack.stiffness = 100.0;
    tieBack.prestressLoad = -500.0;
    tieBack.angle = 30.0;
    tieBack.spacing = 8.0;  // ft in English units, m in SI
    // The cosine is built from pi rounded to a float, so that EXPECT_DOUBLE_EQ matches the tendon
    // force to the last bit.
    const double cosine = std::cos(30.0 * static_cast<double>(3.1416f) / 180.0);
    const struct {
        const char* name;
        UnitSystem units;
        double width;
        double anchorPerTendon;
    } cases[] = {
        {"SI: s / W", UnitSystem::si, 2.0, 4.0},
        {"English: 12 s / W", UnitSystem::english, 24.0, 4.0},
        {"no width", UnitSystem::si, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TieBackForce force = tieBackForces(tieBack, 0.5, c.width, c.units);
        EXPECT_DOUBLE_EQ(force.horizontal, -550.0);
        EXPECT_DOUBLE_EQ(force.tendon, -550.0 / cosine);
        EXPECT_DOUBLE_EQ(force.anchor, c.anchorPerTendon * force.tendon);
    }
}

// With no deflections set, only the couple of 4 at station 3 contributes. Its equivalent forces of
// -4 and +4 land at stations 2 and 4 and are taken out of the net force, and shear becomes -2, -4,
// -2 there.
TEST(ComputeResults, AppliedCouplesAreTakenOutOfShearAndNetForce) {
    StationTable table;
    prepareStationTable(table, 6, {});
    const AppliedCouple couple{3, 4.0};
    const ResultColumns results = computeResults(table, {.incrementLength = 1.0, .appliedCouples = std::span(&couple, 1)});
    const double netForce[] = {0, 0, -4, 0, 4, 0, 0, 0};
    const double shear[] = {0, 0, -2, -4, -2, 0, 0, 0};
    for (int I = 0; I <= 7; ++I) {
        EXPECT_EQ(results.netForce[I], netForce[I]) << I;
        EXPECT_EQ(results.shear[I], shear[I]) << I;
    }
}

TEST(ComputeResults, NetForcesBalanceTheSpringsOfABeamUnderACouple) {
    // A free beam on springs with a couple of 6 at station 5: once the couple's equivalent forces are
    // taken out, the net force of every station is the spring force alone.
    const int N = 10;
    const double h = 0.5, couple = 6.0;
    StationTable table;
    prepareStationTable(table, N, {});
    for (int I = 0; I <= N; ++I) {
        table.at(table.EI, I) = 20.0;
        table.at(table.Stotal, I) = 3.0;
    }
    table.at(table.T, 5) = couple;
    solveStationTable(table, h, {}, 0.0, 1.0e30);
    extrapolateEndDeflections(table);
    // The equivalent force of the couple is 6 / (2 × 0.5) = 6, a pair of forces acting 2h apart.
    const AppliedCouple applied{5, couple / (2.0 * h)};
    const ResultColumns results = computeResults(table, {.incrementLength = h, .appliedCouples = std::span(&applied, 1)});
    double sumOfForces = 0.0;
    for (int I = 0; I <= N; ++I) {
        EXPECT_NEAR(results.netForce[I], -3.0 * table.at(table.y, I), 1.0e-12) << I;
        sumOfForces += results.netForce[I];
    }
    // Net forces that sum to zero show the free beam in equilibrium.
    EXPECT_NEAR(sumOfForces, 0.0, 1.0e-12);
    // A nonzero top deflection shows that the solve actually moved the beam, so the checks above
    // are not satisfied trivially by zeros.
    EXPECT_NE(table.at(table.y, 0), 0.0);
}

TEST(ComputeResults, TopStationTakesTheMomentAboveItAsZero) {
    StationTable table;
    prepareStationTable(table, 4, {});
    for (int I = -1; I <= 6; ++I) table.at(table.y, I) = I * I * I;
    for (int I = 0; I <= 4; ++I) table.at(table.EI, I) = 2.0;
    const ResultColumns results = computeResults(table, {.incrementLength = 1.0});
    // M(I) = 2 x 6I = 12 I.
    EXPECT_EQ(results.moment[0], 0.0);
    EXPECT_EQ(results.moment[1], 12.0);
    // Shear at station 0 is (12 - 0) / (2 × 1) = 6 and net force is 12 - 2 × 0 = 12. Both would
    // differ if M(-1) = -12 were used.
    EXPECT_EQ(results.shear[0], 12.0 / 2.0);
    EXPECT_EQ(results.netForce[0], 12.0 - 2.0 * 0.0);
}

}  // namespace
}  // namespace kestro
