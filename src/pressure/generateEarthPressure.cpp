// The earth pressure driver: from the earth pressure, surcharge and soil records to the driving pressure profile.
#include "pressure/generateEarthPressure.h"

#include <string>

#include "model/problemData.h"
#include "pressure/surcharge.h"
#include "pressure/workArrays.h"

namespace kestro::pressure {

// Reads only the control, wall, stiffness-and-load and soil records; with no soil layers the first
// soil type is taken as soft clay, which under option 5 selects the soft-clay apparent diagram.
ProfileSettings profileSettingsOf(const ProblemData& data) {
    ProfileSettings settings;
    settings.earthPressureOption = data.control.earthPressureOption;
    settings.units = data.control.unitSystem();
    settings.wallLength = data.wall.wallLength;
    settings.supportCount = data.stiffnessAndLoad.tableRowCount;
    settings.topSupportDepth = data.stiffnessAndLoad.topSupportDepth;
    settings.bottomSupportDepth = data.stiffnessAndLoad.bottomSupportDepth;
    settings.firstSoilType = data.soilLayers.empty() ? SoilType::softClay : soilTypeOf(data.soilLayers.front().soilType);
    return settings;
}

EarthPressureResult generateEarthPressure(const EarthPressureSetting& setting,
                                          const std::vector<SurchargeLoad>& surcharges,
                                          const std::vector<SoilLayerInput>& soil, int soilLayerCount,
                                          const ProfileSettings& settings) {
    EarthPressureResult result;
    // The read setting stays untouched; this copy takes the unit weight of water for the units,
    // and later steps read it back as layers.setting.
    EarthPressureSetting working = setting;
    working.waterUnitWeight = settings.units == UnitSystem::si ? waterUnitWeightSi : waterUnitWeightEnglish;
    EarthPressureLayers& layers = result.layers;
    layers = buildEarthPressureLayers(soil, soilLayerCount, working);
    // A missing excavation layer is reported before too many layers; either stop returns the
    // result holding only the layers.
    if (layers.excavationLayer < 1) {
        result.layerStop = ProcessStop{"1", "no earth pressure layer starts at the excavation depth"};
        return result;
    }
    if (layers.tooManyLayers) {
        result.layerStop = ProcessStop{"2", "the soil layers and the excavation make too many earth pressure layers"};
        return result;
    }

    // Submerged flags must be set before the overburden, which subtracts pore pressure only in
    // submerged layers.
    setSubmergedFlags(layers);
    result.profileRowCapacity = profileRowCapacity(layers, settings.units);
    if (!obtainWorkArrays(result.profile, result.profileRowCapacity)) {
        // The requested capacity stays in the result so the stop thrown later can name it.
        result.profileStorageRefused = true;
        return result;
    }
    result.overburden = computeOverburdenStress(layers);
    result.coefficients = computeCoefficients(layers, settings.earthPressureOption);
    // A coefficient stop leaves forces empty, so complete() reports false.
    if (result.coefficients->stop) return result;
    // The forces read the Ka that computeCoefficients has just set, including any user
    // coefficient.
    result.forces = computeLayerForces(layers, layerTableSurcharge(layers.setting, surcharges));

    result.surchargesLeftOut = surchargesLeftOut(surcharges, layers.setting.freeHeight);
    // The profile needs waterAboveExcavation from the forces, so it must follow them.
    buildPressureProfile(layers, surcharges, settings, result.forces->waterAboveExcavation, result.profile);
    result.announcedRowCount = scratchRowCount(layers, settings, result.profile.rowCount());
    return result;
}

void stopWhereLayersStopped(const EarthPressureResult& result) {
    // The layer stop is thrown before the storage stop; a result with neither returns quietly.
    if (result.layerStop) throw *result.layerStop;
    if (result.profileStorageRefused) {
        throw RunStopped{"no storage for an earth pressure profile of " +
                         std::to_string(static_cast<long long>(result.profileRowCapacity)) + " rows"};
    }
}

}  // namespace kestro::pressure
