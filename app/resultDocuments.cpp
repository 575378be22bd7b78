// The documents drawn from a run: the HTML page, the SVG diagrams, the CSV and JSON results.
#include "resultDocuments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include "design/runDesign.h"
#include "documentUnits.h"
#include "engine/outputFile.h"
#include "htmlReport.h"
#include "output/plotFileReader.h"
#include "pdfReport.h"
#include "report/plotRounding.h"
#include "svgDiagram.h"
#include "wallDrawing.h"

namespace kestro::app {
namespace {

// A station row as the page draws it.
struct DrawnStation {
    // Each of the five columns is filled by viewOf from the engine's station result, rounded with
    // roundAsPlotted to the plot file's station field, so that a page drawn from the engine's
    // results shows the same figures as one drawn from its plot file.
    double depth = 0.0;
    double deflection = 0.0;
    double moment = 0.0;
    double shear = 0.0;
    double soilReaction = 0.0;
};

// A p-y curve as the page draws it, named as the plot file names it.
struct DrawnPyCurve {
    // Chooses the label in diagramsOf: a generated curve is shown as "x = <depth> <unit>", any
    // other as "station <tag>".
    bool generated = false;
    double tag = 0.0;  // the station of a user curve, the depth of a generated one (see plottedPyCurves)
    // Not owned: it points at the points of a PyCurveResult inside the ProblemResults given to
    // viewOf, so the view is valid only while that ProblemResults lives.
    const std::vector<PyCurvePoint>* points = nullptr;
};

// One problem of the run as the documents show it.
struct ProblemView {
    // Gives the diagram ids ("p" + index + 1) and is matched against the problem indices of the
    // design groups and against design.problems in summaryTable.
    int index = 0;  // in run order, from 0
    const ProblemResults* results = nullptr;  // the engine's results; null when drawn without them
    // Only the first view of a group is asked for its units (groupUnits), so every view in a group
    // is shown in those units.
    int unitFlag = 0;
    std::string label;  // "problem 1", "stage 2", "long term"
    // The engine's own verdict, or "solved" / "no solution" when the problem comes from a plot
    // file or a stop.
    std::string verdict;
    // Left empty when the report prints fewer iteration counts than there are problems drawn; the
    // summary then shows a dash.
    std::optional<int> iterations;
    // What is drawn, at the precision the plot file holds it (the curves' points are exact there).
    std::vector<DrawnStation> stations;
    std::vector<TieBackOutcome> tieBacks;
    std::vector<PressureProfileRow> pressure;
    std::vector<DrawnPyCurve> pyCurves;
};

// The iteration counts the report prints, in problem order.
std::vector<int> reportedIterations(const std::string& report) {
    // The counts are taken in the order they appear in the report, and problemViews pairs them
    // with the drawn problems by position.
    std::vector<int> counts;
    const std::string key = "NUMBER OF ITERATIONS :";
    // Each search resumes just past the previous key, so every occurrence is counted once; with no
    // key the result is empty.
    for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + key.size())) {
        // atoi skips the blanks after the colon and reads the leading integer, e.g. "NUMBER OF
        // ITERATIONS :   12" gives 12; it gives 0 where no digits follow.
        counts.push_back(std::atoi(report.c_str() + at + key.size()));
    }
    return counts;
}

// The curves of a problem's p-y diagram: those of the plot file's p-y block, which leaves out the
// pressure-displacement curves of earth pressure option 4. The block names a curve by its station
// where the problem has user curves only, else by its depth, printed to 0.01 where the problem
// has generated curves only.
std::vector<DrawnPyCurve> plottedPyCurves(const std::vector<PyCurveResult>& curves) {
    // anyGenerated and anyGiven decide how every curve of the problem is tagged.
    // Pressure-displacement curves are not drawn, but they still count towards anyGiven.
    const bool anyGenerated = std::any_of(curves.begin(), curves.end(), [](const PyCurveResult& c) {
        return c.source == PyCurveResult::Source::generated;
    });
    const bool anyGiven = std::any_of(curves.begin(), curves.end(), [](const PyCurveResult& c) {
        return c.source != PyCurveResult::Source::generated;
    });
    std::vector<DrawnPyCurve> drawn;
    for (const PyCurveResult& c : curves) {
        if (c.source == PyCurveResult::Source::pressureDisplacement) continue;
        // E.g. all user curves: tag = first station (12); all generated: depth rounded as the plot
        // prints it (2.5); both kinds present: the exact depth.
        const double tag = !anyGenerated ? c.firstStation
                           : !anyGiven   ? report::roundAsPlotted(c.depth, report::plottedCurveDepthField)
                                         : c.depth;
        // The pointer refers to the element of curves, so the caller's vector must outlive the
        // returned curves.
        drawn.push_back({c.source == PyCurveResult::Source::generated, tag, &c.points});
    }
    return drawn;
}

