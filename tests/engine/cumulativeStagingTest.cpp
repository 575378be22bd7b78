// Cumulative stages: each stage starts from the state the stage before it left. The checks that
// prove the mode: a stage that changes nothing changes nothing, linear springs superpose, the first
// stage is the independent one, and a spring reloaded past its furthest point is back on its curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

using testing::readFile;

const std::string threeStageModel = std::string(KESTRO_EXAMPLES_DIR) + "/threeStageExcavation.toml";

RunResult runModel(const std::string& model, Staging staging) {
    const input::ModelReadResult read = input::readModel(model, "model.toml");
    EXPECT_TRUE(read.errors.empty()) << input::formatModelErrors(read.errors);
    Engine engine;
    RunOptions options{.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }};
    options.analysis.capacities = input::givenCapacities(read.run);
    options.analysis.staging = staging;
    return engine.run(input::writeDeck(read.run), options);
}

double largestMagnitude(const std::vector<double>& values) {
    double largest = 0.0;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    return largest;
}

// The largest difference of two columns over the larger magnitude of either.
double relativeDifference(const std::vector<double>& a, const std::vector<double>& b) {
    EXPECT_EQ(a.size(), b.size());
    double difference = 0.0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) difference = std::max(difference, std::fabs(a[i] - b[i]));
    const double scale = std::max(largestMagnitude(a), largestMagnitude(b));
    return scale == 0.0 ? difference : difference / scale;
}

std::vector<double> column(const ProblemResults& results, double StationResult::*member) {
    std::vector<double> values;
    for (const StationResult& station : results.stations) values.push_back(station.*member);
    return values;
}

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

TEST(CumulativeStaging, TheFirstStageIsTheIndependentOne) {
    const std::string model = readFile(threeStageModel);
    const RunResult independent = runModel(model, Staging::independent);
    const RunResult cumulative = runModel(model, Staging::cumulative);
    ASSERT_EQ(cumulative.outcome, RunOutcome::solved) << cumulative.console;
    ASSERT_EQ(cumulative.results.size(), 3u);
    const ProblemResults& a = independent.results.front();
    const ProblemResults& b = cumulative.results.front();
    EXPECT_EQ(b.staging, Staging::cumulative);
    EXPECT_EQ(a.staging, Staging::independent);
    ASSERT_EQ(a.stations.size(), b.stations.size());
    for (std::size_t i = 0; i < a.stations.size(); ++i) {
        EXPECT_EQ(a.stations[i].deflection, b.stations[i].deflection) << "station " << i;
        EXPECT_EQ(a.stations[i].moment, b.stations[i].moment) << "station " << i;
        EXPECT_EQ(b.deflectionGained[i], b.stations[i].deflection) << "station " << i;
    }
    EXPECT_TRUE(a.deflectionGained.empty());
    // The later stages differ: they start from a deflected wall.
    EXPECT_NE(independent.results[1].stations.front().deflection, cumulative.results[1].stations.front().deflection);
}

TEST(CumulativeStaging, AStageThatChangesNothingLeavesTheStateAsItWas) {
    // The third stage again as a fourth.
    std::string model = readFile(threeStageModel);
    const std::size_t third = model.find("[[stages]]\ntitle = \"STAGE 3");
    ASSERT_NE(third, std::string::npos);
    model += "\n" + model.substr(third);
    const RunResult run = runModel(model, Staging::cumulative);
    ASSERT_EQ(run.outcome, RunOutcome::solved) << run.console;
    ASSERT_EQ(run.results.size(), 4u);
    const ProblemResults& before = run.results[2];
    const ProblemResults& after = run.results[3];
    constexpr double tolerance = 1.0e-9;
    EXPECT_LE(relativeDifference(column(before, &StationResult::deflection), column(after, &StationResult::deflection)),
              tolerance);
    EXPECT_LE(relativeDifference(column(before, &StationResult::moment), column(after, &StationResult::moment)), tolerance);
    EXPECT_LE(relativeDifference(column(before, &StationResult::shear), column(after, &StationResult::shear)), tolerance);
    EXPECT_LE(largestMagnitude(after.deflectionGained), tolerance * largestMagnitude(column(after, &StationResult::deflection)));
    ASSERT_EQ(before.tieBacks.size(), 1u);
    ASSERT_EQ(after.tieBacks.size(), 1u);
    EXPECT_NEAR(after.tieBacks[0].anchorForce, before.tieBacks[0].anchorForce,
                tolerance * std::fabs(before.tieBacks[0].anchorForce));
    ASSERT_EQ(before.springs.size(), after.springs.size());
    for (std::size_t i = 0; i < before.springs.size(); ++i) {
        EXPECT_EQ(before.springs[i].state, after.springs[i].state) << "station " << i;
    }
}

