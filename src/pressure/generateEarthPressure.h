// The earth pressure driver: from the earth pressure, surcharge and soil records to the driving pressure profile.
#pragma once

#include <vector>

#include "model/activePressureProfile.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::pressure {

// Generates the driving pressure of a problem with earth pressure option 2 or more, after its
// earth pressure, surcharge and soil records have been read. Prints the wall, surcharge and soil
// information, builds the earth pressure layers, obtains the work arrays, prints the overburden
// stress, the coefficients and the layer forces, builds the pressure profile and returns the rows
// the wall analysis takes (handOffRows). Where the run names a scratch pressure file, the profile is
// also written there; nothing reads it back.
//
// Ends the call with ProcessStop "1" when the soil ends at or above the excavation level and "2"
// when it gives more than 20 layers, after the soil information. Work arrays that cannot be
// obtained, or a scratch file that cannot be written, end the run with a stop line in the report
// (RunStopped), so that no profile of an earlier problem is taken for this one.
std::vector<ActivePressureRow> generateEarthPressure(ProblemContext& ctx);

}  // namespace kestro::pressure