// The view of one problem with its figures rounded as the plot file holds them.
ProblemView viewOf(int index, const ProblemResults& figures) {
    using report::plottedPressureField;
    using report::plottedStationField;
    using report::roundAsPlotted;
    // Only the figures are filled here; problemViews sets label, verdict, iterations and the
    // results pointer.
    ProblemView view;
    view.index = index;
    view.unitFlag = figures.unitFlag;
    for (const StationResult& s : figures.stations) {
        // All five station columns are rounded to the same plotted station field.
        view.stations.push_back({roundAsPlotted(s.depth, plottedStationField),
                                 roundAsPlotted(s.deflection, plottedStationField),
                                 roundAsPlotted(s.moment, plottedStationField),
                                 roundAsPlotted(s.shear, plottedStationField),
                                 roundAsPlotted(s.soilReaction, plottedStationField)});
    }
    // Each outcome is copied, and only its anchor force is rounded; number and station are kept as
    // given.
    for (TieBackOutcome t : figures.tieBacks) {
        t.anchorForce = roundAsPlotted(t.anchorForce, report::plottedTieBackForceField);
        view.tieBacks.push_back(t);
    }
    for (const PressureProfileRow& row : figures.pressureProfile) {
        view.pressure.push_back(
            {roundAsPlotted(row.depth, plottedPressureField), roundAsPlotted(row.pressure, plottedPressureField)});
    }
    // The p-y curves keep pointers into figures.pyCurves, so figures must outlive the view.
    view.pyCurves = plottedPyCurves(figures.pyCurves);
    return view;
}

// The views point into input.results or input.stoppedProblem, so input must outlive them and must
// not be changed while they are used.
std::vector<ProblemView> problemViews(const RunDocumentsInput& input) {
    std::vector<ProblemView> views;
    // The engine path: every result is drawn with its results pointer set, which groupsOf,
    // levelsOf, drawingsOf and summaryTable use to choose the engine's figures over the plotted
    // ones.
    if (!input.fromFiles && !input.results.empty()) {
        for (std::size_t i = 0; i < input.results.size(); ++i) {
            const ProblemResults& r = input.results[i];
            ProblemView view = viewOf(static_cast<int>(i), r);
            view.results = &r;
            // A stage number wins over the long-term flag, which wins over the problem number,
            // e.g. stageNumber 2 gives "stage 2", and stageNumber 0 with longTerm gives "long
            // term".
            view.label = r.stageNumber > 0 ? "stage " + std::to_string(r.stageNumber)
                         : r.longTerm      ? "long term"
                                           : "problem " + std::to_string(r.problemNumber);
            view.verdict = r.verdict;
            view.iterations = r.iterations;
            views.push_back(std::move(view));
        }
        return views;
    }
    // Without the engine's results: every problem read back from a plot file, or the problem a stop
    // ended before any problem reached its results.
    std::vector<const ProblemResults*> drawn;
    if (input.fromFiles) {
        for (const ProblemResults& r : input.results) drawn.push_back(&r);
    } else if (input.stoppedProblem) {
        drawn.push_back(&*input.stoppedProblem);
    }
    const std::vector<int> iterations = reportedIterations(input.reportText);
    // Labels are numbered by position among the drawn problems, from "problem 1", and not by any
    // number the problem carries.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ProblemView view = viewOf(static_cast<int>(i), *drawn[i]);
        view.label = "problem " + std::to_string(i + 1);
        view.verdict = drawn[i]->solved ? "solved" : "no solution";
        // The i-th count printed in the report is taken as the iteration count of the i-th drawn
        // problem.
        if (i < iterations.size()) view.iterations = iterations[i];
        views.push_back(std::move(view));
    }
    return views;
}

// A group of problems drawn together: the stages of a run overlay in one set of axes.
struct ViewGroup {
    // Never empty once groupsOf returns it, so groupId, groupUnits and groupHeading may read
    // views.front().
    std::vector<const ProblemView*> views;
    const design::GroupDesign* design = nullptr;  // null when drawn from files
};

