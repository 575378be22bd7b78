// The "STIFFNESS AND LOAD DATA" table of the report and the tie-back block that follows it.
#pragma once

#include <iosfwd>

#include "input/stiffnessAndLoadTable.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// The heading and the rows the table shows, up to a stop: after a range that ends before it
// starts, "ERROR STOP -- STATIONS NOT IN ORDER". A table built whole is followed by the "TIE BACK
// DATA" block when the problem has tie-backs.
void echoStiffnessAndLoadTable(std::ostream& report, const input::StiffnessAndLoadTableRead& table,
                               const report::UnitLabels& units);

}  // namespace kestro
