// A p-y generation on a small problem, with everything it writes kept for the tests.
#pragma once

#include <initializer_list>

#include <sstream>
#include <string>
#include <vector>

#include "model/problemData.h"
#include "pycurves/pyGeneration.h"
#include "pycurves/pyGenerationResult.h"

namespace kestro::pycurves::testing {

// One soil layer of constant values from the top of the wall down to `bottomDepth`.
SoilLayerInput uniformLayer(int soilType, double bottomDepth, SoilLayerValues values);

// An English problem: 40 increments of 12 in (a 40 ft wall), excavation 120 in (10 ft) below the
// top, WP = 24 in and WA = 96 in (no group reduction, not a continuous wall), static loading,
// water table far below the model.
ProblemData englishProblem(std::vector<SoilLayerInput> layers);

// The same wall in SI units: 40 increments of 0.3 m, excavation 3 m, WP = 0.6 m, WA = 2.4 m.
ProblemData siProblem(std::vector<SoilLayerInput> layers);

// A half as the generation made it, with the multipliers applied (before the hand-off rounding).
struct WrittenHalf {
    double X = 0.0;  // depth of the curve below the top of the wall
    WallSide side = WallSide::excavation;
    CurveHalf curve;
};

struct Generation {
    ProblemData data;
    std::ostringstream report;
    std::ostringstream console;
    std::ostringstream scratch;
    PyGenerationResult result;
    std::vector<WrittenHalf> halves;  // every half made, in order
    PyCurveSet curves;  // the set handed to the wall analysis
    PySoilProfile profile;  // the profile the generation built
    double cycleCount = 0.0;  // the load cycles the models used

    explicit Generation(ProblemData problem) : data(std::move(problem)) {}

    // Runs the generation with the first `userCurves` user curves and writes its report, console
    // lines and scratch file as the run does; where it stopped, throws the run's end as the run does.
    void run(int userCurves = 0);

    // The half written for curve m (from 1) on one side.
    const CurveHalf& half(int m, WallSide side) const;

    // The report lines from the first line that holds `start`, `count` lines long.
    std::string reportLines(const std::string& start, int count, int occurrence = 1) const;
};

// Relative closeness for values computed by hand with the same constants.
inline constexpr double handTolerance = 1.0e-9;

// A point of a curve half computed by hand: its number (from 1), deflection and resistance.
struct Point {
    int number;
    double y;
    double p;
};

// Checks each hand-computed point against the half, to handTolerance relative.
void expectPoints(const CurveHalf& half, std::initializer_list<Point> points);

}  // namespace kestro::pycurves::testing
