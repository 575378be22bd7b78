// The documents drawn from a run: the HTML page, the SVG diagrams, the CSV and JSON results.
#include "resultDocuments.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/outputFile.h"
#include "htmlReport.h"
#include "svgDiagram.h"

namespace kestro::app {
namespace {

// The unit texts of the documents; depths are shown in feet in English units, as in the report.
struct Units {
    bool english = true;
    double depthScale = 12.0;  // internal length per shown depth unit
    const char* depth = "ft";
    const char* length = "in";
    const char* force = "lb";
    const char* moment = "lb-in";
    const char* perLength = "lb/in";
    const char* stiffness = "lb-in²";
    const char* springStiffness = "lb/in²";
};

Units unitsOf(int unitFlag) {
    if (unitFlag != 2) return Units{};
    return Units{false, 1.0, "m", "m", "kN", "kN-m", "kN/m", "kN-m²", "kN/m²"};
}

// One problem of the run as the documents show it.
struct ProblemView {
    int index = 0;  // in the plot file, from 0
    const output::PlotProblem* plot = nullptr;
    const ProblemResults* results = nullptr;  // null when drawn from files
    int unitFlag = 0;
    std::string label;  // "problem 1", "stage 2", "long term"
    std::string verdict;
    std::optional<int> iterations;
};

// The iteration counts the report prints, in problem order.
std::vector<int> reportedIterations(const std::string& report) {
    std::vector<int> counts;
    const std::string key = "NUMBER OF ITERATIONS :";
    for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + key.size())) {
        counts.push_back(std::atoi(report.c_str() + at + key.size()));
    }
    return counts;
}

std::vector<ProblemView> problemViews(const RunDocumentsInput& input) {
    std::vector<ProblemView> views;
    const std::vector<int> iterations = reportedIterations(input.reportText);
    const auto& problems = input.plot.problems;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // The block the run writes after a stop repeats the previous problem: with the engine's
        // results at hand only the problems that reached their results are shown.
        if (!input.results.empty() && i >= input.results.size()) break;
        if (!problems[i].results) continue;
        ProblemView view;
        view.index = static_cast<int>(i);
        view.plot = &problems[i];
        view.unitFlag = problems[i].results->unitFlag;
        if (!input.results.empty()) {
            const ProblemResults& r = input.results[i];
            view.results = &r;
            view.label = r.stageNumber > 0 ? "stage " + std::to_string(r.stageNumber)
                         : r.longTerm      ? "long term"
                                           : "problem " + std::to_string(r.problemNumber);
            view.verdict = r.verdict;
            view.iterations = r.iterations;
        } else {
            view.label = "problem " + std::to_string(i + 1);
            view.verdict = problems[i].results->status == 0 ? "no solution" : "solved";
            if (i < iterations.size()) view.iterations = iterations[i];
        }
        views.push_back(view);
    }
    return views;
}

// Consecutive problems of one unit system share their diagrams: the stages of a run overlay.
std::vector<std::vector<const ProblemView*>> groupsOf(const std::vector<ProblemView>& views) {
    std::vector<std::vector<const ProblemView*>> groups;
    for (const ProblemView& view : views) {
        const bool staged = view.results != nullptr && (view.results->stageNumber > 0 || view.results->longTerm);
        if (!groups.empty() && staged && groups.back().front()->unitFlag == view.unitFlag) {
            groups.back().push_back(&view);
        } else {
            groups.push_back({&view});
        }
    }
    return groups;
}

std::string groupId(const std::vector<const ProblemView*>& group) {
    return "p" + std::to_string(group.front()->index + 1);
}

std::vector<DiagramLevel> levelsOf(const std::vector<const ProblemView*>& group, const Units& u) {
    std::vector<DiagramLevel> levels;
    // The excavation level of the last stage: the deepest one the diagrams reach.
    const ProblemView& last = *group.back();
    if (last.results != nullptr && last.results->excavationDepth > 0.0) {
        levels.push_back({"excavation level " + shortNumber(last.results->excavationDepth / u.depthScale) + " " + u.depth,
                          last.results->excavationDepth / u.depthScale, false});
    }
    std::vector<int> stations;
    for (const ProblemView* view : group) {
        for (const output::PlotTieBackRow& row : view->plot->results->tieBacks) {
            if (std::find(stations.begin(), stations.end(), row.station) != stations.end()) continue;
            stations.push_back(row.station);
            const auto& rows = view->plot->results->stations;
            if (row.station >= 0 && static_cast<std::size_t>(row.station) < rows.size()) {
                const double depth = rows[static_cast<std::size_t>(row.station)].depth / u.depthScale;
                levels.push_back({"tie-back " + std::to_string(row.number) + " at " + shortNumber(depth) + " " + u.depth,
                                  depth, true});
            }
        }
    }
    return levels;
}

