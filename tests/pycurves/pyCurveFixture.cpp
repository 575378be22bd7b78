// A p-y generation on a small problem, with everything it writes kept for the tests.
#include "pyCurveFixture.h"

#include <gtest/gtest.h>

#include <cassert>
#include <utility>
#include <variant>

#include "output/pyCurveBlocks.h"
#include "pycurves/generatePyCurves.h"
#include "report/unitLabels.h"

namespace kestro::pycurves::testing {

SoilLayerInput uniformLayer(int soilType, double bottomDepth, SoilLayerValues values) {
    // The same values at the top and the bottom make the layer uniform.
    return {.soilType = soilType, .bottomDepth = bottomDepth, .thickness = 0.0, .top = values, .bottom = values};
}

namespace {

ProblemData problem(std::vector<SoilLayerInput> layers, int unitFlag, double h, double XT, double WP,
                    double unitWidth) {
    ProblemData data;
    data.control.unitFlag = unitFlag;
    // The 40 increments of length h give a wall of 40 h: 480 in in English units, 12 m in SI.
    data.control.pyOption = 2;
    data.units = unitFlag == 2 ? &report::siUnitLabels : &report::englishUnitLabels;
    data.wall.incrementCount = 40;
    data.wall.incrementLength = h;
    data.earthPressure.freeHeight = XT;
    data.earthPressure.WP = WP;
    // WA = 4 WP, so the spacing ratio is 4 in every fixture problem.
    data.earthPressure.WA = 4.0 * WP;
    // Both water tables are placed at a hundred times the wall length, below every layer the tests
    // use.
    data.earthPressure.waterTableBackfill = 100.0 * h * 40;
    data.earthPressure.waterTableExcavation = 100.0 * h * 40;
    data.unitWidth = unitWidth;
    data.soilProfile.layerCount = static_cast<int>(layers.size());
    // The loading flag 1 is the default here; the cyclic-loading test switches it to 0.
    data.soilProfile.loadingFlag = 1;
    data.soilLayers = std::move(layers);
    return data;
}

}  // namespace

ProblemData englishProblem(std::vector<SoilLayerInput> layers) {
    return problem(std::move(layers), 1, 12.0, 120.0, 24.0, 12.0);
}

ProblemData siProblem(std::vector<SoilLayerInput> layers) {
    // The unit width is a float literal, so it carries single-precision rounding.
    return problem(std::move(layers), 2, 0.3, 3.0, 0.6, 0.3048f);
}

void Generation::run(int userCurves) {
    // Report, console and scratch file are all written from the same result, and they are written
    // before any stop is rethrown, so a test that expects RunStopped can still inspect all three.
    result = generatePyCurves(pyGenerationInput(data, userCurves));
    writePyGenerationReport(report, result, data.pyFactors, *data.units);
    writePyGenerationConsole(console, result, *data.units);
    writePyScratchFile(scratch, result);
    // Cleared so that a second run on the same object does not append to the halves of the first.
    halves.clear();
    for (const GeneratedCurve& curve : result.generated) {
        for (const GeneratedSide& side : curve.sides) halves.push_back({curve.X, side.side, side.points});
    }
    curves = result.curves;
    profile = result.profile;
    cycleCount = result.cycleCount;
    // Throws whichever stop alternative the result holds, after every copy above has been made.
    if (result.stop) std::visit([](const auto& end) { throw end; }, result.stop->end);
}

const CurveHalf& Generation::half(int m, WallSide side) const {
    // Relies on each curve having contributed two halves, excavation side first, so curve m's
    // excavation half sits at index 2(m - 1) and its backfill half at the next index.
    const auto at = static_cast<std::size_t>(2 * (m - 1) + (side == WallSide::backfill ? 1 : 0));
    assert(at < halves.size());
    return halves[at].curve;
}

std::string Generation::reportLines(const std::string& start, int count, int occurrence) const {
    const std::string text = report.str();
    std::size_t at = std::string::npos;
    for (int i = 0; i < occurrence; ++i) {
        // Finds the occurrence-th match, searching from just after the previous one; if there are
        // too few matches the result is an empty string.
        at = text.find(start, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return "";
    }
    // Moves back to the start of the line that holds the match, so the returned text begins with
    // whole lines.
    at = text.rfind('\n', at);
    at = at == std::string::npos ? 0 : at + 1;
    std::size_t end = at;
    for (int i = 0; i < count && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    // If fewer than count lines remain, everything up to the end of the report is returned.
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void expectPoints(const CurveHalf& half, std::initializer_list<Point> points) {
    for (const Point& point : points) {
        SCOPED_TRACE(point.number);
        const auto at = static_cast<std::size_t>(point.number - 1);
        // The tolerance is relative; when a hand value is zero the computed value must match it
        // exactly.
        EXPECT_NEAR(half.y[at], point.y, handTolerance * point.y);
        EXPECT_NEAR(half.p[at], point.p, handTolerance * point.p);
    }
}

}  // namespace kestro::pycurves::testing
