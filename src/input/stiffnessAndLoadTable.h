// The "STIFFNESS AND LOAD DATA" table: wall-section, load, restraint and tie-back rows spread onto the stations.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/stationTable.h"
#include "model/stiffnessAndLoad.h"
#include "model/tieBack.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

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

// What a row does with its range, from its continuation code c and the code c' of the row before
// it in the same pass: k = c + 2(c' - 1).
enum class TableRowKind {
    complete = 1,    // a range of its own, with the row's values at both ends
    opens = 2,       // opens a linear range at `from`
    closes = 3,      // closes the open range at `to`
    closesAndOpens = 4,  // closes the open range at `to` and opens a new one there
};

// A row of the table as it is shown: an opening row shows its first station, a closing row its
// last, a complete row both.
struct ShownTableRow {
    TableRowKind kind = TableRowKind::complete;
    int from = 0;
    int to = 0;
    int code = 1;       // continuation code, 1 or 2 (shown as c - 1)
    RowValues values;   // as the table shows them: the P column as read, EI at the first station
};

// Adds a row to the station columns from station a to station b: at station j the value
// V_a + (V_b - V_a)(j - a)/(b - a) (V_a when b = a), then, when b > a, V_a/2 is taken off at a and
// V_b/2 at b. A single station thus gets the full value, the ends of a longer range half their
// value, and two ranges that meet at a station give it the full value together. Returns false,
// adding nothing, when b < a. Both stations must lie in the table.
bool spreadRow(StationTable& table, int a, int b, const RowValues& start, const RowValues& end);

// The table as built. On a stop or a fault it holds what was made before it: the rows shown and
// spread, the records read.
struct StiffnessAndLoadTableRead {
    std::vector<ShownTableRow> rows;  // in the order handled
    StationTable stations;            // with every row spread
    StiffnessAndLoad stiffnessAndLoad;
    std::vector<TieBack> tieBacks;    // in input order
    bool stationsNotInOrder = false;  // the last row's range ends before it starts: the run stops
    std::optional<InputError> fault;
};

// The step, after the cross sections (and the check of the wall sections they make): makes the
// rows of the wall sections, reads the load records, the restraint records and the tie-backs, and
// spreads every row onto `stations` (already prepared). `previous` is the record the last problem
// left: the support depths keep their values when no single-station row sets them; `tieBacks`
// likewise, read in place. Sets the restraints, applied couples and tableRowCount. A row whose
// range ends before it starts stops the table after that row. `tieBackRule` gives the spring of an
// inclined tie-back.
StiffnessAndLoadTableRead buildStiffnessAndLoadTable(FreeFieldReader& reader, const ControlParameters& control,
                                                 const WallModel& wall, std::span<const WallSection> wallSections,
                                                 std::span<const CrossSection> crossSections, StationTable stations,
                                                 StiffnessAndLoad previous, std::vector<TieBack> tieBacks,
                                                 TieBackStiffness tieBackRule = TieBackStiffness::cosine);

}  // namespace kestro::input
