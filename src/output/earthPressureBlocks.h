// The report blocks of the earth pressure generation: wall, surcharge and soil information, the
// overburden stress, the coefficients and the layer forces, with their warnings and stop lines.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

#include "model/controlParameters.h"
#include "model/runStop.h"
#include "model/surchargeLoad.h"
#include "pressure/generateEarthPressure.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// Every block the generation reached, in the order the report shows them: wall, surcharge and soil
// information; the stop line when the work arrays could not be had; the overburden stress; the
// coefficients (the slope warning also in the iteration log, and no notes after a stop); the layer
// forces, with "Net active pressure is negative." on the console stream, then in the report; the
// warning that the surcharges are left out. `surcharges` is the list the generation took. The
// coefficient notes say what the passive coefficient serves where `passiveNoteOfModelFile`; a deck's
// report keeps the deck's notes.
void writeEarthPressureBlocks(std::ostream& report, std::ostream& iterationLog, std::ostream& console,
                              const pressure::EarthPressureResult& result,
                              const std::vector<SurchargeLoad>& surcharges, UnitSystem units,
                              const report::UnitLabels& labels, bool passiveNoteOfModelFile = false);

// The stop of a sloping-backfill Ka that is not a finite number: the console message and the
// report's stop line, which name the layer, its friction angle and the slope.
NumericStop nonFiniteCoefficientStop(const pressure::NonFiniteActiveCoefficient& fault);

// The warning that the surcharges are left out on a wall without free height.
void writeSurchargesLeftOutWarning(std::ostream& report);

// The stop line of a scratch pressure file that cannot be written.
void writeScratchPressureFileStop(std::ostream& report, std::string_view path);

}  // namespace kestro
