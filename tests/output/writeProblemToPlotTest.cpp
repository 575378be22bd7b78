// The results block of the plot file, read back by the plot file reader.
#include <gtest/gtest.h>

#include "output/plotFileReader.h"
#include "output/writeProblemToPlot.h"
#include "output/writePyCurvesToPlot.h"
#include "wall/readPyCurves.h"
#include "wall/wallProblem.h"

namespace kestro {
namespace {

using testing::WallProblem;

// The solved cantilever of N = 4, h = 1, EI = 1 with a load of 1 at its top, and one tie-back.
struct Cantilever {
    // The constructor runs the whole sequence: it sets the tip fixity and one tie-back at station
    // 2 before prepare(), sets the load, then calls solve() and printResults(). Each test can then
    // write the plot directly from data.results.
    Cantilever() : problem(4, 1.0, 1.0) {
        problem.data.specifiedConditions = {{3, 4, 0.0, 0.0}};
        TieBack tieBack;
        tieBack.depth = 2.0;
        tieBack.area = 0.5;
        tieBack.angle = 15.0;
        tieBack.spacing = 2.5;
        tieBack.prestress = 50.0;
        tieBack.station = 2;
        problem.data.tieBacks = {tieBack};
        problem.prepare();
        problem.Q(0) = 1.0;
        problem.data.wall.maxIterations = 0;
        problem.solve();
        problem.printResults();
    }
    WallProblem problem;
};

TEST(WriteProblemToPlot, SolvedProblemWritesItsStationsAndTieBacks) {
    Cantilever cantilever;
    // The header record is the status passed last (1), the five stations 0 to 4, and the 2 passed
    // third. Each station row holds depth, deflection, moment, shear, net force, EI and soil
    // reaction. The tie-back row gives number, station, depth, spacing, area, angle, three zeros
    // and the prestress.
    writeProblemToPlot(cantilever.problem.plot, cantilever.problem.data.results, 2, 1);
    // clang-format off
    EXPECT_EQ(cantilever.problem.plot.str(),
        " 1 5 2\n"
        "    0.0000E+00    1.8000E+01    0.0000E+00    5.0000E-01    1.0000E+00    1.0000E+00    0.0000E+00\n"
        "    1.0000E+00    1.1000E+01    1.0000E+00    1.0000E+00    0.0000E+00    1.0000E+00    0.0000E+00\n"
        "    2.0000E+00    5.0000E+00    2.0000E+00    1.0000E+00    0.0000E+00    1.0000E+00    0.0000E+00\n"
        "    3.0000E+00    1.0000E+00    3.0000E+00    0.0000E+00   -2.0000E+00    1.0000E+00    0.0000E+00\n"
        "    4.0000E+00    0.0000E+00    2.0000E+00   -1.5000E+00   -1.0000E+00    1.0000E+00    0.0000E+00\n"
        " 1\n"
        "     1      2     2.000E+00       2.5000E+00       5.0000E-01       1.5000E+01       0.0000E+00       0.0000E+00       0.0000E+00       5.0000E+01\n");
    // clang-format on
}

TEST(WriteProblemToPlot, FailedProblemWritesOnlyItsStatusRecord) {
    Cantilever cantilever;
    // A status of 0 writes the header record alone, with no station or tie-back rows.
    writeProblemToPlot(cantilever.problem.plot, cantilever.problem.data.results, 2, 0);
    EXPECT_EQ(cantilever.problem.plot.str(), " 0 5 2\n");
}

TEST(WriteProblemToPlot, BlocksReadBackThroughThePlotFileReader) {
    Cantilever cantilever;
    // The tie-back list is cleared, so the results block read back must have no tie-back rows.
    cantilever.problem.data.results.tieBacks.clear();
    cantilever.problem.data.control.pyOption = 0;
    cantilever.problem.addUserCurve(3, {{-1.0, 40.0}, {0.0, 0.0}, {1.0, -40.0}});
    cantilever.problem.data.pyCurves = readPyCurves(PyCurveSource::userOnly, 1, cantilever.problem.data.pyCurves, {},
                                             cantilever.problem.data.wall, cantilever.problem.data.options.curves).table;
    // The p-y block is written before the results block, the order in which the reader meets the
    // blocks of one problem.
    writePyCurveBlock(cantilever.problem.plot, cantilever.problem.data.control, PyCurveSource::userOnly, 1,
                      cantilever.problem.data.pyCurves);
    writeProblemToPlot(cantilever.problem.plot, cantilever.problem.data.results, 2, 2);
    const auto parsed = output::readPlotFile(cantilever.problem.plot.str());
    ASSERT_TRUE(std::holds_alternative<output::PlotFile>(parsed)) << std::get<output::PlotFileError>(parsed).message;
    const output::PlotFile& file = std::get<output::PlotFile>(parsed);
    ASSERT_EQ(file.problems.size(), 1u);
    const output::PlotProblem& problem = file.problems[0];
    ASSERT_TRUE(problem.pyCurves);
    ASSERT_EQ(problem.pyCurves->curves.size(), 1u);
    EXPECT_EQ(problem.pyCurves->curves[0].tag, 3.0);
    EXPECT_EQ(problem.pyCurves->curves[0].points[2][1], -40.0);
    ASSERT_TRUE(problem.results);
    EXPECT_EQ(problem.results->status, 2);
    ASSERT_EQ(problem.results->stations.size(), 5u);
    // The top deflection of 18 and the tip net force of -1 match the station rows written in the
    // first test.
    EXPECT_EQ(problem.results->stations[0].deflection, 18.0);
    EXPECT_EQ(problem.results->stations[4].netForce, -1.0);
    EXPECT_TRUE(problem.results->tieBacks.empty());
}

}  // namespace
}  // namespace kestro
