// The echo of the earth pressure input: wall, surcharge and soil information.
#pragma once

#include <iosfwd>
#include <vector>

#include "model/controlParameters.h"
#include "model/earthPressureLayer.h"
#include "model/earthPressureSetting.h"
#include "model/surchargeLoad.h"
#include "pressure/surcharge.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::pressure {

// The "WALL INFORMATION" block of the working setting.
void echoWallInformation(std::ostream& report, const EarthPressureSetting& setting, UnitSystem units,
                         const report::UnitLabels& labels);

// The "SURCHARGE INFORMATION" block: the uniform pressure, then each listed surcharge in input
// order, which becomes the current surcharge as it is printed (a surcharge of an ignored kind
// prints nothing and leaves the current one).
void echoSurchargeInformation(std::ostream& report, const EarthPressureSetting& setting,
                              const std::vector<SurchargeLoad>& surcharges, CurrentSurcharge& current,
                              const report::UnitLabels& labels);

// The "SOIL INFORMATION" block: one row per earth pressure layer.
void echoSoilInformation(std::ostream& report, const EarthPressureLayers& layers, UnitSystem units);

}  // namespace kestro::pressure