// With the engine's results the groups are those of the design answers (stages, a problem with its
// long-term companion); drawn from files, each problem stands alone.
std::vector<ViewGroup> groupsOf(const std::vector<ProblemView>& views, const design::RunDesign& design) {
    std::vector<ViewGroup> groups;
    // Only the first view is checked; on the engine path every view has its results, on the other
    // paths none does.
    if (views.empty() || views.front().results == nullptr) {
        for (const ProblemView& view : views) groups.push_back({{&view}, nullptr});
        return groups;
    }
    // Groups follow the order of design.groups. A problem listed in no group is not drawn, and one
    // listed in two groups is drawn in both.
    for (const design::GroupDesign& g : design.groups) {
        ViewGroup group{{}, &g};
        for (std::size_t index : g.problems) {
            for (const ProblemView& view : views) {
                if (static_cast<std::size_t>(view.index) == index) group.views.push_back(&view);
            }
        }
        // A group that matches no view is dropped, which keeps the rule that no group is empty.
        if (!group.views.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

// E.g. a group whose first view has index 0 gives "p1"; the ids of the group's diagrams and
// drawings all start with it.
std::string groupId(const ViewGroup& group) { return "p" + std::to_string(group.views.front()->index + 1); }

ShownUnits groupUnits(const ViewGroup& group) {
    return shownUnits(group.views.front()->unitFlag, group.views.front()->results);
}

// The excavation level of each stage in its colour, and each tie-back at its input depth with the
// stages it is present in. Drawn from files: the tie-backs at their stations, no excavation level.
std::vector<DiagramLevel> levelsOf(const ViewGroup& group, const ShownUnits& u) {
    std::vector<DiagramLevel> levels;
    // With several views, each excavation label names its stage and takes the colour of that
    // stage's position in the group.
    const bool several = group.views.size() > 1;
    for (std::size_t i = 0; i < group.views.size(); ++i) {
        const ProblemResults* r = group.views[i]->results;
        // Written as a negation so that a NaN depth is skipped along with zero and negative
        // depths.
        if (r == nullptr || !(r->excavationDepth > 0.0)) continue;
        const std::string depth = shortNumber(r->excavationDepth / u.depthScale) + " " + u.depth;
        // E.g. one problem with an excavation depth of 4.5 m gives "excavation level 4.5 m"; in a
        // group of stages it reads "excavation level, stage 2: 4.5 m".
        levels.push_back({several ? "excavation level, " + group.views[i]->label + ": " + depth : "excavation level " + depth,
                          r->excavationDepth / u.depthScale, false, several ? curveColour(i) : ""});
    }
    struct Anchor {
        int number;
        double depth;
        std::string stages;
    };
    std::vector<Anchor> anchors;
    for (const ProblemView* view : group.views) {
        if (view->results != nullptr) {
            // On the engine path the tie-backs come from the problem's input description. A
            // tie-back of the same number at the same shown depth (within 1e-9) in a later stage
            // is merged into one level, and that stage is added to its list.
            for (const DescribedTieBack& t : view->results->problem.tieBacks) {
                auto found = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) {
                    return a.number == t.number && std::fabs(a.depth - t.depth / u.depthScale) < 1e-9;
                });
                if (found == anchors.end()) {
                    anchors.push_back({t.number, t.depth / u.depthScale, view->label});
                } else {
                    // E.g. tie-back 1 at 3 m in stages 2 and 3 becomes one level, "tie-back 1 at 3
                    // m (stage 2, stage 3)".
                    found->stages += ", " + view->label;
                }
            }
            // A view with results never uses its outcome rows, so a tie-back is listed only once
            // even when it also has an outcome.
            continue;
        }
        for (const TieBackOutcome& row : view->tieBacks) {
            const auto& rows = view->stations;
            // A tie-back whose station lies outside the station rows has no depth to draw and is
            // left out.
            if (row.station < 0 || static_cast<std::size_t>(row.station) >= rows.size()) continue;
            const double depth = rows[static_cast<std::size_t>(row.station)].depth / u.depthScale;
            // Drawn from files, a tie-back is identified by its number alone: the first view that
            // shows it sets its depth.
            if (std::none_of(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.number == row.number; })) {
                anchors.push_back({row.number, depth, ""});
            }
        }
    }
    for (const Anchor& a : anchors) {
        std::string label = "tie-back " + std::to_string(a.number) + " at " + shortNumber(a.depth) + " " + u.depth;
        // Stage lists appear only for groups of several views; tie-backs read from files have
        // none.
        if (several && !a.stages.empty()) label += " (" + a.stages + ")";
        // The flag is true for tie-back levels and false for excavation levels, as pushed above.
        levels.push_back({label, a.depth, true, ""});
    }
    return levels;
}

