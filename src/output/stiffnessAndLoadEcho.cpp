// The "STIFFNESS AND LOAD DATA" table of the report and the tie-back block that follows it.
#include "output/stiffnessAndLoadEcho.h"

#include <ostream>

#include "output/inputEcho.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using input::TableRowKind;
using report::writeLine;

// clang-format off
constexpr auto openingRowLayout  = "5X,I4,4X,I3,1X,1P,6E10.3";
// Each layout places its station under the matching heading column. The closing row puts its last
// station directly under TO, while the opening row leaves TO blank.
constexpr auto closingRowLayout  = "9X,I4,I3,1X,1P,6E10.3";
constexpr auto completeRowLayout = "5X,2I4,I3,1X,1P,6E10.3";
// clang-format on

void printHeading(std::ostream& report, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    // The heading text and the unit line that follows are fixed, whatever rows the table has.
    writeLine(report, "6X,'*        STIFFNESS AND LOAD DATA                 *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,'");
    writeLine(report, "6X,'S - STIFFNESS OF TRANSVERSE RESISTANCE,'");
    writeLine(report, "6X,'T - TORQUE,             P - AXIAL LOAD,'");
    writeLine(report, "6X,'R - STIFFNESS OF TORSIONAL RESISTANCE.',//");
    writeLine(report, "'     FROM TO CONTD     EI         Q        S','        T         R         P'");
    // The unit groups follow the columns in order: EI as force·length², Q as force, S as force per
    // length, T and R as length-force, and P as force.
    writeLine(report, "18X,A4,A1,A2,A2,A1,4X,A4,4X,A4,A1,A2,3X,A3,A1,A3,2X,A3,A1,A3,4X,A4",
              u.force4, u.dash, u.length2, u.power, u.two,
              u.force4,
              u.force4, u.slash, u.length2,
              u.length3, u.dash, u.force3,
              u.length3, u.dash, u.force3,
              u.force4);
    // clang-format on
}

// An opening row shows its first station, a closing row its last, a complete row both; the code
// is shown as c - 1.
void printRow(std::ostream& report, const input::ShownTableRow& row) {
    const input::RowValues& v = row.values;
    // The stored code is shown one lower. For example, a stored code of 1 prints as 0.
    const int shownCode = row.code - 1;
    switch (row.kind) {
        case TableRowKind::opens:
            writeLine(report, openingRowLayout,
                      row.from,
                      shownCode,
                      v.EI,
                      v.Q,
                      v.S,
                      v.T,
                      v.R,
                      v.P);
            break;
        case TableRowKind::closes:
        // A row that closes one range and opens the next is printed like a closing row, showing
        // only its to station.
        case TableRowKind::closesAndOpens:
            writeLine(report, closingRowLayout,
                      row.to,
                      shownCode,
                      v.EI,
                      v.Q,
                      v.S,
                      v.T,
                      v.R,
                      v.P);
            break;
        case TableRowKind::complete:
            writeLine(report, completeRowLayout,
                      row.from,
                      row.to,
                      shownCode,
                      v.EI,
                      v.Q,
                      v.S,
                      v.T,
                      v.R,
                      v.P);
            break;
    }
}

}  // namespace

// The rows read before a stop are all printed before the stop message.
void echoStiffnessAndLoadTable(std::ostream& report, const input::StiffnessAndLoadTableRead& table,
                               const report::UnitLabels& units) {
    printHeading(report, units);
    for (const input::ShownTableRow& row : table.rows) printRow(report, row);
    // Unordered stations end the echo right after the rows, so no tie-back block follows.
    if (table.stationsNotInOrder) {
        writeLine(report, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
        return;
    }
    // Tie-backs are echoed only for a table without fault that has at least one tie-back.
    if (!table.fault && !table.tieBacks.empty()) echoTieBacks(report, table.tieBacks, units);
}

}  // namespace kestro