// The four diagrams against depth, the driving pressure and the p-y curves of one group.
std::vector<Diagram> diagramsOf(const std::vector<const ProblemView*>& group) {
    const Units u = unitsOf(group.front()->unitFlag);
    const std::string id = groupId(group);
    const std::string depthLabel = std::string("depth (") + u.depth + ")";
    struct Quantity {
        const char* name;
        const char* title;
        std::string unit;
        double output::PlotStationRow::*column;
    };
    const Quantity quantities[] = {
        {"deflection", "Deflection", u.length, &output::PlotStationRow::deflection},
        {"moment", "Bending moment", u.moment, &output::PlotStationRow::moment},
        {"shear", "Shear", u.force, &output::PlotStationRow::shear},
        {"soil-reaction", "Soil reaction", u.perLength, &output::PlotStationRow::soilReaction},
    };
    std::vector<Diagram> diagrams;
    const std::vector<DiagramLevel> levels = levelsOf(group, u);
    for (const Quantity& q : quantities) {
        Diagram d{id + "-" + q.name, q.title, std::string(q.title) + " (" + q.unit + ")", depthLabel, true, {}, levels};
        for (const ProblemView* view : group) {
            DiagramCurve curve{view->label, {}};
            for (const output::PlotStationRow& row : view->plot->results->stations) {
                curve.points.push_back({row.*q.column, row.depth / u.depthScale});
            }
            if (!curve.points.empty()) d.curves.push_back(std::move(curve));
        }
        if (!d.curves.empty()) diagrams.push_back(std::move(d));
    }
    Diagram pressure{id + "-pressure", "Driving pressure",
                     std::string("pressure (") + u.perLength + " of wall)", depthLabel, true, {}, levels};
    for (const ProblemView* view : group) {
        if (!view->plot->pressure || view->plot->pressure->empty()) continue;
        DiagramCurve curve{view->label, {}};
        for (const output::PlotPressureRow& row : *view->plot->pressure) {
            curve.points.push_back({row.values[1], row.depth() / u.depthScale});
        }
        pressure.curves.push_back(std::move(curve));
    }
    if (!pressure.curves.empty()) diagrams.push_back(std::move(pressure));
    // The p-y curves of each problem on axes of their own: curves of several stages would crowd them.
    for (const ProblemView* view : group) {
        if (!view->plot->pyCurves || view->plot->pyCurves->curves.empty()) continue;
        const std::string suffix = group.size() > 1 ? "-" + std::to_string(view->index + 1) : "";
        Diagram py{id + "-py" + suffix, "p-y curves" + (group.size() > 1 ? ", " + view->label : std::string()),
                   std::string("y (") + u.length + ")", std::string("p (") + u.perLength + ")", false, {}, {}};
        for (const output::PlotPyCurve& c : view->plot->pyCurves->curves) {
            // Generated curves carry their depth, user curves their station.
            const bool generated = c.pointCount == 33;
            DiagramCurve curve{generated ? "x = " + shortNumber(c.tag / u.depthScale) + " " + u.depth
                                         : "station " + shortNumber(c.tag),
                               {}};
            for (const auto& point : c.points) curve.points.push_back(point);
            py.curves.push_back(std::move(curve));
        }
        diagrams.push_back(std::move(py));
    }
    return diagrams;
}

// The largest |value| of a column with its depth.
std::pair<double, double> extremeOf(const std::vector<output::PlotStationRow>& rows,
                                    double output::PlotStationRow::*column) {
    std::pair<double, double> extreme{0.0, 0.0};
    for (const output::PlotStationRow& row : rows) {
        if (std::fabs(row.*column) > std::fabs(extreme.first)) extreme = {row.*column, row.depth};
    }
    return extreme;
}

std::string summaryTable(const std::vector<const ProblemView*>& group) {
    const Units u = unitsOf(group.front()->unitFlag);
    std::string s = "<table class=\"summary\">\n<tr><th></th>";
    for (const ProblemView* view : group) s += "<th>" + escapeXml(view->label) + "</th>";
    s += "</tr>\n";
    auto row = [&](const std::string& name, auto cell) {
        s += "<tr><th>" + escapeXml(name) + "</th>";
        for (const ProblemView* view : group) s += "<td>" + cell(*view) + "</td>";
        s += "</tr>\n";
    };
    row("verdict", [](const ProblemView& v) { return escapeXml(v.verdict); });
    row("iterations", [](const ProblemView& v) { return v.iterations ? std::to_string(*v.iterations) : "–"; });
    auto extremeRow = [&](const std::string& name, const char* unit, double output::PlotStationRow::*column) {
        row(name + " (" + unit + ")", [&](const ProblemView& v) -> std::string {
            if (v.plot->results->stations.empty()) return "–";
            const auto [value, depth] = extremeOf(v.plot->results->stations, column);
            return shortNumber(value) + " at " + shortNumber(depth / u.depthScale) + " " + u.depth;
        });
    };
    extremeRow("max. deflection", u.length, &output::PlotStationRow::deflection);
    extremeRow("max. moment", u.moment, &output::PlotStationRow::moment);
    extremeRow("max. shear", u.force, &output::PlotStationRow::shear);
    row(std::string("tie-back force per anchor (") + u.force + ")", [](const ProblemView& v) -> std::string {
        std::string text;
        for (const output::PlotTieBackRow& t : v.plot->results->tieBacks) {
            text += (text.empty() ? "" : "<br/>") + std::to_string(t.number) + ": " + shortNumber(t.anchorForce);
        }
        return text.empty() ? "none" : text;
    });
    row(std::string("driving force (") + u.force + ")", [](const ProblemView& v) -> std::string {
        if (!v.plot->pressure || v.plot->pressure->size() < 2) return "none";
        double force = 0.0;
        const auto& rows = *v.plot->pressure;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            force += 0.5 * (rows[i].values[1] + rows[i - 1].values[1]) * (rows[i].depth() - rows[i - 1].depth());
        }
        return shortNumber(force);
    });
    s += "</table>\n";
    return s;
}

