// The last guard before the results: a value that is not a finite number stops the run.
#include <gtest/gtest.h>

#include <string>

#include "model/runStop.h"
#include "wall/wallProblem.h"
#include "wall/stationResults.h"

namespace kestro {
namespace {

using testing::WallProblem;

// The cantilever of N = 4, h = 1, EI = 1 fixed at its tip under a load at its top that overflows
// the deflections: y at the top is 18 times the load.
TEST(ResultGuard, OverflowingDeflectionStopsAtItsStationInsteadOfPrintingIt) {
    WallProblem problem(4, 1.0, 1.0);
    problem.data.specifiedConditions = {{3, 4, 0.0, 0.0}};
    problem.prepare();
    problem.Q(0) = 1.0E308;
    problem.data.wall.maxIterations = 0;
    problem.solve();
    problem.report.str("");

    try {
        refuseNonFiniteResults(problem.data.results, problem.data.stations.incrementCount);
        problem.printResults();
        FAIL() << "the results were printed";
    } catch (const NumericStop& stop) {
        EXPECT_EQ(stop.origin, "station 0");
        EXPECT_EQ(stop.fault, "the deflection is not a finite number");
        EXPECT_EQ(stop.reportLine, "     ERROR STOP -- DEFLECTION AT STATION 0 IS NOT A FINITE NUMBER");
    }
    EXPECT_EQ(problem.report.str(), "");
}

}  // namespace
}  // namespace kestro
