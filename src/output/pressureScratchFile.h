// The scratch pressure file: the driving pressure profile where the caller names a file for it.
#pragma once

#include <iosfwd>

#include "model/activePressureProfile.h"

namespace kestro {

// Writes the count record R and every row of the profile. Nothing reads the file back: the wall
// analysis takes the rows in memory.
void writePressureScratchFile(std::ostream& out, const ActivePressureProfile& profile, int announcedRowCount);

}  // namespace kestro