// The four diagrams against depth with the envelope, the driving pressure of the stages and its
// parts, and the p-y curves of one group.
std::vector<Diagram> diagramsOf(const ViewGroup& group) {
    const ShownUnits u = groupUnits(group);
    const std::string id = groupId(group);
    const std::string depthLabel = std::string("depth below top of wall (") + u.depth + ")";
    struct Quantity {
        const char* name;
        const char* title;
        std::string unit;
        double scale;
        // Member pointers let one loop draw all four columns, and the matching envelope field,
        // from the same table.
        double DrawnStation::*column;
        design::EnvelopeValue design::EnvelopeStation::*envelope;
    };
    const Quantity quantities[] = {
        {"deflection", "Deflection", u.length, 1.0, &DrawnStation::deflection, &design::EnvelopeStation::deflection},
        {"moment", "Bending moment", u.moment, u.momentScale, &DrawnStation::moment, &design::EnvelopeStation::moment},
        {"shear", "Shear", u.force, u.forceScale, &DrawnStation::shear, &design::EnvelopeStation::shear},
        {"soil-reaction", "Soil reaction", u.perLength, u.perLengthScale, &DrawnStation::soilReaction,
         &design::EnvelopeStation::soilReaction},
    };
    std::vector<Diagram> diagrams;
    const std::vector<DiagramLevel> levels = levelsOf(group, u);
    // The envelope is drawn only when the group's design has more than one stage; a single problem
    // gets no envelope curves.
    const bool enveloped = group.design != nullptr && group.design->envelope.stages.size() > 1;
    for (const Quantity& q : quantities) {
        Diagram d{id + "-" + q.name, q.title, std::string(q.title) + " (" + q.unit + ")", depthLabel, true, {}, levels};
        for (const ProblemView* view : group.views) {
            DiagramCurve curve{view->label, {}};
            for (const DrawnStation& row : view->stations) {
                // Each point is (value × the quantity's unit scale, depth ÷ depth scale);
                // deflection is used as held, with a scale of 1.0.
                curve.points.push_back({row.*q.column * q.scale, row.depth / u.depthScale});
            }
            // A view with no stations adds no curve, and a diagram left with no curves is not
            // emitted (below), so no empty axes are drawn.
            if (!curve.points.empty()) d.curves.push_back(std::move(curve));
        }
        if (enveloped) {
            // The largest and smallest envelope curves are drawn after every stage curve, as the
            // last two curves of the diagram.
            DiagramCurve largest{"envelope, largest", {}, true};
            DiagramCurve smallest{"envelope, smallest", {}, true};
            for (const design::EnvelopeStation& e : group.design->envelope.stations) {
                largest.points.push_back({(e.*q.envelope).max * q.scale, e.depth / u.depthScale});
                smallest.points.push_back({(e.*q.envelope).min * q.scale, e.depth / u.depthScale});
            }
            d.curves.push_back(std::move(largest));
            d.curves.push_back(std::move(smallest));
        }
        if (!d.curves.empty()) diagrams.push_back(std::move(d));
    }
    Diagram pressure{id + "-pressure", "Driving pressure",
                     std::string("pressure (") + u.perLength + " of wall)", depthLabel, true, {}, levels};
    for (const ProblemView* view : group.views) {
        // Views without a pressure profile are skipped, so the pressure diagram holds only the
        // stages that have one.
        if (view->pressure.empty()) continue;
        DiagramCurve curve{view->label, {}};
        for (const PressureProfileRow& row : view->pressure) {
            curve.points.push_back({row.pressure * u.perLengthScale, row.depth / u.depthScale});
        }
        pressure.curves.push_back(std::move(curve));
    }
    if (!pressure.curves.empty()) diagrams.push_back(std::move(pressure));
    // The parts of each problem's driving pressure, from the engine's results.
    for (const ProblemView* view : group.views) {
        // The parts come only from the engine's results; views read from files have none.
        if (view->results == nullptr || view->results->drivingPressure.empty()) continue;
        const auto& rows = view->results->drivingPressure;
        // The suffix keeps the ids of several stages apart, e.g. "p1-pressure-parts-3" for index
        // 2, while a single problem gets "p1-pressure-parts".
        const std::string suffix = group.views.size() > 1 ? "-" + std::to_string(view->index + 1) : "";
        Diagram parts{id + "-pressure-parts" + suffix,
                      "Driving pressure parts" + (group.views.size() > 1 ? ", " + view->label : std::string()),
                      std::string("pressure (") + u.perLength + " of wall)", depthLabel, true, {}, {}};
        struct Part {
            const char* label;
            std::function<double(const PressureAtStation&)> value;
        };
        const Part partList[] = {
            {"total", [](const PressureAtStation& p) { return p.total; }},
            {"earth", [](const PressureAtStation& p) { return p.earth; }},
            {"water", [](const PressureAtStation& p) { return p.water; }},
            {"water behind the wall", [](const PressureAtStation& p) { return p.waterBackfill; }},
            {"water in front", [](const PressureAtStation& p) { return -p.waterExcavation; }},
            {"surcharge", [](const PressureAtStation& p) { return p.uniformSurcharge + p.listSurcharges; }},
            {"apparent earth pressure", [](const PressureAtStation& p) { return p.apparent; }},
        };
        for (const Part& part : partList) {
            DiagramCurve curve{part.label, {}};
            bool any = false;
            for (const PressureAtStation& row : rows) {
                const double value = part.value(row);
                // A part whose value is exactly zero at every station is not drawn, e.g. surcharge
                // in a problem with none.
                any = any || value != 0.0;
                curve.points.push_back({value * u.perLengthScale, row.depth / u.depthScale});
            }
            if (any) parts.curves.push_back(std::move(curve));
        }
        if (!parts.curves.empty()) diagrams.push_back(std::move(parts));
    }
    // The p-y curves of each problem on axes of their own: curves of several stages would crowd them.
    for (const ProblemView* view : group.views) {
        if (view->pyCurves.empty()) continue;
        const std::string suffix = group.views.size() > 1 ? "-" + std::to_string(view->index + 1) : "";
        Diagram py{id + "-py" + suffix, "p-y curves" + (group.views.size() > 1 ? ", " + view->label : std::string()),
                   std::string("y (") + u.length + ")", std::string("p (") + u.perLength + ")", false, {}, {}};
        for (const DrawnPyCurve& c : view->pyCurves) {
            // A generated curve is labelled by its tag as a depth in shown units, a user curve by
            // its tag as a station number; with both kinds present, the generated tag is the exact
            // depth.
            DiagramCurve curve{c.generated ? "x = " + shortNumber(c.tag / u.depthScale) + " " + u.depth
                                           : "station " + shortNumber(c.tag),
                               {}};
            // y is used as held; only p is scaled to the shown per-length unit.
            for (const PyCurvePoint& point : *c.points) curve.points.push_back({point.y, point.p * u.perLengthScale});
            py.curves.push_back(std::move(curve));
        }
        // Every problem with p-y curves gets its own diagram; the check above ensures it is never
        // empty.
        diagrams.push_back(std::move(py));
    }
    return diagrams;
}

// The drawings of the wall, one per problem of the group, each with its own excavation level and
// tie-backs.
std::vector<std::pair<std::string, std::string>> drawingsOf(const ViewGroup& group) {
    std::vector<std::pair<std::string, std::string>> drawings;
    for (const ProblemView* view : group.views) {
        // Only problems with the engine's results are drawn, since the drawing needs the problem's
        // description.
        if (view->results == nullptr) continue;
        const std::string suffix = group.views.size() > 1 ? "-" + std::to_string(view->index + 1) : "";
        const std::string id = groupId(group) + "-wall" + suffix;
        std::string svg = wallDrawingSvg(*view->results, id, "The wall, " + view->label + " (to scale)");
        // A drawing that comes back empty is left out, so ids and SVG text stay paired.
        if (!svg.empty()) drawings.emplace_back(id, std::move(svg));
    }
    return drawings;
}

