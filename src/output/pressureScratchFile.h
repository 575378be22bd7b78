// The scratch pressure file: the driving pressure profile where the run names a file for it.
#pragma once

#include <filesystem>

#include "model/activePressureProfile.h"

namespace kestro {

// Writes the count record R and every row of the profile; false when the file cannot be written.
// Nothing reads the file back: the wall analysis takes the rows in memory.
bool writePressureScratchFile(const std::filesystem::path& path, const ActivePressureProfile& profile,
                              int announcedRowCount);

}  // namespace kestro
