// The work of the wall iteration at N increments, for counting its instructions per station:
// bench/solverInstructions.sh runs it under callgrind and counts only measuredIterations.
//
// The wall keeps its length as N grows, as a refined model does: 12 m of constant EI, a load of
// 10 kN/m over its top 4 m and a p-y curve at every station below, interpolated station by
// station, whose resistance is per unit length times h. Its equations grow worse conditioned as
// N^4, so the accuracy check and the refinement of the solution are part of what is counted. Two
// walls: a sheet pile in firm soil, and a stiff wall in soft soil (100 times the EI, a tenth of the
// resistance), whose direct solution needs refinement from some hundred increments on.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/crossSection.h"
#include "model/wallSection.h"
#include "wall/assignSoilSprings.h"
#include "wall/prepareStationTable.h"
#include "wall/solveStationTable.h"
#include "wall/updateStationEI.h"

namespace {

using namespace kestro;

constexpr double wallLength = 12.0;        // m
constexpr double loadedDepth = 4.0;         // m
constexpr double load = 10.0;               // kN/m2 over the loaded depth
constexpr double yieldDeflection = 0.01;    // m

struct Wall {
    // bendingStiffness: EI, kN m2/m; ultimateResistance: of the p-y curves, kN/m2.
    Wall(int N, double bendingStiffness, double ultimateResistance) : h(wallLength / N) {
        prepareStationTable(table, N, {});
        for (int I = 0; I <= N; ++I) {
            table.at(table.EI, I) = bendingStiffness;
            table.at(table.Q, I) = I * h <= loadedDepth ? load * h : 0.0;
        }
        for (int station = static_cast<int>(loadedDepth / h); station <= N; ++station) {
            PyCurveTableEntry curve;
            curve.firstStation = curve.lastStation = station;
            curve.interpolateWithNext = station < N ? 1 : 0;
            for (int i = -16; i <= 16; ++i) {
                const double y = 0.25 * yieldDeflection * i;
                curve.points.push_back({y, -std::tanh(y / yieldDeflection) * ultimateResistance * h});
            }
            curves.curves.push_back(curve);
        }
        CrossSection section;
        section.EItop = section.EIbottom = bendingStiffness;
        crossSections = {section};
        sections = {{0.0, wallLength, 1}};
        walk = walkSoilSprings(curves);
    }
    double h;
    StationTable table;
    PyCurveTable curves;
    SoilSpringWalk walk;
    std::vector<CrossSection> crossSections;
    std::vector<WallSection> sections;
};

// One iteration: springs at the current deflections, the solution, the stiffness update.
SolutionFigures iterate(Wall& wall) {
    assignSoilSprings(wall.table, wall.curves, wall.walk, wall.h);
    const SolutionFigures figures = solveStationTable(wall.table, wall.h, {}, 1.0e-6, 1.0e30);
    updateStationEI(wall.table, wall.sections, wall.crossSections, wall.h, UnitSystem::si);
    return figures;
}

// The iterations whose instructions are counted.
[[gnu::noinline]] int measuredIterations(Wall& wall, int count) {
    int refinements = 0;
    for (int i = 0; i < count; ++i) refinements += iterate(wall).refinementCount;
    return refinements;
}

}  // namespace

// kestro_solver_cost N ITERATIONS [firm|stiff]: warms up with as many iterations, then runs ITERATIONS
// more in measuredIterations; prints the refinement steps they took.
int main(int argc, char** argv) {
    const std::string wallName = argc == 4 ? argv[3] : "firm";
    const bool stiff = wallName == "stiff";
    if ((argc != 3 && argc != 4) || (wallName != "firm" && !stiff)) {
        std::fputs("usage: kestro_solver_cost N ITERATIONS [firm|stiff]\n", stderr);
        return 64;
    }
    try {
        const int N = std::atoi(argv[1]);
        const int count = std::atoi(argv[2]);
        if (N < 8 || count < 1) throw std::invalid_argument("N >= 8 and ITERATIONS >= 1");
        Wall wall(N, stiff ? 5.0e6 : 5.0e4, stiff ? 20.0 : 200.0);
        for (int i = 0; i < count; ++i) iterate(wall);
        std::printf("%d\n", measuredIterations(wall, count));
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "kestro_solver_cost: %s\n", fault.what());
        return 1;
    }
    return 0;
}
