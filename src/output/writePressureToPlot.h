// The driving-pressure block of the plot file.
#pragma once

#include <iosfwd>
#include <vector>

#include "kestro/engine.h"

#include "model/activePressureProfile.h"
#include "model/controlParameters.h"

namespace kestro {

// The block of a problem with earth pressure option 1 or more, once its pressure is applied: the
// number of rows shown, then the rows plotRowStep and shownRow name, with depth, force per unit
// length (column 2 over h) and the pressure components.
void writePressureToPlot(std::ostream& plot, const ActivePressureProfile& profile, double h,
                         int earthPressureOption, UnitSystem units);

// The rows that block shows, with depth and force per unit length of wall (column 2 over h), as
// the results carry them.
std::vector<PressureProfileRow> plottedPressureProfile(const ActivePressureProfile& profile, double h,
                                                       int earthPressureOption, UnitSystem units);

}  // namespace kestro
