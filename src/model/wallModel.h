// The wall record: discretisation, solution controls, excavation depth and widths.
#pragma once

namespace kestro {

// Lengths are in inches for unit flag 1 and metres for unit flag 2. Depths are measured down
// from the top of the wall.
struct WallModel {
    int incrementCount = 0;         // N: the stations are numbered 0 (top) to N (tip)
    double incrementLength = 0.0;   // h, in or m
    double maxDeflection = 0.0;     // the iteration stops when a deflection exceeds it, in or m
    double closureTolerance = 0.0;  // deflection closure between iterations, in or m
    double excavationDepth = 0.0;   // depth of the excavation surface, in or m
    double analysisWidth = 0.0;     // width of wall the analysis represents, in or m
    double wallHeight = 0.0;        // printed in the echo only, in or m
    int maxIterations = 0;          // 0: one linear solution; negative ends the run
    int reserved1 = 0;              // read and not used
    int reserved2 = 0;              // read and not used

    // Derived when the record is read.
    double wallLength = 0.0;        // L = h N
    double twoH = 0.0;              // 2h
    double hSquared = 0.0;          // h^2
    double hCubed = 0.0;            // h^3

    // Stations -3 ... N + 3 are held at positions 1 ... N + 7 of the station columns.
    static constexpr int stationPosition(int station) { return station + 4; }
    int stationPositionCount() const { return incrementCount + 7; }
};

}  // namespace kestro
