// The p-y modification factors: group reduction and p- and y-multipliers by depth.
#pragma once

#include <vector>

namespace kestro {

inline constexpr int pyFactorRowCapacity = 51;

struct PyFactorRow {
    double depth = 0.0;    // X below the top of the wall, in or m
    double pFactor = 0.0;
    double yFactor = 0.0;
};

struct PyFactors {
    int groupReductionOption = 0;  // 1 applies the group reduction for closely spaced wall elements
    std::vector<PyFactorRow> rows; // in increasing depth; empty when the problem has none
};

}  // namespace kestro
