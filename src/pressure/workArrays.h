// The work arrays of the pressure profile: obtained for a problem, released after it.
#pragma once

#include <cstddef>

#include "model/activePressureProfile.h"

namespace kestro {
struct ProblemData;
}

namespace kestro::pressure {

// Rows obtained before a specified active earth pressure table is read: its capacity.
inline constexpr std::size_t specifiedTableRowCount = 2000;

// The largest request granted, about 20 MB of columns (a profile 16 000 ft or 10 km deep): a soil
// profile that needs more rows is refused like an allocation failure.
inline constexpr double workArrayRowLimit = 2.0E5;

// Obtains the arrays for `rowCount` rows, empty; returns false, holding none, when the request
// exceeds the limit or the allocation fails.
bool obtainWorkArrays(ActivePressureProfile& profile, double rowCount);

// Releases the arrays the problem holds (nothing when none are held). Called after a problem that
// another one follows, and at the end of the run.
void releaseWorkArrays(ProblemData& data);

}  // namespace kestro::pressure
