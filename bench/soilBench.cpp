// Cost of the soil steps: p-y generation for 1 and 10 layers, and the earth pressure profile of a
// 30 m wall in SI units.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "benchRun.h"
#include "input/freeFieldReader.h"
#include "model/problemData.h"
#include "output/earthPressureBlocks.h"
#include "output/pressureScratchFile.h"
#include "output/pyCurveBlocks.h"
#include "pressure/generateEarthPressure.h"
#include "pycurves/generatePyCurves.h"
#include "pycurves/pyGeneration.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace {

using namespace kestro;

constexpr int incrementCount = 300;    // a 30 m wall of 0.1 m increments
constexpr double incrementLength = 0.1;
constexpr double wallLength = incrementCount * incrementLength;

// `layerCount` layers of equal thickness down to the tip, sand and soft clay in turn.
std::vector<SoilLayerInput> alternatingLayers(int layerCount) {
    std::vector<SoilLayerInput> layers;
    for (int k = 1; k <= layerCount; ++k) {
        SoilLayerInput layer;
        const bool sand = k % 2 == 1;
        layer.soilType = sand ? 4 : 1;
        layer.bottomDepth = wallLength * k / layerCount;
        layer.thickness = wallLength / layerCount;
        layer.top = sand ? SoilLayerValues{.unitWeight = 19.0, .phi = 32.0, .KPY = 20000.0}
                         : SoilLayerValues{.unitWeight = 18.0, .strength = 30.0, .e50 = 0.01, .KPY = 0.0};
        layer.bottom = layer.top;
        layers.push_back(layer);
    }
    return layers;
}

// A 30 m SI wall with its excavation 6 m below the top, static loading, no water.
ProblemData siWall(int layerCount) {
    ProblemData data;
    data.runState.problemNumber = 1;
    data.control.unitFlag = 2;
    data.control.wallSectionCount = 1;
    data.control.earthPressureOption = 2;
    data.control.pyOption = 2;
    data.units = &report::siUnitLabels;
    data.wall.incrementCount = incrementCount;
    data.wall.incrementLength = incrementLength;
    data.wall.wallLength = wallLength;
    data.earthPressure.freeHeight = 6.0;
    data.earthPressure.WP = 0.6;
    data.earthPressure.WA = 2.4;
    data.earthPressure.modFactor = 1.0;
    data.earthPressure.waterTableBackfill = data.earthPressure.waterTableExcavation = 1.0E6;
    data.wall.analysisWidth = data.earthPressure.WA;
    data.currentWidth = data.earthPressure.WA;
    data.unitWidth = 0.3048f;
    data.soilLayers = alternatingLayers(layerCount);
    data.soilProfile.layerCount = layerCount;
    data.soilProfile.loadingFlag = 1;
    prepareStationTable(data.stations, incrementCount, {});
    return data;
}

// Five curves per layer, both sides, written to the report and handed off as a curve set.
void pyGeneration(benchmark::State& state) {
    const int layerCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ProblemData data = siWall(layerCount);
        std::ostringstream report, console;
        const pycurves::PyGenerationResult generation = pycurves::generatePyCurves(pycurves::pyGenerationInput(data, 0));
        writePyGenerationReport(report, generation, data.pyFactors, *data.units);
        writePyGenerationConsole(console, generation, *data.units);
        benchmark::DoNotOptimize(generation.curves.curves.data());
    }
    state.SetItemsProcessed(state.iterations() * 5 * layerCount);  // curves
}
BENCHMARK(pyGeneration)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The whole earth pressure step: layers, coefficients and forces computed and printed, the profile
// on its grid of 0.05 m (about 600 rows) built, written to the scratch pressure file and handed off.
void pressureProfile(benchmark::State& state) {
    const int layerCount = static_cast<int>(state.range(0));
    const bench::ScratchFolder folder;
    const std::filesystem::path scratch = folder.path() / "pressure.tmp";
    std::int64_t rows = 0;
    for (auto _ : state) {
        ProblemData data = siWall(layerCount);
        std::ostringstream report, log, console;
        const pressure::ProfileSettings settings = pressure::profileSettingsOf(data);
        const pressure::EarthPressureResult result = pressure::generateEarthPressure(
            data.earthPressure, data.surcharges, data.soilLayers, data.soilProfile.layerCount, settings);
        writeEarthPressureBlocks(report, log, console, result, data.surcharges, settings.units, *data.units);
        std::ofstream file(scratch, std::ios::out | std::ios::trunc);
        writePressureScratchFile(file, result.profile, result.announcedRowCount);
        const std::vector<ActivePressureRow> handedOff = pressure::handOffRows(result.profile, result.announcedRowCount);
        rows += result.profile.rowCount();
        benchmark::DoNotOptimize(handedOff.data());
    }
    state.SetItemsProcessed(rows);  // grid rows
}
BENCHMARK(pressureProfile)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
