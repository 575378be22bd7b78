// The direct solution of the station equations against closed-form beam solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "wall/prepareStationTable.h"
#include "wall/solveStationTable.h"

namespace kestro {
namespace {

// Relative round-off of the elimination: the beam equations grow worse conditioned with N, and
// the error of a double-precision solution stays below this bound (about 5e-7 at N = 1024).
double roundOff(int N) { return 2.0e-15 * N * N * N + 1.0e-13; }

// A table of constant EI over stations 0 ... N, nothing else, with the given conditions.
StationTable beam(int N, double EI, const std::vector<SpecifiedCondition>& conditions = {}) {
    StationTable table;
    prepareStationTable(table, N, conditions);
    for (int I = 0; I <= N; ++I) table.at(table.EI, I) = EI;
    return table;
}

double moment(const StationTable& t, int I, double h) {
    return t.at(t.EI, I) * (t.at(t.y, I - 1) - 2.0 * t.at(t.y, I) + t.at(t.y, I + 1)) / (h * h);
}

SolutionFigures solve(StationTable& table, double h, const std::vector<SpecifiedCondition>& conditions) {
    return solveStationTable(table, h, conditions, 1.0e-12, 1.0e30);
}

TEST(SolveStationTable, CantileverWithTopLoadTendsToQL3Over3EI) {
    const double L = 10.0, EI = 1000.0, Q = 2.0;
    const double closedForm = Q * L * L * L / (3.0 * EI);
    double previousError = 1.0;
    for (int N : {4, 16, 64, 256, 1024}) {
        SCOPED_TRACE(N);
        const double h = L / N;
        const std::vector<SpecifiedCondition> fixedTip{{3, N, 0.0, 0.0}};
        StationTable table = beam(N, EI, fixedTip);
        table.at(table.Qtotal, 0) = Q;
        solve(table, h, fixedTip);
        // The second differences reproduce the cubic exactly. At the tip the restraining couple acts
        // through stations N - 1 and N + 1, so the tip station carries half the moment QL and the top
        // deflection converges in the first order of h: QL^3/3EI - QL^2 h/4EI + QL h^2/6EI.
        const double discrete = closedForm - Q * L * L * h / (4.0 * EI) + Q * L * h * h / (6.0 * EI);
        EXPECT_NEAR(table.at(table.y, 0), discrete, roundOff(N) * closedForm);
        const double error = std::fabs(table.at(table.y, 0) - closedForm) / closedForm;
        EXPECT_LT(error, previousError / 3.0);
        previousError = error;
        EXPECT_NEAR(moment(table, 0, h), 0.0, roundOff(N) * Q * L);
        for (int I : {1, N / 2, N - 1}) EXPECT_NEAR(moment(table, I, h), Q * I * h, roundOff(N) * Q * L) << I;
        EXPECT_NEAR(moment(table, N, h), Q * L / 2.0, roundOff(N) * Q * L);
        EXPECT_EQ(table.at(table.y, N), 0.0);
    }
}

TEST(SolveStationTable, SimplySupportedBeamUnderUniformLoadTendsTo5qL4Over384EI) {
    const double L = 12.0, EI = 2.0e4, q = 3.0;
    const double closedForm = 5.0 * q * std::pow(L, 4) / (384.0 * EI);
    for (int N : {4, 16, 64, 256, 1024}) {
        SCOPED_TRACE(N);
        const double h = L / N;
        const std::vector<SpecifiedCondition> supports{{1, 0, 0.0, 0.0}, {1, N, 0.0, 0.0}};
        StationTable table = beam(N, EI, supports);
        for (int I = 0; I <= N; ++I) table.at(table.Qtotal, I) = q * h;
        solve(table, h, supports);
        // The second difference of the quartic deflection adds q h^2 x (L - x) / 24EI.
        const double discrete = closedForm + q * h * h * L * L / (96.0 * EI);
        EXPECT_NEAR(table.at(table.y, N / 2), discrete, roundOff(N) * closedForm);
        EXPECT_NEAR(table.at(table.y, N / 2), closedForm, 0.8 / (N * N) * closedForm + roundOff(N) * closedForm);
        EXPECT_NEAR(moment(table, N / 2, h), -q * L * L / 8.0, roundOff(N) * q * L * L);
    }
}

TEST(SolveStationTable, LongBeamOnUniformSpringsUnderPointLoad) {
    // beta = (k / 4EI)^(1/4) = 1: the beam extends ten decay lengths on each side of the load.
    const double EI = 1.0, k = 4.0, P = 5.0, L = 20.0;
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    for (int N : {50, 200, 800}) {
        SCOPED_TRACE(N);
        const double h = L / N;
        const int centre = N / 2;
        StationTable table = beam(N, EI);
        for (int I = 0; I <= N; ++I) table.at(table.Stotal, I) = k * h;
        table.at(table.Qtotal, centre) = P;
        solve(table, h, {});
        // The scheme is second order in beta h.
        const double tolerance = (beta * h) * (beta * h);
        EXPECT_NEAR(table.at(table.y, centre), P * beta / (2.0 * k), tolerance * P * beta / (2.0 * k));
        EXPECT_NEAR(moment(table, centre, h), -P / (4.0 * beta), tolerance * P / (4.0 * beta));
        const double x = 2.0;  // y(x) = P beta / 2k e^(-beta x) (cos beta x + sin beta x)
        const double away = P * beta / (2.0 * k) * std::exp(-beta * x) * (std::cos(beta * x) + std::sin(beta * x));
        EXPECT_NEAR(table.at(table.y, centre + static_cast<int>(x / h)), away, tolerance * P * beta / (2.0 * k));
    }
}

TEST(SolveStationTable, SpecifiedDeflectionsAndSlopesAreMetExactly) {
    const double h = 0.5;
    const int N = 40;
    const struct {
        const char* name;
        std::vector<SpecifiedCondition> conditions;
    } cases[] = {
        {"deflection", {{1, 12, 0.25, 0.0}}},
        {"slope", {{2, 12, 0.0, -0.02}}},
        {"deflection and slope", {{3, 12, 0.25, -0.02}}},
        {"deflection and slope at the top", {{3, 0, -0.1, 0.03}}},
        {"several in order", {{0, 3, 0.1, 0.0}, {2, 12, 0.0, 0.01}, {4, 30, -0.05, 0.002}, {1, 40, 0.0, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A free beam on springs with a load, so that every condition has something to hold.
        StationTable table = beam(N, 50.0, c.conditions);
        for (int I = 0; I <= N; ++I) table.at(table.Stotal, I) = 2.0 * h;
        table.at(table.Qtotal, 20) = 3.0;
        solve(table, h, c.conditions);
        for (const SpecifiedCondition& condition : c.conditions) {
            const int m = condition.station;
            if (condition.caseCode != 2) {
                EXPECT_EQ(table.at(table.y, m), condition.deflection) << m;
            }
            if (condition.caseCode >= 2) {
                const double slope = (table.at(table.y, m + 1) - table.at(table.y, m - 1)) / (2.0 * h);
                EXPECT_NEAR(slope, condition.slope, 1.0e-12) << m;
            }
        }
    }
}

TEST(SolveStationTable, ZeroPivotGivesZeroDeflectionAndTheSolutionCompletes) {
    StationTable table = beam(10, 0.0);
    table.at(table.Qtotal, 5) = 1.0;
    const SolutionFigures figures = solve(table, 1.0, {});
    for (int I = -1; I <= 11; ++I) EXPECT_EQ(table.at(table.y, I), 0.0) << I;
    EXPECT_EQ(figures.maxChange, 0.0);
}

TEST(SolveStationTable, StationsBeyondTheSolvedOnesDoNotInfluenceTheResult) {
    const int N = 8;
    const std::vector<SpecifiedCondition> fixedTip{{3, N, 0.0, 0.0}};
    StationTable clean = beam(N, 10.0, fixedTip);
    clean.at(clean.Qtotal, 0) = 1.0;
    StationTable dirty = clean;
    dirty.at(dirty.y, N + 2) = 1.0e6;
    dirty.at(dirty.y, N + 3) = -3.0e5;
    solve(clean, 1.0, fixedTip);
    solve(dirty, 1.0, fixedTip);
    for (int I = -1; I <= N + 1; ++I) EXPECT_EQ(dirty.at(dirty.y, I), clean.at(clean.y, I)) << I;
}

TEST(SolveStationTable, FiguresCountStationsStrictlyBeyondTheLimits) {
    // The cantilever of N = 4, h = 1, EI = 1, Q = 1 deflects 18, 11, 5, 1, 0 at stations 0 ... 4.
    const std::vector<SpecifiedCondition> fixedTip{{3, 4, 0.0, 0.0}};
    StationTable table = beam(4, 1.0, fixedTip);
    table.at(table.Qtotal, 0) = 1.0;
    SolutionFigures first = solveStationTable(table, 1.0, fixedTip, 1.0, 5.0);
    EXPECT_DOUBLE_EQ(first.maxChange, 18.0);
    EXPECT_EQ(first.nTol, 3);  // 18, 11 and 5 change by more than 1; 1 does not
    EXPECT_EQ(first.nMax, 2);  // 18 and 11 exceed 5; 5 does not
    const SolutionFigures second = solveStationTable(table, 1.0, fixedTip, 0.0, 18.0);
    EXPECT_EQ(second.maxChange, 0.0);
    EXPECT_EQ(second.nTol, 0);
    EXPECT_EQ(second.nMax, 0);
}

// A beam of EI = 1 on springs k = 4 per unit length (decay length 1) under a point load P at its
// centre, 20 long: its centre deflects P beta / 2k.
double springBeamCentreDeflection(int N, SolutionFigures& figures) {
    const double EI = 1.0, k = 4.0, P = 5.0, L = 20.0;
    const double h = L / N;
    StationTable table = beam(N, EI);
    for (int I = 0; I <= N; ++I) table.at(table.Stotal, I) = k * h;
    table.at(table.Qtotal, N / 2) = P;
    figures = solve(table, h, {});
    return table.at(table.y, N / 2);
}

TEST(SolveStationTable, RefinementRecoversTheAccuracyRoundingTakesFromFineMeshes) {
    // At h = 1/1000 the springs h^3 S lie thirteen digits below EI: the direct solution is about a
    // tenth of a percent off, refinement brings it back to the closed form within the h^2 error.
    const double closedForm = 5.0 * 1.0 / (2.0 * 4.0);
    const struct {
        const char* name;
        int N;
        SolutionAccuracy accuracy;
    } cases[] = {
        {"coarse: the direct solution stands", 200, SolutionAccuracy::direct},
        {"fine: refined", 20000, SolutionAccuracy::refined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SolutionFigures figures;
        const double y = springBeamCentreDeflection(c.N, figures);
        EXPECT_EQ(figures.accuracy, c.accuracy);
        const double h = 20.0 / c.N;
        EXPECT_NEAR(y, closedForm, (h * h + 1.0e-6) * closedForm);
        EXPECT_NEAR(figures.unbalancedForce, 0.0, 1.0e-9 * 5.0);
    }
}

TEST(SolveStationTable, SolutionThatRoundingSwampsNamesACountTheWallAllows) {
    SolutionFigures figures;
    springBeamCentreDeflection(200000, figures);
    EXPECT_EQ(figures.accuracy, SolutionAccuracy::untrusted);
    EXPECT_GT(figures.largestIncrementCount, 1000);
    ASSERT_LT(figures.largestIncrementCount, 200000);
    // The count it names solves, to the closed form.
    SolutionFigures allowed;
    const double y = springBeamCentreDeflection(figures.largestIncrementCount, allowed);
    EXPECT_NE(allowed.accuracy, SolutionAccuracy::untrusted);
    const double h = 20.0 / figures.largestIncrementCount;
    EXPECT_NEAR(y, 5.0 / 8.0, (h * h + 1.0e-6) * 5.0 / 8.0);
}

TEST(SolveStationTable, FreeBodyCarriesTheLoadOfAStationPinnedByAZeroPivot) {
    // Nothing holds the beam: the zero-pivot rule pins its last stations and the load goes unbalanced.
    const int N = 10;
    StationTable table = beam(N, 100.0);
    table.at(table.Qtotal, 2) = 3.0;
    const SolutionFigures free = solve(table, 1.0, {});
    EXPECT_GT(std::fabs(free.unbalancedForce) + std::fabs(free.unbalancedMoment), 1.0);
    EXPECT_DOUBLE_EQ(free.loadScale, 3.0);

    // A specified deflection carries it as a reaction, and the free body balances.
    const std::vector<SpecifiedCondition> fixedTip{{3, N, 0.0, 0.0}};
    StationTable held = beam(N, 100.0, fixedTip);
    held.at(held.Qtotal, 2) = 3.0;
    const SolutionFigures balanced = solve(held, 1.0, fixedTip);
    EXPECT_NEAR(balanced.unbalancedForce, 0.0, 1.0e-12);
    EXPECT_NEAR(balanced.unbalancedMoment, 0.0, 1.0e-12);
}

TEST(SolveStationTable, EndStationsAreExtrapolatedLinearly) {
    StationTable table = beam(3, 1.0);
    for (int I = -1; I <= 4; ++I) table.at(table.y, I) = I * I;
    extrapolateEndDeflections(table);
    EXPECT_EQ(table.at(table.y, -2), 2.0 * 1.0 - 0.0);
    EXPECT_EQ(table.at(table.y, 5), 2.0 * 16.0 - 9.0);
}

}  // namespace
}  // namespace kestro
