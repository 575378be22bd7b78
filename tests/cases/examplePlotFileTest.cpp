// The plot file of every bundled example read back, and its values checked against the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kestro/engine.h"
#include "output/plotFileReader.h"
#include "support/temporaryDirectory.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

// The report prints four or five significant digits, the plot file five: two values of the same
// quantity agree to half a unit in the fourth digit.
constexpr double printedAgreement = 5.1E-4;
// When results.unitFlag is 1, report depths are multiplied by 12 before they are compared with
// plot file depths.
constexpr double inchesPerFoot = 12.0;

bool agree(double reported, double plotted) {
    // The tolerance is relative to the larger magnitude. 100.0 and 100.05 agree, since 0.05 ≤
    // 5.1E-4 × 100.05 ≈ 0.051, while 100.0 and 100.06 do not. Two zeros always agree.
    return std::abs(reported - plotted) <= printedAgreement * std::max(std::abs(reported), std::abs(plotted));
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

std::vector<double> numbers(const std::vector<std::string>& fields) {
    std::vector<double> result;
    // std::stod throws on a field that is not a number. Rows are picked by field count alone, so a
    // word in a row of the right width ends the test with an exception.
    for (const std::string& field : fields) result.push_back(std::stod(field));
    return result;
}

// The tables of one problem as the report prints them.
struct ReportedProblem {
    std::vector<std::vector<double>> pressureRows;  // depth, active earth pressure
    std::vector<std::vector<double>> stationRows;   // STA, X, DEFL., SLOPE, MOMENT, SHEAR, SOIL_REACT, NET, EI
    std::vector<std::vector<double>> tieBackRows;   // N, STA, X, HOR.FORCE/STA., FORCE/STA., FORCE/TIE BACK
};

// Splits the report at its RESULTS headings: each problem's pressure echo comes before them.
std::vector<ReportedProblem> readReportTables(const std::string& text) {
    // headingLines counts the lines still to skip under a heading. A blank line ends the current
    // table, and ending a station or tie-back table opens the next problem, so the following
    // pressure echo lands on that problem.
    enum class Table { none, pressure, stations, tieBacks } table = Table::none;
    // One problem exists from the start, so the first pressure echo has somewhere to go.
    std::vector<ReportedProblem> problems(1);
    std::istringstream in(text);
    int headingLines = 0;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = words(line);
        if (line.find("DEPTH         ACTIVE EARTH PRESSURE") != std::string::npos) {
            table = Table::pressure;
            headingLines = 2;
        } else if (line.rfind("   STA I      X", 0) == 0) {
            table = Table::stations;
            headingLines = 2;
        } else if (line.find("TIE BACK RESULTS") != std::string::npos) {
            table = Table::tieBacks;
            headingLines = 5;
        } else if (headingLines > 0) {
            --headingLines;
        } else if (table != Table::none && fields.empty()) {
            if (table == Table::stations || table == Table::tieBacks) problems.emplace_back();
            table = Table::none;
        } else if (table == Table::pressure && fields.size() == 2) {
            problems.back().pressureRows.push_back(numbers(fields));
        } else if (table == Table::stations && fields.size() == 9) {
            problems.back().stationRows.push_back(numbers(fields));
        } else if (table == Table::tieBacks && fields.size() == 6) {
            // The tie-back results follow the station table of the same problem.
            problems[problems.size() - 2].tieBackRows.push_back(numbers(fields));
        }
    }
    // Drops the empty problem opened after the last table, and any problem that printed no station
    // table.
    std::erase_if(problems, [](const ReportedProblem& p) { return p.stationRows.empty(); });
    return problems;
}

