// The report blocks of the driving pressure: the specified table as read, the echo of the profile
// the wall takes, and the stop line of data beyond the tip.
#pragma once

#include <iosfwd>

#include "input/pressureTable.h"
#include "model/controlParameters.h"
#include "wall/drivingPressure.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// The "SPECIFIED ACTIVE EARTH PRESSURE" banner, the heading and every row read (those before a
// fault, where the table has one).
void writeSpecifiedPressureTable(std::ostream& report, const input::SpecifiedPressureTable& table, UnitSystem units,
                                 const report::UnitLabels& labels);

// What the report shows as the driving pressure is applied: the warning that the surcharges are
// left out, or the heading and the rows of the profile the wall takes.
void writeDrivingPressureEcho(std::ostream& report, const DrivingPressureEcho& echo, UnitSystem units,
                              const report::UnitLabels& labels);

// The stop line of stiffness and load data on the stations beyond the tip.
void writeDataBeyondTipStop(std::ostream& report);

}  // namespace kestro
