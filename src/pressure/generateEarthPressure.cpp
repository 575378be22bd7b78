// The earth pressure driver: from the earth pressure, surcharge and soil records to the driving pressure profile.
#include "pressure/generateEarthPressure.h"

#include <ostream>
#include <string>

#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "pressure/earthPressureEcho.h"
#include "pressure/earthPressureLayers.h"
#include "pressure/layerForces.h"
#include "pressure/pressureProfile.h"
#include "pressure/surcharge.h"
#include "pressure/workArrays.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro::pressure {
namespace {

using report::writeLine;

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

}  // namespace

std::vector<ActivePressureRow> generateEarthPressure(ProblemContext& ctx) {
    ProblemData& data = ctx.data;
    const UnitSystem units = data.control.unitSystem();
    const report::UnitLabels& labels = *data.units;

    EarthPressureSetting setting = data.earthPressure;
    setting.waterUnitWeight = units == UnitSystem::si ? waterUnitWeightSi : waterUnitWeightEnglish;
    EarthPressureLayers& layers = data.earthPressureLayers;
    layers = buildEarthPressureLayers(data.soilLayers, data.soilProfile.layerCount, setting);

    CurrentSurcharge current = initialSurcharge(setting);
    echoWallInformation(ctx.report, layers.setting, units, labels);
    echoSurchargeInformation(ctx.report, layers.setting, data.surcharges, current, labels);
    echoSoilInformation(ctx.report, layers, units);
    if (layers.excavationLayer < 1) {
        throw ProcessStop{"1", "no earth pressure layer starts at the excavation depth"};
    }
    if (layers.tooManyLayers) throw ProcessStop{"2", "the soil layers and the excavation make too many earth pressure layers"};

    setSubmergedFlags(layers);
    const double capacity = profileRowCapacity(layers, units);
    if (!obtainWorkArrays(data.pressureProfile, capacity)) {
        writeLine(ctx.report, "//,'     ERROR STOP -- NO STORAGE FOR AN EARTH PRESSURE PROFILE OF',1PE10.3,' ROWS'",
                  capacity);
        throw RunStopped{"no storage for an earth pressure profile of " + std::to_string(static_cast<long long>(capacity)) + " rows"};
    }
    computeOverburdenStress(layers, ctx.report, units, labels);
    computeCoefficients(layers, data.control.earthPressureOption, ctx.report, ctx.iterationLog);
    const bool waterAboveExcavation = computeLayerForces(layers, current, ctx.report, ctx.console, units, labels);

    warnWhenSurchargesLeftOut(ctx.report, data.surcharges, layers.setting.freeHeight);
    ProfileSettings settings = profileSettingsOf(data);
    settings.waterAboveExcavation = waterAboveExcavation;
    buildPressureProfile(layers, data.surcharges, settings, data.pressureProfile);
    const int announced = scratchRowCount(layers, settings, data.pressureProfile.rowCount());
    if (!ctx.files.pressureScratchPath.empty()) {
        const auto path = ctx.pressureScratchPath();
        if (!writePressureScratchFile(path, data.pressureProfile, announced)) {
            writeLine(ctx.report, "//,'     ERROR STOP -- CANNOT WRITE THE SCRATCH PRESSURE FILE ',A", path.string());
            throw RunStopped{"cannot write the scratch pressure file '" + path.string() + "'"};
        }
    }
    return handOffRows(data.pressureProfile, announced);
}

}  // namespace kestro::pressure
