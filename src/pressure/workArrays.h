// The work arrays of the pressure profile: obtained for a problem, released after it.
#pragma once

#include <cstddef>

#include "model/activePressureProfile.h"

namespace kestro::pressure {

// Rows obtained before a specified active earth pressure table is read: its capacity.
inline constexpr std::size_t specifiedTableRowCount = 2000;

// The largest request granted, about 20 MB of columns (a profile 16 000 ft or 10 km deep): a soil
// profile that needs more rows is refused like an allocation failure.
inline constexpr double workArrayRowLimit = 2.0E5;

// Obtains the arrays for `rowCount` rows, empty; returns false, holding none, when the request
// exceeds the limit or the allocation fails.
bool obtainWorkArrays(ActivePressureProfile& profile, double rowCount);

// Releases the arrays (nothing when none are held). The run releases the profile of a problem after
// it when another one follows, and at its end.
void releaseWorkArrays(ActivePressureProfile& profile);

}  // namespace kestro::pressure
