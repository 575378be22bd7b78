// Earth pressure problems for tests: records filled directly, string streams as the run files.
#include "pressure/pressureProblem.h"

#include "output/earthPressureBlocks.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace kestro::testing {

// The reader is named walls.dat and reads the given text. Unit flag 1 selects label set 1; any
// other value selects set -1. Earth pressure option 2 and p-y option 2 are fixed, and the problem
// is number 1 of a single wall section.
PressureProblem::PressureProblem(int unitFlag, std::string inputText)
    : input(std::move(inputText), "walls.dat") {
    input.setProblemNumber(1);
    data.runState.problemNumber = 1;
    data.units = &report::selectUnitLabels(unitFlag == 1 ? 1 : -1);
    data.control.unitFlag = unitFlag;
    data.control.wallSectionCount = 1;
    data.control.earthPressureOption = 2;
    data.control.pyOption = 2;
    // WA and WP are 12 for unit flag 1 and 1 otherwise.
    data.earthPressure.WA = data.earthPressure.WP = unitFlag == 1 ? 12.0 : 1.0;
    // Both water tables at 1.0E6 lie far below any wall these tests build, so no layer is
    // submerged unless a test lowers them.
    data.earthPressure.waterTableBackfill = data.earthPressure.waterTableExcavation = 1.0E6;
    data.earthPressure.modFactor = 1.0;
    data.unitWidth = unitFlag == 1 ? 12.0 : 0.30479999631643295;
    // currentWidth copies WA only here, so a test that changes WA later leaves currentWidth at the
    // old value.
    data.currentWidth = data.earthPressure.WA;
}

// wallLength is N times h; for example, 40 increments of 6 in give 240 in. analysisWidth takes WA
// at call time, so a test must change WA before this call. The station table is prepared for the N
// increments.
void PressureProblem::setWall(int incrementCount, double incrementLength) {
    data.wall.incrementCount = incrementCount;
    data.wall.incrementLength = incrementLength;
    data.wall.wallLength = incrementCount * incrementLength;
    data.wall.analysisWidth = data.earthPressure.WA;
    prepareStationTable(data.stations, incrementCount, {});
}

// Thickness is measured from the previous layer's bottom, or from 0 for the first layer. Sand to
// 96 then clay to 360 gives 96 and 264. Top and bottom values are equal, so each property is
// constant through the layer. The fourth value is always 0.
void PressureProblem::addSoilLayer(int soilType, double bottomDepth, double unitWeight, double strength,
                                   double phi, double optionalK, double KPY) {
    SoilLayerInput layer;
    layer.soilType = soilType;
    layer.bottomDepth = bottomDepth;
    layer.thickness = bottomDepth - (data.soilLayers.empty() ? 0.0 : data.soilLayers.back().bottomDepth);
    layer.top = SoilLayerValues{unitWeight, strength, phi, 0.0, KPY, optionalK};
    layer.bottom = layer.top;
    data.soilLayers.push_back(layer);
    // layerCount is kept equal to the vector size, since generateEarthPressure reads this count
    // and not the vector length.
    data.soilProfile.layerCount = static_cast<int>(data.soilLayers.size());
}

// Calls the driver with the same records the run passes, the profile settings drawn from data by
// profileSettingsOf.
pressure::EarthPressureResult PressureProblem::generateEarthPressure() const {
    return pressure::generateEarthPressure(data.earthPressure, data.surcharges, data.soilLayers,
                                           data.soilProfile.layerCount, pressure::profileSettingsOf(data));
}

void PressureProblem::writeEarthPressureBlocks(const pressure::EarthPressureResult& result) {
    kestro::writeEarthPressureBlocks(report, log, console, result, data.surcharges, data.control.unitSystem(),
                                     *data.units);
}

// Sand to 96 in over clay to 360 in, with a kind 3 load of 2 on a 24 in strip 48 in away. A kind 1
// load of 1000 sits 36 in away and 12 in down.
void sandOverClayWithSurcharges(PressureProblem& p) {
    p.setWall(40, 6.0);
    EarthPressureSetting& s = p.data.earthPressure;
    s.freeHeight = 120.0;
    s.waterTableBackfill = 60.0;
    s.waterTableExcavation = 120.0;
    s.uniformPressure = 0.5;
    p.data.surcharges = {
        {.kind = 3, .load = 2.0, .horizontalDistance = 48.0, .stripWidth = 24.0, .verticalDistance = 0.0, .factor = 1.0},
        {.kind = 1, .load = 1000.0, .horizontalDistance = 36.0, .stripWidth = 0.0, .verticalDistance = 12.0, .factor = 1.0},
    };
    p.addSoilLayer(4, 96.0, 0.0694, 0.0, 32.0);
    p.addSoilLayer(3, 360.0, 0.07, 8.0, 0.0);
}

// The wall is 10 increments of 24 in, 240 in, with the excavation at 120 in.
void frictionBeyondNinetyUnderASteepSlope(PressureProblem& p) {
    p.setWall(10, 24.0);
    p.data.earthPressure.freeHeight = 120.0;
    p.data.earthPressure.backfillSlope = 80.0;
    p.addSoilLayer(4, 60.0, 0.07, 0.0, 85.0);
    p.addSoilLayer(4, 240.0, 0.07, 0.0, 120.0);
}

}  // namespace kestro::testing
