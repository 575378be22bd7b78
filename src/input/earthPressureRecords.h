// The earth pressure, surcharge and soil layer records of a problem.
#pragma once

#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/earthPressureSetting.h"
#include "model/soilLayerInput.h"
#include "model/surchargeLoad.h"

namespace kestro::input {

// The records as read. A problem that has none keeps those of the last problem that had them.
struct EarthPressureRecords {
    EarthPressureSetting setting;           // the two earth pressure records
    std::vector<SurchargeLoad> surcharges;  // in input order
    SoilProfileInput soilProfile;           // the soil count record
    std::vector<SoilLayerInput> soilLayers; // layer i at index i - 1
    double currentWidth = 0.0;  // WA, the width the pressure profile is multiplied by when it is read back
    double unitWidth = 0.0;     // 12 in (English) or one foot in metres (SI)
};

// Reads the two earth pressure records, the surcharges and the soil layers over `previous`, the
// records the last problem left: a record ended early by a slash keeps the values held before.
// Sets the current width to WA and the unit width to 12 in (English) or one foot in metres (SI);
// turns the surcharge lengths from millimetres into metres in SI; derives each layer's thickness.
// More than 20 surcharges or more than 10 soil layers are faults.
ReadResult<EarthPressureRecords> readEarthPressureRecords(FreeFieldReader& reader, const ControlParameters& control,
                                                          EarthPressureRecords previous);

}  // namespace kestro::input