constexpr const char* pageStyle = R"(body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.2em; border-bottom: 1px solid #999; margin-top: 1.6em; }
table.summary { border-collapse: collapse; margin: 0.8em 0; }
table.summary th, table.summary td { border: 1px solid #bbb; padding: 3px 8px; text-align: left; }
table.summary td { font-variant-numeric: tabular-nums; }
div.diagrams { display: flex; flex-wrap: wrap; gap: 12px; align-items: flex-start; }
pre.report { font-family: monospace; font-size: 12px; background: #f6f6f6; padding: 1em; overflow-x: auto; }
)";

}  // namespace

std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input) {
    std::vector<std::pair<std::string, std::string>> documents;
    const std::vector<ProblemView> views = problemViews(input);
    for (const auto& group : groupsOf(views)) {
        for (const Diagram& d : diagramsOf(group)) {
            documents.emplace_back(d.id, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + diagramSvg(d));
        }
    }
    return documents;
}

std::string htmlPage(const RunDocumentsInput& input) {
    const std::vector<ProblemView> views = problemViews(input);
    std::string s = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
                    "<meta charset=\"utf-8\"/>\n<title>" +
                    escapeXml(input.name) + " – Kestro results</title>\n<style>\n" + pageStyle + "</style>\n</head>\n<body>\n";
    s += "<h1>" + escapeXml(input.name) + ": wall results</h1>\n";
    if (views.empty()) s += "<p>No problem of this run reached its results.</p>\n";
    for (const auto& group : groupsOf(views)) {
        const ProblemView& first = *group.front();
        std::string heading = group.size() > 1 ? first.label + " to " + group.back()->label : first.label;
        if (first.results != nullptr) heading += ": " + first.results->title;
        s += "<section>\n<h2>" + escapeXml(heading) + "</h2>\n";
        s += summaryTable(group);
        s += "<div class=\"diagrams\">\n";
        for (const Diagram& d : diagramsOf(group)) s += diagramSvg(d);
        s += "</div>\n</section>\n";
    }
    s += "<h2>Report</h2>\n<pre class=\"report\">" + escapeXml(input.reportText) + "</pre>\n</body>\n</html>\n";
    return s;
}

bool writeRunDocuments(const std::filesystem::path& plotPath, const std::filesystem::path& reportPath,
                       const std::filesystem::path& directory, const std::string& stem,
                       const std::vector<ProblemResults>& results, const DocumentOptions& options,
                       std::ostream& err) {
    auto readWhole = [&](const std::filesystem::path& path, std::string& text) {
        std::string failure;
        if (!engine::readWholeFile(path, path.string(), text, failure)) {
            err << "kestro: " << failure << '\n';
            return false;
        }
        return true;
    };
    auto writeWhole = [&](const std::filesystem::path& path, const std::string& text) {
        std::string failure;
        if (!engine::writeWholeFile(path, text, failure)) {
            err << "kestro: " << failure << '\n';
            return false;
        }
        return true;
    };
    bool ok = true;
    if (options.csv) {
        ok = writeWhole(directory / (stem + ".csv"), csvResults(results)) && ok;
        ok = writeWhole(directory / (stem + "-envelopes.csv"), csvEnvelopes(results)) && ok;
    }
    if (options.json) ok = writeWhole(directory / (stem + ".json"), jsonResults(stem, results)) && ok;
    if (!options.html && !options.svg) return ok;

    RunDocumentsInput input{stem, {}, {}, results};
    std::string plotText;
    if (!readWhole(plotPath, plotText) || !readWhole(reportPath, input.reportText)) return false;
    auto parsed = output::readPlotFile(plotText);
    if (const auto* fault = std::get_if<output::PlotFileError>(&parsed)) {
        err << plotPath.string() << ":" << fault->line << ": " << fault->message << '\n';
        return false;
    }
    input.plot = std::move(std::get<output::PlotFile>(parsed));
    if (options.html) ok = writeWhole(directory / (stem + ".html"), htmlPage(input)) && ok;
    if (options.svg) {
        for (const auto& [part, svg] : diagramDocuments(input)) {
            ok = writeWhole(directory / (stem + "-" + part + ".svg"), svg) && ok;
        }
    }
    return ok;
}

}  // namespace kestro::app
