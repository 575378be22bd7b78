// What the stiffness and load table leaves for the later steps: restraints, couples, supports.
#pragma once

#include <vector>

namespace kestro {

// A restraint record, kept in input order for the restraint results.
struct RestraintRecord {
    int from = 0;
    int to = 0;
    double s = 0.0;  // transverse spring stiffness, force/length
    double r = 0.0;  // rotational spring stiffness, force x length/radian
};

// A couple applied by a load record: its first station and t/(2h).
struct AppliedCouple {
    int station = 0;
    double value = 0.0;
};

inline constexpr int restraintCapacity = 20;
inline constexpr int appliedCoupleCapacity = 51;

struct StiffnessAndLoad {
    std::vector<RestraintRecord> restraints;
    std::vector<AppliedCouple> appliedCouples;
    int tableRowCount = 0;            // loads + restraints + tie-backs: the number of supports
    double topSupportDepth = 0.0;     // depth of the first single-station row, in or m; kept between problems
    double bottomSupportDepth = 0.0;  // depth of the last single-station row, in or m; kept between problems
};

}  // namespace kestro