// A wall on linear user springs with uniform loads over its top half, stage by stage: the loads
// `q` (per station, stations 0 ... 20) and a tie-back at 1 m where `tieBack` says.
struct LinearStage {
    double q = 0.0;
    bool tieBack = false;
    double prestress = 0.0;
    double pointLoad = 0.0;  // at the tie-back's station, 4
};

constexpr int tieBackStation = 4;
constexpr double springStiffness = 4000.0;  // kN/m per m at every curve

std::string linearWall(const std::vector<LinearStage>& stages, const std::string& staging) {
    std::string text = "# Linear springs.\n";
    for (std::size_t k = 0; k < stages.size(); ++k) {
        const LinearStage& stage = stages[k];
        text += "\n[[stages]]\ntitle = \"STAGE " + std::to_string(k + 1) + "\"\nunits = \"SI\"\n";
        text += "\n[stages.options]\nearthPressure = 0\npyCurves = 0\n";
        if (!staging.empty()) text += "staging = \"" + staging + "\"\n";
        text += "\n[stages.wall]\nincrements = 40\nincrementLength = 0.25\nexcavationDepth = 5.0\nwidth = 1.0\n";
        text += "\n[[stages.sections]]\ntop = 0.0\nbottom = 10.0\ncrossSection = 1\n";
        text += "\n[[stages.crossSections]]\nI = 3.4e+08\nE = 2.1e+08\ntop = { externalDepth = 380.0 }\n";
        if (stage.tieBack) {
            text += "\n[[stages.tieBacks]]\ndepth = 1.0\narea = 0.0004\nmodulus = 2.0e8\nunbondedLength = 8.0\n"
                    "spacing = 2.0\nprestress = " + number(stage.prestress) + "\n";
        }
        text += "\n[[stages.loads]]\nfrom = 0\nto = 20\nq = " + number(stage.q) + "\n";
        if (stage.pointLoad != 0.0) {
            text += "\n[[stages.loads]]\nfrom = " + std::to_string(tieBackStation) + "\nto = " +
                    std::to_string(tieBackStation) + "\nq = " + number(stage.pointLoad) + "\n";
        }
        for (int station = 20; station <= 40; station += 4) {
            const double stiffness = springStiffness * (station - 16) / 4.0;
            text += "\n[[stages.pyCurves]]\nstation = " + std::to_string(station) + "\npoints = [[-1.0, " +
                    number(stiffness) + "], [0.0, 0.0], [1.0, " + number(-stiffness) + "]]\n";
        }
    }
    return text;
}

TEST(CumulativeStaging, LinearSpringsSuperposeTheLoadChangesOfEachStage) {
    // Stage 1 loads the cantilever; stage 2 installs a prestressed tie-back on the deflected wall and
    // loads more; stage 3 removes the tie-back and loads more still.
    const std::vector<LinearStage> stages = {{.q = 5.0}, {.q = 8.0, .tieBack = true, .prestress = 60.0}, {.q = 11.0}};
    const RunResult cumulative = runModel(linearWall(stages, "cumulative"), Staging::independent);
    ASSERT_EQ(cumulative.outcome, RunOutcome::solved) << cumulative.console;
    ASSERT_EQ(cumulative.results.size(), 3u);

    // Each stage's changes alone on its own system, each from the undeflected wall: stage 1 as it
    // is; stage 2 its added load with the tie-back and its prestress; stage 3 without the tie-back,
    // its added load and the tie-back's force at the end of stage 2 released.
    const RunResult first = runModel(linearWall({stages[0]}, ""), Staging::independent);
    const RunResult second = runModel(linearWall({{.q = 3.0, .tieBack = true, .prestress = 60.0}}, ""), Staging::independent);
    ASSERT_EQ(second.outcome, RunOutcome::solved) << second.console;
    ASSERT_EQ(second.results.front().tieBacks.size(), 1u);
    const double tieBackForce = second.results.front().tieBacks.front().horizontalForce;
    const RunResult third = runModel(linearWall({{.q = 3.0, .pointLoad = -tieBackForce}}, ""), Staging::independent);
    ASSERT_EQ(third.outcome, RunOutcome::solved) << third.console;

    std::vector<double> superposed(first.results.front().stations.size(), 0.0);
    const RunResult* parts[] = {&first, &second, &third};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<double> part = column(parts[k]->results.front(), &StationResult::deflection);
        for (std::size_t i = 0; i < superposed.size(); ++i) superposed[i] += part[i];
        SCOPED_TRACE("stage " + std::to_string(k + 1));
        EXPECT_LE(relativeDifference(column(cumulative.results[k], &StationResult::deflection), superposed), 1.0e-9);
        EXPECT_LE(relativeDifference(cumulative.results[k].deflectionGained, part), 1.0e-9);
    }
    // The tie-back's force in stage 2 is its prestress less its stiffness times the movement since
    // it was installed, as in the stage-2 part alone.
    ASSERT_EQ(cumulative.results[1].tieBacks.size(), 1u);
    EXPECT_NEAR(cumulative.results[1].tieBacks[0].horizontalForce, tieBackForce, 1.0e-9 * std::fabs(tieBackForce));
}

