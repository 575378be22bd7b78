// The earth pressure driver: from the earth pressure, surcharge and soil records to the driving pressure profile.
#pragma once

#include <optional>
#include <vector>

#include "model/activePressureProfile.h"
#include "model/earthPressureLayer.h"
#include "model/earthPressureSetting.h"
#include "model/runStop.h"
#include "model/soilLayerInput.h"
#include "model/surchargeLoad.h"
#include "pressure/earthPressureLayers.h"
#include "pressure/layerForces.h"
#include "pressure/pressureProfile.h"

namespace kestro {
struct ProblemData;
}

namespace kestro::pressure {

// What the profile takes from the rest of the problem: option, units, wall length, the supports of
// the stiffness and load table and the type of the first soil layer.
ProfileSettings profileSettingsOf(const ProblemData& data);

// Everything the earth pressure of a problem comes to, in the order the report shows it: the
// layers (with the working setting, the coefficients and the forces), the overburden, coefficient
// and layer-force tables, whether the surcharges are left out, and the profile with the rows the
// wall analysis takes. A generation that stops holds what it made before the stop; the blocks it
// did not reach are absent.
struct EarthPressureResult {
    EarthPressureLayers layers;  // layers.setting: the working setting, with the unit weight of water

    // The soil ends at or above the excavation level ("1") or gives more than 20 layers ("2"):
    // the generation stops after the soil information.
    std::optional<ProcessStop> layerStop;
    double profileRowCapacity = 0.0;     // rows the work arrays were asked for
    bool profileStorageRefused = false;  // they could not be had: the run ends after the soil information

    std::optional<std::vector<OverburdenRow>> overburden;
    std::optional<CoefficientTable> coefficients;  // its stop, if any, ends the generation after its rows
    std::optional<LayerForces> forces;
    bool surchargesLeftOut = false;  // the wall has no free height and the list holds a load that would act

    ActivePressureProfile profile;  // the rows as built, in pressures per unit area
    int announcedRowCount = 0;      // R: the rows down to the wall tip (scratchRowCount)

    // True when the generation went through to the profile.
    bool complete() const { return forces.has_value(); }
};

// Generates the driving pressure of a problem with earth pressure option 2 or more from its earth
// pressure setting (as read), surcharges and first `soilLayerCount` soil layers. `settings` gives
// what the profile takes from the rest of the problem.
EarthPressureResult generateEarthPressure(const EarthPressureSetting& setting,
                                          const std::vector<SurchargeLoad>& surcharges,
                                          const std::vector<SoilLayerInput>& soil, int soilLayerCount,
                                          const ProfileSettings& settings);

// Ends the run where the generation stopped before its coefficients, once its blocks are written:
// ProcessStop "1" or "2", or RunStopped when the work arrays could not be had (the report's stop
// line is one of the blocks). A stop of the coefficients is their table's (CoefficientTable).
void stopWhereLayersStopped(const EarthPressureResult& result);

}  // namespace kestro::pressure
