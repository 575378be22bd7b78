// The driving pressure profile: depth-wise pressures of the retained side, the only work arrays of a problem.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace kestro {

// One row of the profile, in the column order of the scratch pressure file. As generated, the
// values are pressures per unit area (force/length^2) at the depth of the row, positive towards the
// excavation. Once read back for the wall, column 2 holds the driving force per station and columns
// 3 to 12 forces per unit length of wall; a specified table holds depth and pressure (force/length).
struct ActivePressureRow {
    double depth = 0.0;                   // 1: depth below the top of the backfill (of the wall), in or m
    double netActive = 0.0;               // 2: active pressure with carried water and list surcharge, less
                                          //    the excavation-side water; never below tinyValue
    double activeWithoutSurcharge = 0.0;  // 3: the same without the list surcharge, less qPart
    double surcharge = 0.0;               // 4: list surcharge plus qPart
    double passive = 0.0;                 // 5: passive reference pressure plus list surcharge
    double atRest = 0.0;                  // 6: at-rest reference pressure plus list surcharge
    double earth = 0.0;                   // 7: effective active earth pressure, less qPart
    double water = 0.0;                   // 8: backfill water less the excavation-side water
    double qPart = 0.0;                   // 9: active share of the uniform surface pressure
    double listSurcharge = 0.0;           // 10: pressure of the listed point, line and strip loads
    double apparentEarth = 0.0;           // 11: apparent earth pressure (options 3 and 5), else 0
    double total = 0.0;                   // 12: list surcharge + water + earth + qPart

    // Not columns of the scratch file: the water as the profile applies it, for the documents.
    // Column 8 is their difference, less the negative earth pressure taken from the water.
    double waterBackfill = 0.0;    // pore water pressure of the retained side: carried in the active
                                   // columns (drained) or part of the total stress (undrained)
    double waterExcavation = 0.0;  // water pressure of the excavation side
    double earthFromWater = 0.0;   // negative earth pressure that column 8 took over (0 or negative)
};

// Rows are numbered from 1, row 1 being the surface. The capacity is what the work arrays were
// obtained for; 0 when none are held.
struct ActivePressureProfile {
    std::vector<ActivePressureRow> rows;  // row r at index r - 1
    std::size_t capacity = 0;             // rows the work arrays hold

    bool held() const { return capacity > 0; }
    int rowCount() const { return static_cast<int>(rows.size()); }
    ActivePressureRow& row(int r) {
        assert(r >= 1 && r <= rowCount());
        return rows[static_cast<std::size_t>(r - 1)];
    }
    const ActivePressureRow& row(int r) const {
        assert(r >= 1 && r <= rowCount());
        return rows[static_cast<std::size_t>(r - 1)];
    }
};

}  // namespace kestro