// Linear interpolation of a curve's points, extended beyond its ends.
double onCurve(const std::vector<std::pair<double, double>>& points, double y) {
    std::size_t i = 1;
    while (i + 1 < points.size() && y > points[i].first) ++i;
    const auto& [y0, p0] = points[i - 1];
    const auto& [y1, p1] = points[i];
    return p0 + (y - y0) * (p1 - p0) / (y1 - y0);
}

TEST(CumulativeStaging, ASpringReloadedPastItsFurthestPointReturnsOntoItsCurve) {
    // One curve under a cantilever, loaded, unloaded and loaded further: y of the curve is in m, p
    // in kN/m, softening from 2000 kN/m per m.
    const std::vector<std::pair<double, double>> curve = {{-1.0, 200.0}, {-0.05, 60.0}, {-0.02, 40.0}, {0.0, 0.0},
                                                          {0.02, -40.0}, {0.05, -60.0}, {1.0, -200.0}};
    std::string points;
    for (const auto& [y, p] : curve) points += (points.empty() ? "[" : ", [") + number(y) + ", " + number(p) + "]";
    auto stage = [&](int number, double q) {
        return "\n[[stages]]\ntitle = \"STAGE " + std::to_string(number) +
               "\"\nunits = \"SI\"\n\n[stages.options]\nearthPressure = 0\npyCurves = 0\nstaging = \"cumulative\"\n"
               "\n[stages.wall]\nincrements = 20\nincrementLength = 0.25\nexcavationDepth = 2.5\nwidth = 1.0\n"
               "\n[[stages.sections]]\ntop = 0.0\nbottom = 5.0\ncrossSection = 1\n"
               "\n[[stages.crossSections]]\nI = 3.4e+08\nE = 2.1e+08\ntop = { externalDepth = 380.0 }\n"
               "\n[[stages.loads]]\nfrom = 0\nto = 0\nq = " + kestro::number(q) +
               "\n\n[[stages.pyCurves]]\nstation = 10\npoints = [" + points +
               "]\n\n[[stages.pyCurves]]\nstation = 20\npoints = [" + points + "]\n";
    };
    const RunResult run = runModel("# A spring's path.\n" + stage(1, 12.0) + stage(2, 0.0) + stage(3, 16.0),
                                   Staging::independent);
    ASSERT_EQ(run.outcome, RunOutcome::solved) << run.console;
    ASSERT_EQ(run.results.size(), 3u);
    // Station 10, where the curves' range starts, carries half a curve (the trapezoidal share).
    const std::size_t station = 10;
    auto deflection = [&](int k) { return run.results[static_cast<std::size_t>(k)].stations[station].deflection; };
    auto resistance = [&](int k) { return run.results[static_cast<std::size_t>(k)].springs[station].resistance; };
    auto curveAt = [&](int k) { return 0.5 * onCurve(curve, deflection(k)); };
    auto state = [&](int k) { return run.results[static_cast<std::size_t>(k)].springs[station].state; };
    ASSERT_GT(deflection(0), 0.02);  // beyond the first point: the curve has softened
    EXPECT_NEAR(resistance(0), curveAt(0), 1.0e-6);
    EXPECT_EQ(state(0), SpringState::loading);

    // Unloaded almost back: the spring gave back its resistance along the initial stiffness and is
    // now pushed back by the soil on the other side, where the curve would still resist.
    ASSERT_LT(deflection(1), deflection(0));
    ASSERT_GT(deflection(1), 0.0);
    EXPECT_EQ(state(1), SpringState::unloading);
    EXPECT_LT(curveAt(1), 0.0);
    EXPECT_GT(resistance(1), 0.0);

    // Reloaded past the furthest point: on the curve again.
    ASSERT_GT(deflection(2), deflection(0));
    EXPECT_NEAR(resistance(2), curveAt(2), 1.0e-6);
    EXPECT_EQ(state(2), SpringState::loading);
}

}  // namespace
}  // namespace kestro