// The largest |value| of a column with its depth.
std::pair<double, double> extremeOf(const std::vector<DrawnStation>& rows, double DrawnStation::*column) {
    // Returns (0, 0) for no rows or when every value is zero.
    std::pair<double, double> extreme{0.0, 0.0};
    for (const DrawnStation& row : rows) {
        // A strict comparison keeps the first station of equal magnitude, e.g. values 3, -5, 5
        // give -5 at its depth. The value keeps its sign.
        if (std::fabs(row.*column) > std::fabs(extreme.first)) extreme = {row.*column, row.depth};
    }
    return extreme;
}

// Columns are the group's views plus an envelope column when the group is enveloped. Every row
// writes one cell per view, and an envelope cell that is empty unless given.
std::string summaryTable(const ViewGroup& group, const design::RunDesign& design) {
    const ShownUnits u = groupUnits(group);
    const bool enveloped = group.design != nullptr && group.design->envelope.stages.size() > 1;
    std::string s = "<table class=\"summary\">\n<tr><th></th>";
    for (const ProblemView* view : group.views) s += "<th>" + escapeXml(view->label) + "</th>";
    if (enveloped) s += "<th>envelope</th>";
    s += "</tr>\n";
    auto row = [&](const std::string& name, auto cell, const std::string& envelopeCell = "") {
        s += "<tr><th>" + escapeXml(name) + "</th>";
        for (const ProblemView* view : group.views) s += "<td>" + cell(*view) + "</td>";
        if (enveloped) s += "<td>" + envelopeCell + "</td>";
        s += "</tr>\n";
    };
    // Design checks are indexed by the view's run index. Views read from files, and indices past
    // the checks, get none.
    auto checks = [&](const ProblemView& v) -> const design::ProblemChecks* {
        if (v.results == nullptr || static_cast<std::size_t>(v.index) >= design.problems.size()) return nullptr;
        return &design.problems[static_cast<std::size_t>(v.index)];
    };
    row("verdict", [](const ProblemView& v) { return escapeXml(v.verdict); });
    row("iterations", [](const ProblemView& v) { return v.iterations ? std::to_string(*v.iterations) : "–"; });
    // Only the first view is tested; on the engine path all views of a group have results, so
    // v.results is never null inside this cell.
    if (group.views.front()->results != nullptr) {
        row(std::string("excavation level (") + u.depth + ")", [&](const ProblemView& v) {
            return shortNumber(v.results->excavationDepth / u.depthScale);
        });
    }
    // The largest |value| of each result; noise (1e-9 of the group's largest) is shown as 0.
    auto extremeRow = [&](const std::string& name, const char* unit, double scale,
                          double DrawnStation::*column, const design::Extreme* envelope) {
        // The largest magnitude over the whole group sets the noise threshold for every cell of
        // the row.
        double largest = 0.0;
        for (const ProblemView* view : group.views) {
            largest = std::max(largest, std::fabs(extremeOf(view->stations, column).first));
        }
        std::string envelopeCell;
        // A stage of 0 means no envelope figure, so the cell stays empty. The stage's number is
        // shown as the matching view's label where one matches, else as "problem N".
        if (envelope != nullptr && envelope->stage != 0) {
            std::string stage = "problem " + std::to_string(envelope->stage);
            for (const ProblemView* view : group.views) {
                if (view->results != nullptr && view->results->problemNumber == envelope->stage) stage = view->label;
            }
            envelopeCell = shortNumber(envelope->value * scale, largest * scale) + " at " +
                           shortNumber(envelope->depth / u.depthScale) + " " + u.depth + " (" + stage + ")";
        }
        row(name + " (" + unit + ")", [&](const ProblemView& v) -> std::string {
            if (v.stations.empty()) return "–";
            const auto [value, depth] = extremeOf(v.stations, column);
            // E.g. with a group largest of 10, a value of 5e-9 is below 1e-8 and shown as "0"; the
            // equality test covers a group whose largest is 0.
            if (std::fabs(value) < 1e-9 * largest || value == 0.0) return "0";
            return shortNumber(value * scale) + " at " + shortNumber(depth / u.depthScale) + " " + u.depth;
        }, envelopeCell);
    };
    const design::StageEnvelope* e = group.design != nullptr ? &group.design->envelope : nullptr;
    extremeRow("max. deflection", u.length, 1.0, &DrawnStation::deflection, e ? &e->deflection : nullptr);
    extremeRow("max. moment", u.moment, u.momentScale, &DrawnStation::moment, e ? &e->moment : nullptr);
    extremeRow("max. shear", u.force, u.forceScale, &DrawnStation::shear, e ? &e->shear : nullptr);
    row(std::string("tie-back forces, tension positive (") + u.force + " per anchor)", [&](const ProblemView& v) -> std::string {
        std::string text;
        // With design checks, each anchor shows its tendon and horizontal forces and, when a
        // capacity is known, its use of it as a percentage.
        if (const design::ProblemChecks* c = checks(v)) {
            for (const design::AnchorForce& a : c->anchors) {
                text += (text.empty() ? "" : "<br/>") + std::to_string(a.number) + " at " +
                        shortNumber(a.depth / u.depthScale) + " " + u.depth + ": " + shortNumber(a.tendon * u.forceScale) +
                        " along the tendon, " + shortNumber(a.horizontal * u.forceScale) + " horizontal";
                if (a.utilisation) text += ", " + shortNumber(*a.utilisation * 100.0) + " % of capacity";
            }
            return text.empty() ? "none" : text;
        }
        for (const TieBackOutcome& t : v.tieBacks) {
            // Drawn from files only the anchor force is known; its sign is flipped so that the
            // cell is tension positive, as the note under the table states.
            text += (text.empty() ? "" : "<br/>") + std::to_string(t.number) + ": " + shortNumber(-t.anchorForce * u.forceScale);
        }
        return text.empty() ? "none" : text;
    });
    if (group.views.front()->results != nullptr) {
        row(std::string("bending stress, utilisation |M|/M_Rd"), [&](const ProblemView& v) -> std::string {
            const design::ProblemChecks* c = checks(v);
            // A problem without a solution shows a dash rather than stresses from an unsolved
            // state.
            if (c == nullptr || !v.results->solved) return "–";
            std::string text;
            if (c->structural.maxStress) {
                text = shortNumber(*c->structural.maxStress * u.stressScale) + " " + u.stress + " at " +
                       shortNumber(c->structural.maxStressDepth / u.depthScale) + " " + u.depth;
            }
            text += (text.empty() ? "" : "; ") +
                    (c->structural.maxUtilisation ? "utilisation " + shortNumber(*c->structural.maxUtilisation) + " at " +
                                                        shortNumber(c->structural.maxUtilisationDepth / u.depthScale) +
                                                        " " + u.depth
                                                  : std::string("no capacity given"));
            return text;
        });
        row("embedment by limit equilibrium", [&](const ProblemView& v) -> std::string {
            const design::ProblemChecks* c = checks(v);
            if (c == nullptr) return "–";
            const design::EmbedmentCheck& m = c->embedment;
            if (m.method == design::EmbedmentMethod::notApplicable) return "not applicable: " + escapeXml(m.reason);
            // F is rounded to two decimals before it is shown, e.g. 1.456 gives 1.46.
            std::string text = "F = " + shortNumber(std::round(m.factorOfSafety * 100.0) / 100.0) + " on passive resistance (" +
                               design::methodName(m.method) + ")";
            if (m.embedmentForUnitFactor) {
                text += "; F = 1 at embedment " + shortNumber(*m.embedmentForUnitFactor / u.depthScale) + " " + u.depth;
            }
            if (m.extendedEmbedment) {
                text += ", +20 %: " + shortNumber(*m.extendedEmbedment / u.depthScale) + " " + u.depth;
            }
            // The embedment is the tip depth less the excavation depth, e.g. 12 − 4.5 = 7.5 in
            // shown units.
            text += "; embedment " + shortNumber((m.tipDepth - m.excavationDepth) / u.depthScale) + " " + u.depth;
            return text;
        });
    }
    row(std::string("driving force (") + u.force + ")", [&](const ProblemView& v) -> std::string {
        // At least two rows are needed to form a strip to integrate.
        if (v.pressure.size() < 2) return "none";
        double force = 0.0;
        const auto& rows = v.pressure;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Trapezoid rule over the rounded profile, e.g. rows (0, 0), (2, 10), (4, 10) give
            // 0.5·10·2 + 0.5·20·2 = 30.
            force += 0.5 * (rows[i].pressure + rows[i - 1].pressure) * (rows[i].depth - rows[i - 1].depth);
        }
        return shortNumber(force * u.forceScale);
    });
    s += "</table>\n";
    s += "<p class=\"note\">Depths in " + std::string(u.depth) + " below the top of the wall; deflection in " + u.length +
         ", positive towards the excavation; forces in " + u.force + " and moments in " + u.moment + ", " +
         escapeXml(u.basis) + ". A positive moment puts the face on the retained side in tension; shear is "
         "positive where the loads above the section push the wall towards the excavation; the soil reaction "
         "is positive towards the excavation. Tie-back forces are tension positive, per anchor (the report "
         "below prints the horizontal force of a tie-back that holds the wall back as negative).";
    // The stage sentence is added only to groups of several views.
    if (group.views.size() > 1) {
        s += " Each stage is analysed from an undeflected wall; the envelope takes the extremes over the stages.";
    }
    // The embedment sentence is added only where the embedment row was shown.
    if (group.views.front()->results != nullptr) {
        s += " The embedment factor F = M<sub>passive</sub> / M<sub>driving</sub> applies to the passive resistance: "
             "with one tie-back moments about the tie-back (free earth support), for a cantilever about the tip "
             "(simplified fixed earth support).";
    }
    s += "</p>\n";
    return s;
}

