// Cost of the wall analysis as N grows: one direct solution, and one whole iteration (soil springs
// from p-y curves, solution, stiffness update).
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/crossSection.h"
#include "model/wallSection.h"
#include "wall/assignSoilSprings.h"
#include "wall/prepareStationTable.h"
#include "wall/solveStationTable.h"
#include "wall/updateStationEI.h"

namespace {

using namespace kestro;

// A wall of N increments of h = 0.1 m with constant EI, a load at every station and
// a p-y curve at every fourth station below the top quarter.
struct Wall {
    explicit Wall(int N) {
        prepareStationTable(table, N, {});
        for (int I = 0; I <= N; ++I) {
            table.at(table.EI, I) = 5.0e4;
            table.at(table.Q, I) = 1.0;
        }
        for (int station = N / 4; station <= N; station += 4) {
            PyCurveTableEntry curve;
            curve.firstStation = curve.lastStation = station;
            curve.interpolateWithNext = 1;
            for (int i = -16; i <= 16; ++i) curve.points.push_back({0.01 * i, -std::tanh(10.0 * i) * 200.0});
            curves.curves.push_back(curve);
        }
        CrossSection section;
        section.EItop = section.EIbottom = 5.0e4;
        crossSections = {section};
        sections = {{0.0, N * h, 1}};
    }
    StationTable table;
    PyCurveTable curves;
    std::vector<CrossSection> crossSections;
    std::vector<WallSection> sections;
    double h = 0.1;
};

void solution(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    Wall wall(N);
    assignSoilSprings(wall.table, wall.curves, walkSoilSprings(wall.curves), wall.h);
    for (auto _ : state) {
        const SolutionFigures figures = solveStationTable(wall.table, wall.h, {}, 1.0e-6, 1.0e30);
        benchmark::DoNotOptimize(figures);
    }
    state.SetComplexityN(N);
}
BENCHMARK(solution)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

void iteration(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    Wall wall(N);
    const SoilSpringWalk walk = walkSoilSprings(wall.curves);
    for (auto _ : state) {
        assignSoilSprings(wall.table, wall.curves, walk, wall.h);
        const SolutionFigures figures = solveStationTable(wall.table, wall.h, {}, 1.0e-6, 1.0e30);
        updateStationEI(wall.table, wall.sections, wall.crossSections, wall.h, UnitSystem::si);
        benchmark::DoNotOptimize(figures);
    }
    state.SetComplexityN(N);
}
BENCHMARK(iteration)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

}  // namespace
