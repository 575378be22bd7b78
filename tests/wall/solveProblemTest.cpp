// The iteration of a problem: its limits, its verdicts, the monitoring table and the damping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/runStop.h"
#include "wall/oscillationDamping.h"
#include "wall/solveProblem.h"
#include "wall/wallProblem.h"

namespace kestro {
namespace {

using testing::WallProblem;

const std::string monitoringHeader =
    "\n\n     ITERATION MONITORING\n"
    "     --------------------\n"
    "\n"
    "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. \n"
    "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3\n"
    "    ----    ---------   -----------    ------      ------      ------      ------\n";

// The cantilever of N = 4, h = 1 m, EI = 1 under a load of 1 at its top, fixed at its tip: a linear
// problem whose deflections are 18, 11, 5, 1 and 0 at stations 0 ... 4.
struct CantileverProblem {
    CantileverProblem() : problem(4, 1.0, 1.0) {
        problem.data.runState.title = problem.data.runState.runTitle = "SHEET PILE" + std::string(70, ' ');
        problem.data.specifiedConditions = {{3, 4, 0.0, 0.0}};
        problem.prepare();
        problem.Q(0) = 1.0;
    }
    IterationVerdict solve(int maxIterations) {
        problem.data.wall.maxIterations = maxIterations;
        return problem.solve().verdict;
    }
    WallProblem problem;
};

class Cantilever : public ::testing::Test, protected CantileverProblem {};

long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST_F(Cantilever, LinearProblemClosesAtTheThirdIteration) {
    const IterationVerdict verdict = solve(100);
    EXPECT_EQ(verdict.verdict, Verdict::converged);
    EXPECT_EQ(verdict.iterationCount, 3);
    EXPECT_FALSE(verdict.failed());
    // clang-format off
    EXPECT_EQ(problem.log.str(), monitoringHeader +
        "      1         4         1.800E+01   1.800E+01   1.100E+01   5.000E+00   1.000E+00\n"
        "      2         0         0.000E+00   1.800E+01   1.100E+01   5.000E+00   1.000E+00\n"
        "      3         0         0.000E+00   1.800E+01   1.100E+01   5.000E+00   1.000E+00\n");
    EXPECT_EQ(problem.report.str(),
        "\n      SHEET PILE" + std::string(60, ' ') + "\n"
        "\n"
        "\n"
        "     RESULTS\n"
        "     -------\n"
        "     NUMBER OF ITERATIONS :   3\n");
    // clang-format on
    EXPECT_EQ(problem.y(0), 18.0);
    EXPECT_EQ(problem.y(-2), 2.0 * problem.y(-1) - problem.y(0));
    EXPECT_EQ(problem.y(6), 2.0 * problem.y(5) - problem.y(4));
}

TEST_F(Cantilever, IterationLimitsAndTheDeflectionLimitDecideTheVerdict) {
    const std::string limitMessage =
        "\n     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****\n"
        "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n";
    const std::string exceededMessage = "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   2  *** STATIONS *****\n";
    const struct {
        const char* name;
        int maxIterations;
        double maxDeflection;
        Verdict verdict;
        int iterationCount;
        bool failed;
        std::string message;  // at the end of the report and the log
        int rows;             // of the monitoring table
    } cases[] = {
        {"limit 0: one linear solution", 0, 1.0e30, Verdict::linear, 0, false, "", 0},
        {"limit 0 ignores the deflection limit", 0, 5.0, Verdict::linear, 0, false, "", 0},
        {"limit 1: the first iteration always changes", 1, 1.0e30, Verdict::limitReached, 1, true, limitMessage, 1},
        {"limit 2: closed at the limit is a result", 2, 1.0e30, Verdict::limitReached, 2, false, "", 2},
        {"limit 3", 3, 1.0e30, Verdict::converged, 3, false, "", 3},
        {"deflection exceeded in iteration 1", 100, 5.0, Verdict::deflectionExceeded, 1, true, exceededMessage, 1},
        {"deflection equal to the limit", 100, 18.0, Verdict::converged, 3, false, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CantileverProblem fresh;
        fresh.problem.data.wall.maxDeflection = c.maxDeflection;
        const IterationVerdict verdict = fresh.solve(c.maxIterations);
        EXPECT_EQ(verdict.verdict, c.verdict);
        EXPECT_EQ(verdict.iterationCount, c.iterationCount);
        EXPECT_EQ(verdict.failed(), c.failed);
        const std::string report = fresh.problem.report.str();
        const std::string log = fresh.problem.log.str();
        const std::string count = "     NUMBER OF ITERATIONS : " + std::string(c.iterationCount < 10 ? "  " : " ") +
                                  std::to_string(c.iterationCount) + "\n";
        EXPECT_TRUE(report.ends_with(count + c.message)) << report;
        if (c.maxIterations == 0) {
            EXPECT_EQ(log, monitoringHeader + "\n" + std::string(20, ' ') + "\n");
        } else {
            EXPECT_TRUE(log.ends_with(c.message)) << log;
            EXPECT_EQ(lineCount(log), lineCount(monitoringHeader) + c.rows + lineCount(c.message));
        }
        EXPECT_EQ(fresh.problem.y(0), 18.0);
    }
}

TEST_F(Cantilever, CurvesOutOfStationOrderStopBeforeTheResults) {
    // The report holds the problem line and the stop line, the log what the iteration reached.
    const struct {
        const char* name;
        int maxIterations;
        std::string log;
    } cases[] = {
        {"iterated", 100, monitoringHeader},
        {"limit 0", 0, monitoringHeader + "\n" + std::string(20, ' ') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CantileverProblem fresh;
        fresh.problem.addUserCurve(3, {{-1.0, 1.0}, {1.0, -1.0}});
        fresh.problem.addUserCurve(1, {{-1.0, 1.0}, {1.0, -1.0}});
        fresh.problem.data.wall.maxIterations = c.maxIterations;
        const WallSolution solution = fresh.problem.solve();
        EXPECT_TRUE(solution.stationsNotInOrder);
        EXPECT_TRUE(solution.history.empty());
        EXPECT_EQ(fresh.problem.report.str(), "\n      SHEET PILE" + std::string(60, ' ') + "\n"
                                              "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
        EXPECT_EQ(fresh.problem.log.str(), c.log);
    }
}

TEST_F(Cantilever, StiffnessStartsFromThePreviousProblemsDeflections) {
    // A nonlinear section stiffens at rest and softens where the wall was bent before.
    CrossSection section;
    section.nonlinearFlag = 1;
    section.table.points = {{0.0, 0.0}, {1.0, 1.0}, {2.0, 4.0}};  // (M, phi)
    problem.data.crossSections = {section};
    problem.data.stations.at(problem.data.stations.y, 2) = -1.0;  // curvature 2 at station 2 and 1 beside it
    solve(0);
    const StationTable& t = problem.data.stations;
    EXPECT_DOUBLE_EQ(t.at(t.EI, 2), (1.0 + 1.0 / 3.0) / 2.0);  // M = 4/3 at curvature 2
    EXPECT_DOUBLE_EQ(t.at(t.EI, 0), 1.0);
    EXPECT_EQ(problem.y(4), 0.0);
}

TEST(DampingWeight, RunsThroughEverFinerSubdivisionsOfTheSegment) {
    const double expected[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 1.0 / 16, 3.0 / 16, 5.0 / 16};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(dampingWeight(c), expected[c]) << c;
    EXPECT_EQ(dampingWeight(126), 63.5 / 64);
    // Past the rounds of 64 the weights keep subdividing instead of leaving the segment.
    EXPECT_EQ(dampingWeight(127), 0.5 / 128);
    EXPECT_EQ(dampingWeight(254), 127.5 / 128);
    EXPECT_EQ(dampingWeight(255), 0.5 / 256);
}

TEST(DampOscillation, MovesAnAlternatingSolutionBetweenItsTwoStates) {
    StationTable table;
    table.incrementCount = 1;
    table.y.assign(8, 0.0);
    auto y = [&](int I) -> double& { return table.at(table.y, I); };
    const struct {
        const char* name;
        std::vector<double> y, yPrev1, yPrev2, yPrev3;
        int dampingCount;
        bool damps;
        std::vector<double> damped;
    } cases[] = {
        {"alternating: first step halves", {2.0, 4.0}, {1.0, 3.0}, {2.0, 4.0}, {1.0, 3.0}, 0, true, {1.5, 3.5}},
        {"alternating: second step a quarter", {2.0, 4.0}, {1.0, 3.0}, {2.0, 4.0}, {1.0, 3.0}, 1, true, {1.25, 3.25}},
        {"within the tolerance", {2.0, 4.0}, {1.0, 3.0}, {2.05, 4.0}, {1.0, 2.95}, 0, true, {1.5, 3.5}},
        {"new state differs from two back", {2.0, 4.0}, {1.0, 3.0}, {2.0, 4.2}, {1.0, 3.0}, 0, false, {2.0, 4.0}},
        {"last state differs from three back", {2.0, 4.0}, {1.0, 3.0}, {2.0, 4.0}, {0.8, 3.0}, 0, false, {2.0, 4.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        y(0) = c.y[0];
        y(1) = c.y[1];
        IterationHistory history{c.yPrev1, c.yPrev2, c.yPrev3, c.dampingCount};
        EXPECT_EQ(dampOscillation(table, history, 0.1), c.damps);
        EXPECT_DOUBLE_EQ(y(0), c.damped[0]);
        EXPECT_DOUBLE_EQ(y(1), c.damped[1]);
        EXPECT_EQ(history.dampingCount, c.dampingCount + (c.damps ? 1 : 0));
    }
}

TEST(SolveProblem, OscillationIsDampedOnlyAfterIteration40) {
    // Every station carries 12 and a curve whose resistance rises to 10 at y = 1 and falls to 5 at
    // y = 2: no state balances the load, and the linearised springs send the wall back and forth
    // between 1.2 (rising segment) and 0.6 (falling segment).
    WallProblem problem(2, 1.0, 1.0);
    problem.prepare();
    problem.data.wall.maxIterations = 46;
    problem.data.wall.closureTolerance = 1.0e-6;
    for (int I = 0; I <= 2; ++I) {
        problem.Q(I) = 12.0;
        problem.addUserCurve(I, {{-1.0, 10.0}, {0.0, 0.0}, {1.0, -10.0}, {2.0, -5.0}, {10.0, -5.0}}, 0);
    }
    const IterationVerdict verdict = problem.solve().verdict;
    EXPECT_EQ(verdict.verdict, Verdict::limitReached);
    EXPECT_TRUE(verdict.failed());
    const std::string log = problem.log.str();
    auto rowOf = [&](int it) {
        const auto at = log.find("\n" + std::string(it < 10 ? "      " : "     ") + std::to_string(it) + "  ");
        return at == std::string::npos ? std::string() : log.substr(at + 1, log.find('\n', at + 1) - at - 1);
    };
    // Undamped, every change is 0.6. Iteration 41 is damped halfway, to 0.9, so iteration 42 changes
    // by 0.3; the next oscillation, at iteration 45, is damped with weight 0.25, to 1.05.
    EXPECT_EQ(rowOf(40), "     40         3         6.000E-01   6.000E-01   6.000E-01   6.000E-01   6.000E-01");
    EXPECT_EQ(rowOf(41), "     41         3         6.000E-01   1.200E+00   1.200E+00   1.200E+00   1.200E+00");
    EXPECT_EQ(rowOf(42), "     42         3         3.000E-01   1.200E+00   1.200E+00   1.200E+00   1.200E+00");
    EXPECT_EQ(rowOf(46), "     46         3         4.500E-01   6.000E-01   6.000E-01   6.000E-01   6.000E-01");
}

TEST(SolveProblem, WallThatNothingHoldsEndsWithoutASolution) {
    // A 4 m wall (EI 1) loaded by 1 at its top, held in different ways; every refusal names its
    // reason in the report, the iteration log and the console's words.
    const std::string noSupport =
        "\n     ***** NO SOLUTION: THE WALL HAS NO SUPPORT *****\n"
        "     ***** NO SPRING, TIE-BACK, P-Y CURVE OR SPECIFIED DEFLECTION CARRIES ITS LOAD *****\n";
    const std::string notBalanced =
        "\n     ***** NO SOLUTION: EQUILIBRIUM IS NOT MET *****\n"
        "     ***** UNBALANCED FORCE -4.000E+00  KN, LOADS AND SPRING FORCES  6.000E+00  KN *****\n";
    const struct {
        const char* name;
        int springStation;  // -1: none
        int maxIterations;
        Verdict verdict;
        std::string message;
        std::string refusal;
    } cases[] = {
        {"no support, iterated", -1, 100, Verdict::noSupport, noSupport,
         "the wall has no support: no spring, tie-back, p-y curve or specified deflection carries its load"},
        {"no support, linear", -1, 0, Verdict::noSupport, noSupport,
         "the wall has no support: no spring, tie-back, p-y curve or specified deflection carries its load"},
        {"one spring at the tip: free to turn", 4, 100, Verdict::notInEquilibrium, notBalanced,
         "equilibrium is not met: the supports of the wall cannot hold its load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WallProblem problem(4, 1.0, 1.0);
        problem.prepare();
        problem.Q(0) = 1.0;
        if (c.springStation >= 0) problem.S(c.springStation) = 10.0;
        problem.data.wall.maxIterations = c.maxIterations;
        const WallSolution solution = problem.solve();
        EXPECT_EQ(solution.verdict.verdict, c.verdict);
        EXPECT_TRUE(solution.verdict.failed());
        EXPECT_TRUE(problem.report.str().ends_with(c.message)) << problem.report.str();
        EXPECT_TRUE(problem.log.str().ends_with(c.message)) << problem.log.str();
        EXPECT_EQ(solution.refusal, c.refusal);
    }
}

TEST(SolveProblem, WallWithoutLoadNeedsNoSupport) {
    WallProblem problem(4, 1.0, 1.0);
    problem.prepare();
    const IterationVerdict verdict = problem.solve().verdict;
    EXPECT_EQ(verdict.verdict, Verdict::converged);
    EXPECT_EQ(problem.y(0), 0.0);
}

TEST(SolveProblem, TooManyIncrementsForAnAccurateSolutionEndWithoutASolution) {
    // A 20 m beam of EI 1 on springs of 4 per metre under 5 at its centre, in 200 000 increments.
    const int N = 200000;
    const double h = 20.0 / N;
    WallProblem problem(N, h, 1.0);
    problem.prepare();
    for (int I = 0; I <= N; ++I) problem.S(I) = 4.0 * h;
    problem.Q(N / 2) = 5.0;
    const WallSolution solution = problem.solve();
    const IterationVerdict& verdict = solution.verdict;
    EXPECT_EQ(verdict.verdict, Verdict::roundingSwamped);
    EXPECT_EQ(verdict.iterationCount, 1);
    const std::string allowed = std::to_string(verdict.largestIncrementCount);
    const std::string message = "\n     ***** NO SOLUTION: ROUNDING SWAMPS THE SOLUTION WITH  200000 INCREMENTS *****\n"
                                "     ***** THIS WALL ALLOWS AT MOST" + std::string(8 - allowed.size(), ' ') + allowed +
                                " INCREMENTS *****\n";
    EXPECT_TRUE(problem.report.str().ends_with(message)) << problem.report.str();
    EXPECT_EQ(solution.refusal, "rounding swamps the solution with 200000 increments; this wall allows at most " + allowed);
}

TEST(SolveProblem, AWallThatCannotStandIsNotBlamedOnRounding) {
    // The beam above, its springs so soft against its load that at a mesh rounding cannot swamp
    // it moves metres where 0.5 m are allowed: the wall, not the arithmetic, is the limit.
    const int N = 200000;
    const double h = 20.0 / N;
    WallProblem problem(N, h, 1.0);
    problem.data.wall.maxDeflection = 0.5;
    problem.prepare();
    for (int I = 0; I <= N; ++I) problem.S(I) = 4.0 * h;
    problem.Q(N / 2) = 50.0;
    const WallSolution solution = problem.solve();
    const IterationVerdict& verdict = solution.verdict;
    ASSERT_EQ(verdict.verdict, Verdict::deflectionExceeded);
    EXPECT_EQ(verdict.iterationCount, 1);
    // The beam on springs of modulus k under P deflects P beta / 2k under the load, beta^4 = k / 4EI;
    // the coarse mesh that stands for it is within a few per cent.
    const double beta = std::sqrt(std::sqrt(4.0 / 4.0));
    EXPECT_NEAR(verdict.largestDeflection, 50.0 * beta / 8.0, 0.05 * 50.0 * beta / 8.0);
    EXPECT_NEAR(verdict.largestDeflectionDepth, 10.0, 0.5);
    EXPECT_NE(problem.report.str().find("\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***"), std::string::npos)
        << problem.report.str();
    EXPECT_EQ(problem.report.str().find("ROUNDING"), std::string::npos);
    EXPECT_TRUE(solution.refusal.starts_with("the wall cannot stand: its deflection reaches 6.")) << solution.refusal;
    EXPECT_TRUE(solution.refusal.ends_with(
        "beyond the allowable 0.5 m; check the embedment, the soil's strength and its units, and the supports"))
        << solution.refusal;
}

}  // namespace
}  // namespace kestro
