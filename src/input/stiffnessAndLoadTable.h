// The "STIFFNESS AND LOAD DATA" table: wall-section, load, restraint and tie-back rows spread onto the stations.
#pragma once

#include "model/stationTable.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::input {

// The six columns a row of the table carries, in the order printed: EI (force x length^2), Q
// (force), S (force/length), T (force x length), R (force x length/radian), P (force).
struct RowValues {
    double EI = 0.0;
    double Q = 0.0;
    double S = 0.0;
    double T = 0.0;
    double R = 0.0;
    double P = 0.0;
};

// Adds a row to the station columns from station a to station b: at station j the value
// V_a + (V_b - V_a)(j - a)/(b - a) (V_a when b = a), then, when b > a, V_a/2 is taken off at a and
// V_b/2 at b. A single station thus gets the full value, the ends of a longer range half their
// value, and two ranges that meet at a station give it the full value together. Returns false,
// adding nothing, when b < a. Both stations must lie in the table.
bool spreadRow(StationTable& table, int a, int b, const RowValues& start, const RowValues& end);

// The step, after the cross sections (and the check of the wall sections they make): prints the
// table heading, makes the rows of the wall sections, reads the load records, the restraint records
// and the tie-backs, prints and spreads every row onto `data.stations` (already prepared). Fills
// `data.stiffnessAndLoad` (restraints,
// applied couples, tableRowCount, and the support depths, which keep their old values when no
// single-station row sets them) and `data.tieBacks`. Rows whose range ends before it starts stop
// the run with "ERROR STOP -- STATIONS NOT IN ORDER" (RunStopped); bad input throws InputStop.
void buildStiffnessAndLoadTable(ProblemContext& context);

}  // namespace kestro::input
