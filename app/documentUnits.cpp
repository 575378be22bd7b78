// The units of the documents drawn from a run: one convention for depths, and the width the
// results stand for.
#include "documentUnits.h"

#include <cmath>

#include "svgDiagram.h"

namespace kestro::app {

DocumentUnits documentUnits(const ProblemResults& results) {
    DocumentUnits u;
    if (results.unitFlag == 2) {
        u = DocumentUnits{false, 1.0, "m", "m", "kN", "kN-m", "kN/m", "kN/m²", "kN-m²", {}, {}, 0.0};
    }
    const double width = results.problem.analysisWidth;
    const double unitWidth = u.english ? 12.0 : 1.0;  // one foot, or one metre
    u.analysisWidth = width;
    // A width of zero (not given) leaves the results per unit width of wall.
    if (width <= 0.0 || std::fabs(width - unitWidth) <= 1e-6 * unitWidth) {
        u.basis = u.english ? "per ft of wall" : "per m of wall";
        u.basisSuffix = u.english ? "per_ft" : "per_m";
    } else {
        u.basis = "per pile";
        u.basisSuffix = "per_pile";
    }
    return u;
}

std::string columnUnit(std::string_view unit) {
    std::string out;
    for (char c : unit) {
        if (c == '-') continue;
        if (c == '/') out += "_per_";
        else out += c;
    }
    return out;
}

ShownUnits shownUnits(int unitFlag, const ProblemResults* results) {
    ShownUnits u;
    if (unitFlag == 2) {
        u = ShownUnits{false, 1.0, "m", "m", 1.0, "kN", 1.0, "kN-m", 1.0, "kN/m", 1e-3, "MPa", "per analysis width"};
    }
    if (results != nullptr) {
        const DocumentUnits d = documentUnits(*results);
        u.basis = d.basis;
        if (d.basisSuffix == "per_pile") {
            u.basis += " (analysis width " + shortNumber(d.depthOf(d.analysisWidth)) + " " + d.depth + ")";
        }
    }
    return u;
}

}  // namespace kestro::app
