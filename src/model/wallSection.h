// One section of the wall, made of one cross section between two depths.
#pragma once

namespace kestro {

struct WallSection {
    double top = 0.0;      // depth of the top of the section, ft (unit flag 1) or m
    double bottom = 0.0;   // depth of the bottom of the section, ft or m
    int crossSection = 0;  // number of its cross section, from 1
};

}  // namespace kestro
