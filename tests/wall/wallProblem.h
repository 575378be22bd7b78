// Wall problems for tests, built directly in their records, with string streams as the run files.
#pragma once

#include <sstream>
#include <string>

#include "model/problemData.h"
#include "wall/solveProblem.h"

namespace kestro::testing {

// A wall of N increments of length h with one elastic wall section of constant EI over its whole
// length, one problem of a single-problem run, iterations up to 100 with a tight tolerance and no
// deflection limit. Set the specified conditions, then call prepare(), then fill the columns.
class WallProblem {
public:
    WallProblem(int incrementCount, double incrementLength, double EI, int unitFlag = 2);
    WallProblem(const WallProblem&) = delete;
    WallProblem& operator=(const WallProblem&) = delete;

    // Sets up the station table from the specified conditions, as the run does before the
    // stiffness and load data are spread.
    void prepare();

    // Station columns by station number.
    double& Q(int station) { return data.stations.at(data.stations.Q, station); }
    double& S(int station) { return data.stations.at(data.stations.S, station); }
    double y(int station) const { return data.stations.at(data.stations.y, station); }

    // What the iteration takes from the records, as the run hands it over.
    WallIterationInput iterationInput() const;

    // Solves the wall and writes its iteration to the report and the iteration log, as the run does;
    // keeps the station results in data.results.
    WallSolution solve();

    // Prints the station results kept in data.results to the report.
    void printResults();

    // A user curve straight into the curve table, as the input reader fills it for p-y option 0 or 1.
    void addUserCurve(int station, std::initializer_list<PyPoint> pointsPerUnitLength, int interpolateWithNext = 1);

    ProblemData data;
    std::ostringstream report;
    std::ostringstream plot;
    std::ostringstream log;
};

}  // namespace kestro::testing
