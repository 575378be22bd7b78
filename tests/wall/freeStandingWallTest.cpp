// A free-standing sheet-pile wall on user p-y curves, and a tied-back wall with the hinge option,
// through the steps of a problem from the curve table to the plot block.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "output/plotFileReader.h"
#include "output/writeProblemToPlot.h"
#include "output/writePyCurvesToPlot.h"
#include "wall/readPyCurves.h"
#include "wall/solveProblem.h"
#include "wall/wallProblem.h"

namespace kestro {
namespace {

using testing::WallProblem;

// A 10 m sheet-pile wall (EI 71 400 kN m2 per metre) retaining 5 m of soil: a driving pressure rising
// to 30 kN/m2 at the excavation level, and below it six p-y curves whose resistance grows with depth
// from 10 kN/m at the excavation level by 60 kN/m per metre of depth, half of it reached at 10 mm of
// deflection and all of it at 50 mm.
struct FreeStandingWall {
    FreeStandingWall() : problem(40, 0.25, 71400.0) {
        WallModel& wall = problem.data.wall;
        wall.maxDeflection = 0.5;
        wall.closureTolerance = 1.0e-5;
        wall.excavationDepth = 5.0;
        problem.prepare();
        for (int I = 0; I <= 20; ++I) problem.Q(I) = 6.0 * (I * 0.25) * 0.25;
        problem.Q(20) /= 2.0;
        problem.data.control.pyOption = 0;
        problem.data.control.userPyCurveCount = 6;
        for (int station = 20; station <= 40; station += 4) {
            const double pu = 10.0 + 60.0 * (station - 20) * 0.25;
            problem.addUserCurve(station, {{-0.5, pu}, {-0.05, pu}, {-0.01, pu / 2}, {0.0, 0.0},
                                           {0.01, -pu / 2}, {0.05, -pu}, {0.5, -pu}});
        }
    }
    WallProblem problem;
};

TEST(FreeStandingWall, ConvergesToAStateInEquilibrium) {
    FreeStandingWall wall;
    WallProblem& problem = wall.problem;
    problem.data.pyCurves = readPyCurves(PyCurveSource::userOnly, 6, problem.data.pyCurves, {},
                                             problem.data.wall, problem.data.options.curves).table;
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::userOnly, 6, problem.data.pyCurves);
    const IterationVerdict verdict = problem.solve().verdict;
    ASSERT_EQ(verdict.verdict, Verdict::converged);
    EXPECT_GT(verdict.iterationCount, 3);

    const StationTable& t = problem.data.stations;
    const ResultColumns& r = problem.data.results;
    const int N = 40;
    const double h = 0.25;
    // The wall leans towards the excavation and turns about a point below it.
    EXPECT_GT(problem.y(0), problem.y(20));
    EXPECT_GT(problem.y(20), 0.0);
    EXPECT_LT(problem.y(N), 0.0);

    // Each station balances its load and its springs; the forces and their moments about the top sum
    // to zero (the wall is free at both ends).
    double loads = 0.0, netForces = 0.0, moments = 0.0, springs = 0.0, soil = 0.0;
    for (int I = 0; I <= N; ++I) {
        const double balance = t.at(t.Qtotal, I) - t.at(t.Stotal, I) * t.at(t.y, I);
        EXPECT_NEAR(r.netForce[I], balance, 1.0e-9) << I;
        loads += t.at(t.Q, I);
        netForces += r.netForce[I];
        moments += I * h * r.netForce[I];
        springs += t.at(t.Stotal, I);
        soil += r.soilReaction[I] * h;
    }
    EXPECT_NEAR(netForces, 0.0, 1.0e-9);
    EXPECT_NEAR(moments, 0.0, 1.0e-8);
    // The soil reaction was taken one iteration back, within the tolerance of the final deflections.
    EXPECT_LE(std::fabs(loads + soil), springs * problem.data.wall.closureTolerance);
    EXPECT_GT(loads, 30.0);
}

TEST(FreeStandingWall, ReportAndPlotFileHoldItsResults) {
    FreeStandingWall wall;
    WallProblem& problem = wall.problem;
    problem.data.pyCurves = readPyCurves(PyCurveSource::userOnly, 6, problem.data.pyCurves, {},
                                             problem.data.wall, problem.data.options.curves).table;
    writePyCurveBlock(problem.plot, problem.data.control, PyCurveSource::userOnly, 6, problem.data.pyCurves);
    const IterationVerdict verdict = problem.solve().verdict;
    problem.printResults();
    writeProblemToPlot(problem.plot, problem.data.results, problem.data.control.unitFlag, 1);

    const std::string report = problem.report.str();
    EXPECT_NE(report.find("\n     NUMBER OF ITERATIONS :   " + std::to_string(verdict.iterationCount) + "\n"),
              std::string::npos);
    EXPECT_NE(report.find("\n    40   1.000E+01 "), std::string::npos) << report;
    EXPECT_EQ(report.find("NODE REACTIONS"), std::string::npos);

    const auto parsed = output::readPlotFile(problem.plot.str());
    ASSERT_TRUE(std::holds_alternative<output::PlotFile>(parsed)) << std::get<output::PlotFileError>(parsed).message;
    const output::PlotProblem& block = std::get<output::PlotFile>(parsed).problems.at(0);
    ASSERT_TRUE(block.pyCurves);
    EXPECT_EQ(block.pyCurves->curves.size(), 6u);
    EXPECT_EQ(block.pyCurves->curves[5].points[0][1], 10.0 + 60.0 * 5.0);
    ASSERT_TRUE(block.results);
    ASSERT_EQ(block.results->stations.size(), 41u);
    EXPECT_EQ(block.results->stations[40].depth, 10.0);
    EXPECT_NEAR(block.results->stations[0].deflection, problem.y(0), 1.0e-4 * problem.y(0));  // E13.4
}

// A cantilever held by two anchors at stations 1 and 2, under a load at its top.
struct AnchoredCantilever {
    explicit AnchoredCantilever(int hingeOption) : problem(4, 1.0, 1.0) {
        problem.data.specifiedConditions = {{3, 4, 0.0, 0.0}};
        for (int station : {1, 2}) {
            TieBack tieBack;
            tieBack.station = station;
            tieBack.stiffness = 0.5;
            problem.data.tieBacks.push_back(tieBack);
        }
        problem.data.control.hingeOption = hingeOption;
        problem.prepare();
        problem.Q(0) = 1.0;
        problem.S(1) = problem.S(2) = 0.5;
    }
    double momentAt(int station) const { return problem.data.results.moment[station]; }
    WallProblem problem;
};

TEST(HingeOption, RemovesTheStiffnessAtTheLowerAnchorsFromTheSecondIteration) {
    const struct {
        const char* name;
        int hingeOption;
        int maxIterations;
        bool hinged;
    } cases[] = {
        {"hinge option", 1, 100, true},
        {"no hinge option", 0, 100, false},
        {"linear run", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnchoredCantilever wall(c.hingeOption);
        wall.problem.data.wall.maxIterations = c.maxIterations;
        wall.problem.solve();
        const StationTable& t = wall.problem.data.stations;
        EXPECT_EQ(t.at(t.EI, 1), 1.0);  // the top anchor keeps its stiffness
        EXPECT_EQ(t.at(t.EI, 2), c.hinged ? 0.0 : 1.0);
        if (c.hinged) {
            EXPECT_EQ(wall.momentAt(2), 0.0);
        } else {
            EXPECT_NE(wall.momentAt(2), 0.0);
        }
        EXPECT_NE(wall.momentAt(1), 0.0);
    }
}

}  // namespace
}  // namespace kestro
