// Curves at every station: results that converge as h^2 and do not depend on how a uniform soil is
// cut into layers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kestro/engine.h"

namespace kestro {
namespace {

std::string readExample(const std::string& name) {
    std::ifstream in(std::string(KESTRO_EXAMPLES_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The deflection of station 0 of the first problem, or NaN when it was not solved.
double topDeflection(const std::string& deck, CurveDensity curves) {
    Engine engine;
    const RunResult result = engine.run(deck, {.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; },
                                               .analysis = {.curves = curves}});
    if (result.outcome != RunOutcome::solved || result.results.empty()) return std::nan("");
    return result.results.front().stations.front().deflection;
}

TEST(EveryStationCurves, ExampleWallConvergesAsTheIncrementsHalve) {
    // The SI cantilever in sand over soft clay, 10 m, at N = 50, 100, 200 and 400: with curves at
    // every station and the pressure integrated over each station's share, each halving of h cuts
    // the change of the top deflection by 4 or more. (Per layer the changes are 1.4, 0.22 and
    // 0.18 mm with changing signs.)
    const std::string deck = readExample("cantileverSandOverSoftClay.dat");
    const auto wallRecord = deck.find("100 0.1 ");
    ASSERT_NE(wallRecord, std::string::npos);
    std::vector<double> tops;
    for (int N : {50, 100, 200, 400}) {
        std::string refined = deck;
        refined.replace(wallRecord, 8, std::to_string(N) + " " + std::to_string(10.0 / N) + " ");
        tops.push_back(topDeflection(refined, CurveDensity::everyStation));
        ASSERT_TRUE(std::isfinite(tops.back())) << N;
    }
    for (std::size_t i = 0; i + 2 < tops.size(); ++i) {
        const double change = std::fabs(tops[i] - tops[i + 1]);
        const double next = std::fabs(tops[i + 1] - tops[i + 2]);
        EXPECT_GT(change, 3.5 * next) << i;
    }
}

// A 20 m free-head pile (b = 0.61 m, E I = 1.6e5 kN m2) in sand (phi 39 degrees, 19 kN/m3, k 61 000
// kN/m3) under 300 kN at the ground line, the sand whole or cut into equal layers over 10 m.
std::string sandPile(int N, int layers) {
    std::ostringstream deck;
    deck << "PILE IN SAND\n2 0 1 1 0 0 2 0 1 0 0 0\n"
         << N << ' ' << 20.0 / N << " 5.0 1.0E-9 0.0 1.0 20.0 200 0 0\n"
         << "0.0 20.0 1\n0 0 6 0\nPILE\n0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         << "0.0 0.0 0.0 8.0E8 0.0 0.0 0.0 0.0 2.0E8 0.0 0.0 0\n0 0 0.0 0 0\nPILE\n0 0\n"
         << "1\n1 0 0 300.0 0.0 0.0\n0\n"
         << "0.0 2.0 0.61 100.0 100.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n"
         << layers << " 1 0.0\n";
    for (int i = 1; i <= layers; ++i) {
        const double bottom = i < layers ? 10.0 * i / layers : 25.0;
        deck << "4 " << bottom << "\n19.0 0.0 39.0 0.0 61000.0 0.0\n19.0 0.0 39.0 0.0 61000.0 0.0\n";
    }
    deck << "0\n";
    return deck.str();
}

TEST(EveryStationCurves, SandPileMatchesTheFineMeshAndIgnoresHowTheSandIsCut) {
    const double reference = topDeflection(sandPile(800, 1), CurveDensity::everyStation);
    ASSERT_TRUE(std::isfinite(reference));
    // The mesh of 0.1 m is within 3 % of the fine one; five curves per layer are not (about 28 %
    // below it).
    const double whole = topDeflection(sandPile(200, 1), CurveDensity::everyStation);
    EXPECT_NEAR(whole, reference, 0.03 * reference);
    EXPECT_GT(std::fabs(topDeflection(sandPile(200, 1), CurveDensity::perLayer) - reference), 0.1 * reference);
    for (int layers : {2, 5, 10}) {
        SCOPED_TRACE(layers);
        EXPECT_NEAR(topDeflection(sandPile(200, layers), CurveDensity::everyStation), whole, 0.01 * whole);
    }
}

}  // namespace
}  // namespace kestro
