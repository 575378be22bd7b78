// Tests of the JSON and CSV results of the examples: envelopes, checks and one convention for depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "analysisJob.h"
#include "commandLine.h"
#include "resultDocuments.h"
#include "support/temporaryDirectory.h"

namespace kestro::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::readFile;
using testing::TemporaryDirectory;

// Runs an example with the JSON and CSV results into a temporary folder.
struct ExampleRun {
    // Copies the named example into the temporary folder, runs it there with a clock that always
    // returns the same local time, and reads back the JSON, the CSV and the envelope CSV. All
    // three are read from the folder of the copied input, so the job writes its results beside its
    // input.
    explicit ExampleRun(const std::string& name) {
        const fs::path input = directory / (name + ".dat");
        // The example is copied, not run in place, so the results land in the temporary folder and
        // the examples folder is left untouched.
        fs::copy_file(fs::path(KESTRO_EXAMPLES_DIR) / (name + ".dat"), input);
        std::ostringstream console;
        runAnalysisJob(input, {}, [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, console,
                       DocumentOptions{.csv = true, .json = true});
        document = json::parse(readFile(directory / (name + ".json")));
        csv = readFile(directory / (name + ".csv"));
        envelopeCsv = readFile(directory / (name + "-envelopes.csv"));
    }
    TemporaryDirectory directory;
    json document;
    std::string csv;
    std::string envelopeCsv;
};

// Collects the stem of every `.dat` file in the examples folder. The names are sorted so the tests
// visit the examples in the same order on every file system.
std::vector<std::string> exampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Checks every example. Each envelope station's Max and Min must be exactly the largest and
// smallest value that the stages listed in the envelope give at that station.
TEST(ExampleJson, EnvelopesAreTheExtremesOfTheStagesAndEveryProblemHoldsItsChecks) {
    for (const std::string& name : exampleNames()) {
        SCOPED_TRACE(name);
        const ExampleRun run(name);
        const json& problems = run.document.at("problems");
        const json& envelopes = run.document.at("envelopes");
        // An example without envelopes would pass the envelope loop vacuously, so the test stops
        // here instead.
        ASSERT_FALSE(envelopes.empty());
        for (const json& p : problems) {
            const json& checks = p.at("checks");
            EXPECT_TRUE(checks.at("structural").contains("maxUtilisation"));
            EXPECT_TRUE(checks.at("embedment").at("method").is_string());
            EXPECT_TRUE(checks.at("anchors").is_array());
        }
        for (const json& envelope : envelopes) {
            for (const json& s : envelope.at("stations")) {
                const auto station = s.at("station").get<std::size_t>();
                for (const char* quantity : {"deflection", "moment", "shear", "soilReaction"}) {
                    // Sentinels outside any result value, so the first stage always replaces both.
                    double largest = -1e300, smallest = 1e300;
                    for (const json& stage : envelope.at("stages")) {
                        // Stage numbers in an envelope count from 1, while `problems` is indexed
                        // from 0. Stage 2, for example, reads `problems[1]`.
                        const json& values = problems.at(stage.get<std::size_t>() - 1).at("stations").at(station);
                        largest = std::max(largest, values.at(quantity).get<double>());
                        smallest = std::min(smallest, values.at(quantity).get<double>());
                    }
                    // Exact equality: the envelope must hold the stage's value itself, not a value
                    // recomputed with rounding.
                    EXPECT_EQ(s.at(std::string(quantity) + "Max").get<double>(), largest) << quantity << " " << station;
                    EXPECT_EQ(s.at(std::string(quantity) + "Min").get<double>(), smallest) << quantity << " " << station;
                }
            }
        }
    }
}

// English results give depths in ft and lengths in in. Tie-back depths come out as the input gave
// them, both in the problem and in the anchor checks.
TEST(ExampleJson, DepthsAreInFeetOrMetresAndTieBacksKeepTheirInputDepth) {
    const ExampleRun english("soldierPileTwoTieBacks");
    const json& p = english.document.at("problems").at(0);
    EXPECT_EQ(p.at("units").at("depth"), "ft");
    EXPECT_EQ(p.at("units").at("length"), "in");
    const json& last = p.at("stations").back();
    // The deepest station lies at the wall's length, so depths and the wall length share one unit.
    EXPECT_DOUBLE_EQ(last.at("depth").get<double>(), p.at("wall").at("length").get<double>());
    // The input gives the tie-backs in ft: the first at 5 ft, the second at 13 ft.
    EXPECT_DOUBLE_EQ(p.at("tieBacks").at(0).at("depth").get<double>(), 5.0);
    // The anchor checks report the same input depth as the tie-backs, here for the second anchor.
    EXPECT_DOUBLE_EQ(p.at("checks").at("anchors").at(1).at("depth").get<double>(), 13.0);

    const ExampleRun staged("threeStageExcavation");
    const json& stage2 = staged.document.at("problems").at(1);
    EXPECT_EQ(stage2.at("title"), "STAGE 2: EXCAVATION TO 4 M, TIE-BACK AT 1.5 M");
    const json& tieBack = stage2.at("tieBacks").at(0);
    EXPECT_DOUBLE_EQ(tieBack.at("depth").get<double>(), 1.5);
    // The station the tie-back acts at is reported apart from its input depth: 1.6 m against 1.5
    // m.
    EXPECT_NEAR(tieBack.at("stationDepth").get<double>(), 1.6, 1e-12);
    EXPECT_GT(tieBack.at("anchorForce").get<double>(), 0.0);  // tension positive
    // The staged example's first envelope spans all three stages, numbered from 1.
    EXPECT_EQ(staged.document.at("envelopes").at(0).at("stages"), json::array({1, 2, 3}));
}

// Runs an example's model file, with `insert` added after every header line `header`, into JSON.
json modelRunJson(const std::string& name, const std::string& header, const std::string& insert) {
    // The model file is read whole, so insertions can be made by string position.
    std::string model = readFile(fs::path(KESTRO_EXAMPLES_DIR) / (name + ".toml"));
    int inserted = 0;
    // Each occurrence of the header followed by a newline gets the insert. A model with two
    // `[[tieBacks]]` lines, for example, gets the capacity line under both.
    for (std::size_t at = model.find(header + "\n"); at != std::string::npos; at = model.find(header + "\n", at)) {
        // Moves past the header and its newline, so the insert starts on the next line. The next
        // search begins there, past the header just matched.
        at += header.size() + 1;
        model.insert(at, insert);
        ++inserted;
    }
    // A header missing from the model would leave it unchanged and the checks would test the plain
    // example, so at least one insertion is required.
    EXPECT_GT(inserted, 0) << header;
    const TemporaryDirectory directory;
    const fs::path input = directory / (name + ".toml");
    // Written in binary so the edited text reaches the file byte for byte.
    std::ofstream(input, std::ios::binary) << model;
    std::ostringstream console;
    runAnalysisJob(input, {}, [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, console,
                   DocumentOptions{.json = true});
    // On failure the console text of the run is shown, which tells why no JSON was written.
    EXPECT_TRUE(fs::exists(directory / (name + ".json"))) << console.str();
    return json::parse(readFile(directory / (name + ".json")));
}

// The largest absolute moment over the problem's stations. It is 0 when there are no stations.
double largestMoment(const json& problem) {
    double largest = 0.0;
    for (const json& s : problem.at("stations")) largest = std::max(largest, std::fabs(s.at("moment").get<double>()));
    return largest;
}

TEST(ModelJson, CapacitiesOfTheModelFileReachTheChecks) {
    // English: W in in^3 as I is given, the strength in ksi converted exactly to lb/in^2.
    const json english = modelRunJson("soldierPileTwoTieBacks", "[[crossSections]]",
                                      "designStrength = \"36 ksi\"\nsectionModulus = 97.4\npartialFactor = 1.1\n");
    const json& p = english.at("problems").at(0);
    EXPECT_NEAR(p.at("checks").at("structural").at("maxUtilisation").get<double>(),
                largestMoment(p) / (36000.0 * 97.4 / 1.1), 1e-12);
    EXPECT_TRUE(p.at("checks").at("anchors").at(0).at("utilisation").is_null());  // no capacity given

    // The second run gives only the tie-backs a capacity. The cross sections get none.
    const json anchored = modelRunJson("soldierPileTwoTieBacks", "[[tieBacks]]", "capacity = \"150 kip\"\n");
    for (const json& a : anchored.at("problems").at(0).at("checks").at("anchors")) {
        // 150 kip is checked as 150000 lb, the unit the English results use.
        EXPECT_EQ(a.at("capacity").get<double>(), 150000.0);
        // Each anchor's utilisation is its tendon force over its capacity.
        EXPECT_NEAR(a.at("utilisation").get<double>(), a.at("tendon").get<double>() / 150000.0, 1e-15);
    }
    // Without a section capacity the structural utilisation is null rather than 0.
    EXPECT_TRUE(anchored.at("problems").at(0).at("checks").at("structural").at("maxUtilisation").is_null());

    // SI, staged: W in mm^3, every stage takes the capacity its own cross section gives.
    const json si = modelRunJson("threeStageExcavation", "[[stages.crossSections]]",
                                 "designStrength = \"355 MPa\"\nsectionModulus = 2.5e6\n");
    ASSERT_EQ(si.at("problems").size(), 3u);
    for (const json& stage : si.at("problems")) {
        EXPECT_NEAR(stage.at("checks").at("structural").at("maxUtilisation").get<double>(),
                    largestMoment(stage) / (355000.0 * 2.5e-3), 1e-12);
    }
}

// CSV headers name their units in the column names, and the data rows hold only numeric text.
TEST(ExampleCsv, HeadersCarryTheUnitsAndRowsOnlyNumbers) {
    const ExampleRun si("threeStageExcavation");
    EXPECT_EQ(si.csv.substr(0, si.csv.find('\n')),
              "problem,stage,station,depth_m,deflection_m,slope_rad,moment_kNm_per_m,shear_kN_per_m,"
              "soil_reaction_kN_per_m_per_m,net_force_kN_per_m,EI_kNm2_per_m");
    const std::string firstRow = si.csv.substr(si.csv.find('\n') + 1, si.csv.find('\n', si.csv.find('\n') + 1));
    // The row may hold only digits, signs, points, exponents, commas and the newline, so no unit
    // text or names leak into the data.
    EXPECT_EQ(firstRow.find_first_not_of("0123456789.,-+e\n"), std::string::npos) << firstRow;
    const ExampleRun piles("drilledShaftNonlinearSection");
    // The drilled-shaft example gives moments per pile instead of per metre of wall.
    EXPECT_NE(piles.csv.find("moment_kNm_per_pile"), std::string::npos);
    const ExampleRun english("cantileverSheetPileInSand");
    // `rfind(prefix, 0) == 0` tests that the CSV starts with the English header.
    EXPECT_EQ(english.csv.rfind("problem,stage,station,depth_ft,deflection_in,slope_rad,moment_lbin_per_ft,", 0), 0u);
    // The envelope CSV has one header line and one line for each station of the first envelope.
    EXPECT_EQ(std::count(si.envelopeCsv.begin(), si.envelopeCsv.end(), '\n'),
              1 + static_cast<long>(si.document.at("envelopes").at(0).at("stations").size()));
}

std::string fourDigits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The row of the examples README's results table for a run, from its JSON results.
std::string resultsRow(const std::string& name, const json& document) {
    // The row is built from the last envelope and the last problem of that envelope's stages.
    const json& envelope = document.at("envelopes").back();
    const json& largest = envelope.at("largest");
    const json& last = document.at("problems").at(envelope.at("stages").back().get<std::size_t>() - 1);
    const json& units = last.at("units");
    const bool english = units.at("system") == "English";
    // 1 kip-ft = 12 in × 1000 lb, so for example 120000 lb-in becomes 10 kip-ft.
    const double momentScale = english ? 1.0 / 12000.0 : 1.0;  // lb-in -> kip-ft
    const double forceScale = english ? 1e-3 : 1.0;            // lb -> kip
    const std::string depth = units.at("depth").get<std::string>();
    std::string anchors;
    // Anchors are listed as "number: tendon force unit", separated by commas. The row shows "none"
    // when there are no anchors.
    for (const json& a : last.at("checks").at("anchors")) {
        anchors += (anchors.empty() ? "" : ", ") + std::to_string(a.at("number").get<int>()) + ": " +
                   fourDigits(a.at("tendon").get<double>() * forceScale) + (english ? " kip" : " kN");
    }
    std::string row = "| `" + name + ".dat` | " + fourDigits(largest.at("deflection").at("value").get<double>()) + " " +
                      units.at("length").get<std::string>() + " at " +
                      fourDigits(largest.at("deflection").at("depth").get<double>()) + " " + depth + " | " +
                      fourDigits(largest.at("moment").at("value").get<double>() * momentScale) +
                      (english ? " kip-ft " : " kN-m ") + units.at("basis").get<std::string>() + " at " +
                      fourDigits(largest.at("moment").at("depth").get<double>()) + " " + depth;
    // The problem holding the largest moment is named only when the envelope spans more than one
    // stage.
    if (envelope.at("stages").size() > 1) row += ", problem " + std::to_string(largest.at("moment").at("stage").get<int>());
    return row + " | " + (anchors.empty() ? "none" : anchors) + " |";
}

// Each example's README row, searched only after the results heading, must equal the row rebuilt
// from a fresh run.
TEST(ExamplesReadme, ResultsTableComesFromTheRuns) {
    const std::string readme = readFile(fs::path(KESTRO_EXAMPLES_DIR) / "README.md");
    const std::size_t table = readme.find("## Results of the runs");
    ASSERT_NE(table, std::string::npos);
    for (const std::string& name : exampleNames()) {
        SCOPED_TRACE(name);
        const std::size_t start = readme.find("| `" + name + ".dat` |", table);
        ASSERT_NE(start, std::string::npos) << "no row for " << name;
        // The written row runs from its start to the end of its line.
        const std::string written = readme.substr(start, readme.find('\n', start) - start);
        EXPECT_EQ(written, resultsRow(name, ExampleRun(name).document));
    }
}

}  // namespace
}  // namespace kestro::app
