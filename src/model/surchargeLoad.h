// A surcharge on the backfill: point, line or strip load.
#pragma once

namespace kestro {

struct SurchargeLoad {
    int kind = 0;                     // 1 point, 2 line, 3 strip
    double load = 0.0;                // force, force/length or force/length^2 by kind
    double horizontalDistance = 0.0;  // from the wall, in or m (given in mm with unit flag 2)
    double stripWidth = 0.0;          // in or m (given in mm with unit flag 2)
    double verticalDistance = 0.0;    // in or m (given in mm with unit flag 2)
    double factor = 0.0;
};

}  // namespace kestro
