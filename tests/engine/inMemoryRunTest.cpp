// The typed results of an in-memory run against the plot file the same run writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "kestro/engine.h"
#include "output/plotFileReader.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

RunResult runExample(const std::string& name) {
    Engine engine;
    return engine.run(testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / name),
                      RunOptions{.inputName = name, .keepReport = true, .keepPlotFile = true});
}

// The curves of a problem against the p-y block of its plot file; counts them by source.
void expectCurvesOfThePlotFile(const RunResult& result, int& userCurves, int& generatedCurves) {
    const auto parsed = output::readPlotFile(result.plotFile);
    ASSERT_TRUE(std::holds_alternative<output::PlotFile>(parsed));
    const output::PlotFile& plot = std::get<output::PlotFile>(parsed);
    ASSERT_EQ(plot.problems.size(), result.results.size());
    for (std::size_t problem = 0; problem < plot.problems.size(); ++problem) {
        const auto& block = plot.problems[problem].pyCurves;
        const ProblemResults& results = result.results[problem];
        ASSERT_TRUE(block);
        ASSERT_EQ(block->curves.size(), results.pyCurves.size());
        for (std::size_t c = 0; c < results.pyCurves.size(); ++c) {
            const PyCurveResult& curve = results.pyCurves[c];
            // The plot file tags a user curve with its station, a generated one with its depth in ft
            // or m, printed with two decimals.
            if (curve.source == PyCurveResult::Source::user) {
                EXPECT_EQ(curve.firstStation, block->curves[c].tag);
                ++userCurves;
            } else {
                EXPECT_EQ(curve.source, PyCurveResult::Source::generated);
                const double printed = results.unitFlag == 1 ? curve.depth / 12.0 : curve.depth;
                EXPECT_NEAR(printed, block->curves[c].tag, 0.005 + 1.0e-12);
                ++generatedCurves;
            }
            ASSERT_EQ(curve.points.size(), block->curves[c].points.size());
            for (std::size_t j = 0; j < curve.points.size(); ++j) {
                EXPECT_EQ(curve.points[j].y, block->curves[c].points[j][0]);
                EXPECT_EQ(curve.points[j].p, block->curves[c].points[j][1]);
            }
        }
    }
}

TEST(InMemoryRun, CurvesAreThoseOfThePlotFileWithTheirSource) {
    int userCurves = 0;
    int generatedCurves = 0;
    for (const char* example : {"anchoredSheetPileLayered.dat", "cantileverSandOverSoftClay.dat"}) {
        SCOPED_TRACE(example);
        const RunResult result = runExample(example);
        ASSERT_EQ(result.outcome, RunOutcome::solved) << result.console;
        expectCurvesOfThePlotFile(result, userCurves, generatedCurves);
    }
    EXPECT_GT(userCurves, 0);
    EXPECT_GT(generatedCurves, 0);
}

TEST(InMemoryRun, PressureLayersCarryTheirCoefficientsAndForces) {
    const RunResult result = runExample("anchoredSheetPileLayered.dat");
    ASSERT_FALSE(result.results.empty());
    const std::vector<PressureLayerResult>& layers = result.results[0].pressureLayers;
    ASSERT_FALSE(layers.empty());
    double top = 0.0;
    for (const PressureLayerResult& layer : layers) {
        SCOPED_TRACE(layer.layer);
        EXPECT_EQ(layer.top, top);  // the layers follow each other down the wall
        top += layer.thickness;
        EXPECT_GT(layer.Ka, 0.0);
        EXPECT_GE(layer.Kp, layer.Ka);
    }
}

}  // namespace
}  // namespace kestro