std::string groupHeading(const ViewGroup& group) {
    const ProblemView& first = *group.views.front();
    // E.g. stages 1 to 3 give "stage 1 to stage 3", followed by the first problem's title when the
    // engine's results are present.
    std::string heading = group.views.size() > 1 ? first.label + " to " + group.views.back()->label : first.label;
    if (first.results != nullptr) heading += ": " + first.results->title;
    return heading;
}

// Under print, the summary ends its page, each group starts a new page, diagrams are not split,
// and the report is set small and unwrapped.
constexpr const char* pageStyle = R"(body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.2em; border-bottom: 1px solid #999; margin-top: 1.6em; }
h3 { font-size: 1.05em; }
table.summary { border-collapse: collapse; margin: 0.8em 0; }
table.summary th, table.summary td { border: 1px solid #bbb; padding: 3px 8px; text-align: left; vertical-align: top; }
table.summary td { font-variant-numeric: tabular-nums; }
p.note { font-size: 0.9em; color: #444; max-width: 60em; }
div.diagrams { display: flex; flex-wrap: wrap; gap: 12px; align-items: flex-start; }
pre.report { font-family: monospace; font-size: 12px; background: #f6f6f6; padding: 1em; overflow-x: auto; }
@media print {
  body { margin: 0; }
  section.summary { break-after: page; }
  section.group { break-before: page; }
  svg { break-inside: avoid; }
  div.drawings svg { width: 48%; height: auto; }
  h2.report { break-before: page; }
  pre.report { font-size: 7.5px; overflow: visible; white-space: pre; background: none; padding: 0; }
}
)";

// The design answers of the engine's results; none for results read back from a plot file, which
// lack what the checks need.
design::RunDesign designOf(const RunDocumentsInput& input) {
    // An empty design leaves every group without design answers, and groupsOf then draws each
    // problem alone.
    return input.fromFiles ? design::RunDesign{} : design::assessRun(input.results);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input) {
    // Assesses the run here; callers that already hold the design use the overload below so it is
    // not assessed twice.
    return diagramDocuments(input, designOf(input));
}

std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input,
                                                                  const design::RunDesign& design) {
    // Pairs of (id, document), e.g. ("p1-moment", SVG text); writePageAndDiagrams turns the id
    // into the file name.
    std::vector<std::pair<std::string, std::string>> documents;
    const std::vector<ProblemView> views = problemViews(input);
    for (const ViewGroup& group : groupsOf(views, design)) {
        for (const Diagram& d : diagramsOf(group)) {
            // Each SVG gets an XML declaration so that it stands as a file of its own; htmlPage
            // inlines the same SVG without one.
            documents.emplace_back(d.id, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + diagramSvg(d));
        }
        for (const auto& [id, svg] : drawingsOf(group)) {
            documents.emplace_back(id, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg);
        }
    }
    return documents;
}

std::string htmlPage(const RunDocumentsInput& input) { return htmlPage(input, designOf(input)); }

std::string htmlPage(const RunDocumentsInput& input, const design::RunDesign& design) {
    const std::vector<ProblemView> views = problemViews(input);
    // Views must outlive groups, since the groups hold pointers into views.
    const std::vector<ViewGroup> groups = groupsOf(views, design);
    std::string s = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
                    "<meta charset=\"utf-8\"/>\n<title>" +
                    escapeXml(input.name) + " – Kestro results</title>\n<style>\n" + pageStyle + "</style>\n</head>\n<body>\n";
    s += "<h1>" + escapeXml(input.name) + ": wall results</h1>\n";
    // With no views there are no groups, so the page holds only this notice, empty headings and
    // the report.
    if (views.empty()) s += "<p>No problem of this run reached its results.</p>\n";
    // The design summary of every group first, then the drawings and diagrams, then the report.
    s += "<section class=\"summary\">\n<h2>Design summary</h2>\n";
    for (const ViewGroup& group : groups) {
        // Every group's summary is written before any diagram, so the printed summary section
        // comes first.
        s += "<h3>" + escapeXml(groupHeading(group)) + "</h3>\n" + summaryTable(group, design);
    }
    s += "</section>\n";
    for (const ViewGroup& group : groups) {
        s += "<section class=\"group\">\n<h2>" + escapeXml(groupHeading(group)) + "</h2>\n";
        const auto drawings = drawingsOf(group);
        if (!drawings.empty()) {
            s += "<div class=\"diagrams drawings\">\n";
            for (const auto& drawing : drawings) s += drawing.second;
            s += "</div>\n";
        }
        s += "<div class=\"diagrams\">\n";
        // Each group's drawings come before its diagrams, as two separate flex containers.
        for (const Diagram& d : diagramsOf(group)) s += diagramSvg(d);
        s += "</div>\n</section>\n";
    }
    // The report is escaped, so its text is shown as is inside the pre block.
    s += "<h2 class=\"report\">Report</h2>\n<pre class=\"report\">" + escapeXml(input.reportText) +
         "</pre>\n</body>\n</html>\n";
    return s;
}

namespace {

bool writeWhole(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::string failure;
    // On failure the message is written to err with the program prefix and false is returned,
    // leaving the caller to decide whether to go on.
    if (!engine::writeWholeFile(path, text, failure)) {
        err << "kestro: " << failure << '\n';
        return false;
    }
    return true;
}

bool readWhole(const std::filesystem::path& path, std::string& text, std::ostream& err) {
    std::string failure;
    // The path's string is passed as the name the failure message uses.
    if (!engine::readWholeFile(path, path.string(), text, failure)) {
        err << "kestro: " << failure << '\n';
        return false;
    }
    return true;
}

// The page, the printable report and the diagrams asked for.
bool writePageAndDiagrams(const RunDocumentsInput& input, const design::RunDesign& design,
                          const std::filesystem::path& directory, const DocumentOptions& options, std::ostream& err) {
    bool ok = true;
    const std::string& stem = input.name;
    // The write is the left operand of &&, so each document is still attempted after an earlier
    // one fails; ok only records that a failure happened.
    if (options.html) ok = writeWhole(directory / (stem + ".html"), htmlPage(input, design), err) && ok;
    if (options.pdf) {
        std::string failure;
        const std::string pdf = pdfReport(input, design, options.printed, failure);
        // An empty PDF stands for failure, with its reason in failure; nothing is written then.
        if (pdf.empty()) {
            err << "kestro: " << failure << '\n';
            ok = false;
        } else {
            ok = writeWhole(directory / (stem + ".pdf"), pdf, err) && ok;
        }
    }
    if (options.svg) {
        // Each diagram becomes "<stem>-<id>.svg", e.g. "wall-p1-moment.svg" for stem "wall".
        for (const auto& [part, svg] : diagramDocuments(input, design)) {
            ok = writeWhole(directory / (stem + "-" + part + ".svg"), svg, err) && ok;
        }
    }
    return ok;
}

}  // namespace

std::vector<ProblemResults> resultsOfPlotFile(const output::PlotFile& plot) {
    // A generated curve in the plot file: 16 points on each side and the origin once.
    constexpr int generatedCurvePointCount = 33;
    std::vector<ProblemResults> results;
    for (const output::PlotProblem& problem : plot.problems) {
        // Problems without results are skipped, so problemNumber counts only the kept problems,
        // from 1.
        if (!problem.results) continue;
        ProblemResults& r = results.emplace_back();
        r.problemNumber = static_cast<int>(results.size());
        r.unitFlag = problem.results->unitFlag;
        // Any non-zero status is taken as solved.
        r.solved = problem.results->status != 0;
        int station = 0;
        for (const output::PlotStationRow& row : problem.results->stations) {
            // Stations are numbered by their order in the block, from 0, which is what the
            // tie-back rows refer to.
            r.stations.push_back({.station = station++,
                                  .depth = row.depth,
                                  .deflection = row.deflection,
                                  .moment = row.moment,
                                  .shear = row.shear,
                                  .soilReaction = row.soilReaction,
                                  .netForce = row.netForce,
                                  .EI = row.EI});
        }
        for (const output::PlotTieBackRow& row : problem.results->tieBacks) {
            // A tie-back whose station is outside the rows gets depth 0.
            const bool atStation = row.station >= 0 && static_cast<std::size_t>(row.station) < r.stations.size();
            r.tieBacks.push_back({row.number, row.station,
                                  atStation ? r.stations[static_cast<std::size_t>(row.station)].depth : 0.0,
                                  row.horizontalForce, row.tendonForce, row.anchorForce});
        }
        if (problem.pressure) {
            for (const output::PlotPressureRow& row : *problem.pressure) {
                r.pressureProfile.push_back({row.depth(), row.values[1]});
            }
        }
        if (problem.pyCurves) {
            // The block names a curve by its station or its depth; plottedPyCurves names it so again.
            for (const output::PlotPyCurve& curve : problem.pyCurves->curves) {
                PyCurveResult& c = r.pyCurves.emplace_back();
                c.number = static_cast<int>(r.pyCurves.size());
                // A curve is classed by its point count alone: 33 points count as generated, any
                // other count as user.
                c.source = curve.pointCount == generatedCurvePointCount ? PyCurveResult::Source::generated
                                                                        : PyCurveResult::Source::user;
                // The tag is stored both as a station, rounded (12.0 gives 12), and as a depth, so
                // that plottedPyCurves can name the curve either way.
                c.firstStation = c.lastStation = static_cast<int>(std::lround(curve.tag));
                c.depth = curve.tag;
                for (const auto& point : curve.points) c.points.push_back({point[0], point[1]});
            }
        }
    }
    return results;
}

bool writeAnalysisDocuments(const std::string& reportText, const std::filesystem::path& directory,
                            const std::string& stem, const RunSummary& summary, const DocumentOptions& options,
                            std::ostream& err) {
    // With no document asked for, nothing is assessed or written.
    if (!options.any()) return true;
    bool ok = true;
    const std::vector<ProblemResults>& results = summary.results;
    // Every document but the station CSV shows the design answers: the run is assessed once for all.
    const design::RunDesign design = design::assessRun(results);
    if (options.csv) {
        ok = writeWhole(directory / (stem + ".csv"), csvResults(results), err) && ok;
        ok = writeWhole(directory / (stem + "-envelopes.csv"), csvEnvelopes(results, design), err) && ok;
    }
    if (options.json) ok = writeWhole(directory / (stem + ".json"), jsonResults(stem, results, design), err) && ok;
    // CSV and JSON are already written; the page, PDF and SVGs are built only when one of them is
    // asked for.
    if (!options.html && !options.svg && !options.pdf) return ok;
    const RunDocumentsInput input{stem, reportText, results, summary.stoppedProblem};
    // writePageAndDiagrams is evaluated first, so its documents are written even when a CSV or
    // JSON write failed.
    return writePageAndDiagrams(input, design, directory, options, err) && ok;
}

bool writeRunDocuments(const std::filesystem::path& plotPath, const std::filesystem::path& reportPath,
                       const std::filesystem::path& directory, const std::string& stem,
                       const DocumentOptions& options, std::ostream& err) {
    // fromFiles is set, so every problem is drawn from the plot file without design answers or the
    // engine's results.
    RunDocumentsInput input{stem, {}, {}, {}, true};
    // The report is read first; a failure there stops before the plot file is read.
    if (!readWhole(reportPath, input.reportText, err)) return false;
    std::string plotText;
    if (!readWhole(plotPath, plotText, err)) return false;
    const auto parsed = output::readPlotFile(plotText);
    if (const auto* fault = std::get_if<output::PlotFileError>(&parsed)) {
        // A parse fault is reported as "path:line: message" and no document is written.
        err << plotPath.string() << ":" << fault->line << ": " << fault->message << '\n';
        return false;
    }
    input.results = resultsOfPlotFile(std::get<output::PlotFile>(parsed));
    // Only the page, PDF and SVG options act here; this path writes no CSV or JSON.
    return writePageAndDiagrams(input, designOf(input), directory, options, err);
}

}  // namespace kestro::app
