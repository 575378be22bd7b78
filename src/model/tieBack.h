// A tie-back (ground anchor) holding the wall back at one depth.
#pragma once

#include <optional>

namespace kestro {

// As read, in input order; the derived values are set when the tie-back becomes a table row.
struct TieBack {
    double depth = 0.0;           // depth of the anchor head, ft (unit flag 1) or m
    double area = 0.0;            // tendon area, in^2 or m^2
    double modulus = 0.0;         // elastic modulus of the tendon, lb/in^2 or kN/m^2
    double unbondedLength = 0.0;  // ft or m
    double angle = 0.0;           // inclination from the horizontal, degrees
    double spacing = 0.0;         // horizontal spacing of the anchors, ft or m
    double prestress = 0.0;       // prestress force of one anchor, lb or kN
    std::optional<double> capacity;  // design capacity of one anchor along its tendon, lb or kN; the
                                     // deck has none, the model file may give it

    int station = 0;              // derived: depth/h rounded half away from zero (English: 12 depth/h)
    double stiffness = 0.0;       // derived: K, spring per station, force/length
    double prestressLoad = 0.0;   // derived: FH, transverse load per station, force (negative: towards the backfill)
};

// The forces of a tie-back after the solution. Forces are positive when they push the wall towards
// the excavation side.
struct TieBackForce {
    double horizontal = 0.0;  // H = FH - K y, horizontal force per station, lb or kN
    double tendon = 0.0;      // F = H / cos(angle), force along the tendon per station
    double anchor = 0.0;      // force of one anchor: F s / W (English: F 12 s / W, s in ft, W in in)
};

}  // namespace kestro
