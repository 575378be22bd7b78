// The station columns of the wall: stiffness, loads, springs, deflection and solver coefficients.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace kestro {

// Stations are numbered 0 (top) to N (tip), station I at depth I h; three fictitious stations on
// each side (-3 ... N + 3) let the difference formulas at the ends go without special cases. Every
// column holds N + 7 values, station I at position I + 4 (1 ... N + 7); the accessors take station
// numbers. Forces and lengths are those of the problem's unit system (lb and in, or kN and m).
// Deflection is positive towards the excavation side.
struct StationTable {
    int incrementCount = 0;  // N

    std::vector<double> EI;            // flexural rigidity, force x length^2
    std::vector<double> Q;             // transverse load per station, force
    std::vector<double> S;             // transverse spring stiffness per station, force/length
    std::vector<double> T;             // applied couple per station, force x length
    std::vector<double> R;             // rotational restraint per station, force x length/radian
    std::vector<double> P;             // axial load, force; holds the input value with its sign reversed
    std::vector<double> Qtotal;        // Q of the current solution: input loads plus soil
    std::vector<double> Stotal;        // S of the current solution: input springs plus soil
    std::vector<double> soilReaction;  // soil reaction per unit length at the station
    std::vector<double> y;             // deflection, length
    std::vector<double> A;             // recursion coefficients of the direct solution
    std::vector<double> B;
    std::vector<double> C;
    std::vector<int> stationCode;      // specified condition at the station; 1 = none

    int firstStation() const { return -3; }
    int lastStation() const { return incrementCount + 3; }
    static constexpr std::size_t position(int station) { return static_cast<std::size_t>(station + 3); }

    double& at(std::vector<double>& column, int station) {
        assert(station >= -3 && station <= incrementCount + 3);
        return column[position(station)];
    }
    double at(const std::vector<double>& column, int station) const {
        assert(station >= -3 && station <= incrementCount + 3);
        return column[position(station)];
    }

    // Station 0 of a column, for loops that index by station: zero(column)[I] for I = -3 ... N + 3.
    static double* zero(std::vector<double>& column) { return column.data() + position(0); }
    static const double* zero(const std::vector<double>& column) { return column.data() + position(0); }

    // True when the station has a position in the columns.
    bool holds(int station) const { return station >= -3 && station <= incrementCount + 3; }
};

}  // namespace kestro
