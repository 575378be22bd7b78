// Values that read well but are unlikely to be what the engineer meant: warnings that change nothing.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/earthPressureSetting.h"
#include "model/soilLayerInput.h"
#include "model/surchargeLoad.h"
#include "model/tieBack.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro::input {

class FreeFieldReader;

// The records of the problem just read that the warnings look at.
struct CheckedRecords {
    const ControlParameters& control;
    const WallModel& wall;
    std::span<const WallSection> wallSections;
    std::span<const CrossSection> crossSections;
    std::span<const TieBack> tieBacks;
    const EarthPressureSetting& earthPressure;  // read when the problem generates pressure or p-y curves
    std::span<const SurchargeLoad> surcharges;
    std::span<const SoilLayerInput> soilLayers;
};

struct InputWarning {
    int line = 0;       // line of the record that holds the value, 0 when no single line does
    std::string text;   // lower-case wording, depths in the problem's units (ft or m)
};

// The warnings of the problem just read, in input order: text skipped after a record's values, a
// soil profile ending above the tip, English depths that look like feet written as inches, a
// tie-back at or below the excavation level, a water table far below the tip, an EI,
// a strength or a unit weight orders of magnitude away from any wall or soil, and increments too
// small for the solver to stay accurate. They never change what is computed.
// `reader` gives the records' lines and the text skipped after their values.
std::vector<InputWarning> plausibilityWarnings(const CheckedRecords& records, const FreeFieldReader& reader);

}  // namespace kestro::input
