// The "INPUTTED SOIL RESISTANCE (P-Y) CURVES" block: the user p-y curves as read.
#pragma once

#include <iosfwd>

#include "input/userPyCurves.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// When the input lists curves: the banner, then "TOO MUCH DATA FOR AVAILABLE STORAGE" when there
// are more than the table holds, else each curve begun with its row and the points read, y and p
// multiplied. Without generation the row layout follows the CONTD flag of the curve and of the
// curve before it.
void echoUserPyCurves(std::ostream& report, const input::UserPyCurvesRead& read, const report::UnitLabels& units);

}  // namespace kestro