std::vector<fs::path> examples() {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
    // Sorting fixes the test order, and the stems name the instantiated tests.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class ExamplePlotFiles : public ::testing::TestWithParam<fs::path> {};

TEST_P(ExamplePlotFiles, ParseAndAgreeWithTheReportTables) {
    const fs::path input = GetParam();
    const std::string stem = input.stem().string();
    TemporaryDirectory folder;
    fs::copy_file(input, folder.path() / input.filename());
    RunFiles files{"PLOT", input.filename().string(), stem + ".out", stem + ".plt", stem + ".log", "py.tmp",
                   "pressure.tmp"};
    std::ostringstream console;
    Engine engine;
    // Files in RunFiles are named relative to the folder given here. The fixed clock keeps the run
    // independent of the moment it runs.
    engine.run(files, RunEnvironment{folder.path(), [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, &console});

    // On a parse failure, the assertion message gives the plot file line and the reason.
    const auto parsed = output::readPlotFile(readFile(folder / (stem + ".plt")));
    ASSERT_TRUE(std::holds_alternative<output::PlotFile>(parsed))
        << "line " << std::get<output::PlotFileError>(parsed).line << ": "
        << std::get<output::PlotFileError>(parsed).message;
    const std::vector<output::PlotProblem>& plotted = std::get<output::PlotFile>(parsed).problems;
    const std::vector<ReportedProblem> reported = readReportTables(readFile(folder / (stem + ".out")));

    // Every problem of an example is solved, and the final block repeats the last one's results.
    ASSERT_EQ(plotted.size(), reported.size());
    for (std::size_t k = 0; k < plotted.size(); ++k) {
        SCOPED_TRACE("problem " + std::to_string(k + 1));
        const output::PlotProblem& plot = plotted[k];
        const ReportedProblem& report = reported[k];
        ASSERT_TRUE(plot.results.has_value());
        const output::PlotResults& results = *plot.results;
        ASSERT_NE(results.status, 0);
        const double depthScale = results.unitFlag == 1 ? inchesPerFoot : 1.0;

        ASSERT_EQ(results.stations.size(), report.stationRows.size());
        // results.last must equal the number of station rows in the report.
        EXPECT_EQ(results.last, static_cast<int>(report.stationRows.size()));
        for (std::size_t i = 0; i < results.stations.size(); ++i) {
            const output::PlotStationRow& row = results.stations[i];
            const std::vector<double>& line = report.stationRows[i];
            SCOPED_TRACE("station " + std::to_string(i));
            // The report's X is scaled to the plot file's depth unit. The slope column, line[3],
            // is not compared.
            EXPECT_TRUE(agree(line[1] * depthScale, row.depth)) << line[1] << " vs " << row.depth;
            EXPECT_TRUE(agree(line[2], row.deflection)) << line[2] << " vs " << row.deflection;
            EXPECT_TRUE(agree(line[4], row.moment)) << line[4] << " vs " << row.moment;
            EXPECT_TRUE(agree(line[5], row.shear)) << line[5] << " vs " << row.shear;
            EXPECT_TRUE(agree(line[6], row.soilReaction)) << line[6] << " vs " << row.soilReaction;
            EXPECT_TRUE(agree(line[7], row.netForce)) << line[7] << " vs " << row.netForce;
            EXPECT_TRUE(agree(line[8], row.EI)) << line[8] << " vs " << row.EI;
        }

        ASSERT_EQ(results.tieBacks.size(), report.tieBackRows.size());
        for (std::size_t t = 0; t < results.tieBacks.size(); ++t) {
            const output::PlotTieBackRow& row = results.tieBacks[t];
            const std::vector<double>& line = report.tieBackRows[t];
            SCOPED_TRACE("tie-back " + std::to_string(t + 1));
            // Tie-back numbers and stations are whole numbers and must match exactly; the forces
            // need only agree.
            EXPECT_EQ(row.number, static_cast<int>(line[0]));
            EXPECT_EQ(row.station, static_cast<int>(line[1]));
            EXPECT_TRUE(agree(line[2], row.depth));
            EXPECT_TRUE(agree(line[3], row.horizontalForce)) << line[3] << " vs " << row.horizontalForce;
            EXPECT_TRUE(agree(line[4], row.tendonForce)) << line[4] << " vs " << row.tendonForce;
            EXPECT_TRUE(agree(line[5], row.anchorForce)) << line[5] << " vs " << row.anchorForce;
        }

        // The plot rows are the rows the report echoes; its second value is the pressure echoed.
        const std::size_t pressureRowCount = plot.pressure ? plot.pressure->size() : 0;
        ASSERT_EQ(pressureRowCount, report.pressureRows.size());
        for (std::size_t r = 0; r < pressureRowCount; ++r) {
            const output::PlotPressureRow& row = (*plot.pressure)[r];
            SCOPED_TRACE("pressure row " + std::to_string(r + 1));
            EXPECT_TRUE(agree(report.pressureRows[r][0] * depthScale, row.depth()));
            EXPECT_TRUE(agree(report.pressureRows[r][1], row.values[1]))
                << report.pressureRows[r][1] << " vs " << row.values[1];
        }
    }
}

// Each example becomes its own test, named by its file stem.
INSTANTIATE_TEST_SUITE_P(Examples, ExamplePlotFiles, ::testing::ValuesIn(examples()),
                         [](const auto& test) { return test.param.stem().string(); });

}  // namespace
}  // namespace kestro
