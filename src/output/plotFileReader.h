// Reads a plot data file back into typed records, block by block.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestro::output {

// One row of the driving-pressure block: depth, pressure per unit depth, then the six columns the
// plot shows (in the order the file holds them).
struct PlotPressureRow {
    std::array<double, 8> values{};
    double depth() const { return values[0]; }
};

struct PlotPyCurve {
    double tag = 0.0;  // station of a user curve, or depth X of a generated curve
    int pointCount = 0;
    std::vector<std::array<double, 2>> points;  // y, p per unit length
};

struct PlotPyBlock {
    int unitFlag = 0;
    int curveCount = 0;
    std::vector<PlotPyCurve> curves;
};

struct PlotStationRow {
    double depth = 0.0;
    double deflection = 0.0;
    double moment = 0.0;
    double shear = 0.0;
    double netForce = 0.0;      // per station
    double EI = 0.0;
    double soilReaction = 0.0;
};

struct PlotTieBackRow {
    int number = 0;
    int station = 0;
    double depth = 0.0;         // as entered (ft in English units)
    double spacing = 0.0;
    double area = 0.0;
    double angle = 0.0;         // degrees
    double horizontalForce = 0.0;  // H, per station
    double tendonForce = 0.0;      // F, per station
    double anchorForce = 0.0;      // of one anchor
    double prestress = 0.0;
};

struct PlotResults {
    int status = 0;    // 0: the problem failed; otherwise the stage count, or 2 before a long-term problem
    int last = 0;      // number of station rows when the problem did not fail
    int unitFlag = 0;
    std::vector<PlotStationRow> stations;
    std::vector<PlotTieBackRow> tieBacks;
};

// The blocks of one problem, in file order; a block the problem did not write is absent.
struct PlotProblem {
    bool noEarthPressure = false;  // the record of a problem whose earth pressure option is 0
    std::optional<std::vector<PlotPressureRow>> pressure;
    std::optional<PlotPyBlock> pyCurves;
    std::optional<PlotResults> results;
};

struct PlotFile {
    std::vector<PlotProblem> problems;
};

// A fault in the file: the line (from 1) and what was wrong.
struct PlotFileError {
    int line = 0;
    std::string message;
};

// Parses the whole text. Blocks are told apart by the number of values in their first record:
// one value opens the earth pressure option line (0) or the pressure block (its row count), two
// the p-y block, three the results block, which closes its problem.
std::variant<PlotFile, PlotFileError> readPlotFile(std::string_view text);

}  // namespace kestro::output
