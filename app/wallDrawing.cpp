// A drawing of the wall in its soil, to scale, for one problem or stage.
#include "wallDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "documentUnits.h"
#include "svgDiagram.h"

namespace kestro::app {
namespace {

// The wall's whole length is drawn over 300 pixels, so k = 300 / L: a 20 m wall gives 15 pixels
// per metre, and soil drawn to 1.08 L reaches 324 pixels below the ground line.
constexpr double drawingHeight = 300.0;  // pixels for the wall's length
constexpr double topPad = 40.0;          // caption and surcharges above the ground
constexpr double sidePad = 12.0;
constexpr double labelGap = 24.0;        // between the drawing and its label column
constexpr double labelHeight = 13.0;
// Multiplies an angle in degrees to give radians for std::cos and std::sin; 30° becomes about
// 0.5236.
constexpr double degree = 3.14159265358979323846 / 180.0;

// Every coordinate and size in the SVG goes through here with two decimals, so 150.0 is written
// "150.00".
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Types 2 and 3 share a fill, as do 6 and 7, matching soilName's grouping; type 1 and any unknown
// value take the default.
const char* soilFill(int type) {
    switch (type) {
        case 2: case 3: return "#d9c3a5";
        case 4: return "#f3e2a9";
        case 5: return "#e3d9b8";
        case 6: case 7: return "#c8c8c8";
        default: return "#cdb89a";
    }
}

// Unit weights, strengths and pressures as an engineer reads them: kN/m3 and kPa, or pcf and psf.
struct SoilUnits {
    double weightScale;
    const char* weight;
    double stressScale;
    const char* stress;
};

// English output multiplies stored unit weights by 1728 and stored strengths and pressures by 144,
// metric leaves them as stored: a stored stress of 0.5 prints as 72 psf.
SoilUnits soilUnits(bool english) {
    return english ? SoilUnits{1728.0, "pcf", 144.0, "psf"} : SoilUnits{1.0, "kN/m³", 1.0, "kPa"};
}

// A label's x and y are where its leader line starts; its own height in the column is decided
// later by spreadLabels, in the same order as the labels vector.
struct Label {
    std::string text;
    double x = 0.0;  // the point it names
    double y = 0.0;
    const char* colour = "#222222";
};

}  // namespace

// Type 1 and any value not listed read as soft clay.
const char* soilName(int type) {
    switch (type) {
        case 2: return "stiff clay with free water";
        case 3: return "stiff clay";
        case 4: return "sand";
        case 5: return "silt";
        case 6: return "rock";
        case 7: return "weak rock";
        default: return "soft clay";
    }
}

std::string wallDrawingSvg(const ProblemResults& r, const std::string& id, const std::string& caption) {
    const ProblemDescription& p = r.problem;
    // The negated test also rejects zero, negative and NaN lengths, which would otherwise make k
    // infinite or meaningless.
    if (!(p.wallLength > 0.0)) return {};
    const DocumentUnits u = documentUnits(r);
    const SoilUnits su = soilUnits(u.english);
    const double L = u.depthOf(p.wallLength);
    const double k = drawingHeight / L;  // pixels per depth unit, both ways
    const double excavation = u.depthOf(p.excavationDepth);

    // Widths of the two sides: enough for the surcharges and the tie-backs on the retained side.
    double retained = 0.55 * L;
    for (const DescribedSurcharge& s : p.surcharges) {
        // A surcharge widens the retained side to 1.1 times its horizontal distance plus half its
        // strip width.
        retained = std::max(retained, u.depthOf(s.horizontalDistance + s.stripWidth / 2) * 1.1);
    }
    for (const DescribedTieBack& t : p.tieBacks) {
        // A tie-back's reach is 1.4 times its unbonded length (negative taken as 0), horizontal
        // part only, plus 0.05 L; 1.4 matches the drawn unbonded line plus its bond zone of 0.4 of
        // that length.
        retained = std::max(retained, u.depthOf(1.4 * std::max(t.unbondedLength, 0.0)) * std::cos(t.angle * degree) + 0.05 * L);
    }
    // Capped at 1.5 L: with L = 10 a surcharge at 30 would ask for 33 but the retained side stays
    // 15 wide.
    retained = std::min(retained, 1.5 * L);
    const double excavationSide = 0.35 * L;
    const double bottom = L * 1.08;
    const double wallX = sidePad + retained * k;
    // Both axes use the same k, so angles and proportions are true; negative offsets lie on the
    // retained side, left of the wall.
    auto X = [&](double offset) { return wallX + offset * k; };  // offset > 0 towards the excavation
    auto Y = [&](double depth) { return topPad + depth * k; };
    const double right = X(excavationSide);

    std::string body;
    std::vector<Label> labels;

    // Soil layers: the whole profile on the retained side, below the excavation level on the other.
    for (std::size_t i = 0; i < p.soilLayers.size(); ++i) {
        const DescribedSoilLayer& layer = p.soilLayers[i];
        // Both bounds are cut at 1.08 L, so a layer lying wholly below that becomes empty and is
        // skipped by the test that follows, as are inverted or NaN bounds.
        const double top = std::min(u.depthOf(layer.top), bottom);
        const double base = std::min(u.depthOf(layer.bottom), bottom);
        if (!(base > top)) continue;
        body += "<rect class=\"layer\" x=\"" + number(sidePad) + "\" y=\"" + number(Y(top)) + "\" width=\"" +
                number(wallX - sidePad) + "\" height=\"" + number((base - top) * k) + "\" fill=\"" + soilFill(layer.soilType) +
                "\" stroke=\"#9a8a70\" stroke-width=\"0.5\"/>\n";
        // On the excavation side only the part below the excavation level is filled: a layer from
        // 2 to 6 with excavation at 4 is drawn there from 4 to 6.
        const double exposed = std::max(top, excavation);
        if (base > exposed) {
            body += "<rect class=\"layer\" x=\"" + number(wallX) + "\" y=\"" + number(Y(exposed)) + "\" width=\"" +
                    number(right - wallX) + "\" height=\"" + number((base - exposed) * k) + "\" fill=\"" +
                    soilFill(layer.soilType) + "\" stroke=\"#9a8a70\" stroke-width=\"0.5\"/>\n";
        }
        std::string text = "layer " + std::to_string(i + 1) + ": " + soilName(layer.soilType);
        if (layer.phi > 0.0) text += ", φ " + shortNumber(layer.phi) + "°";
        if (layer.strength > 0.0) {
            // Rock types 6 and 7 call their strength qu, the others c; either is shown only when
            // positive, scaled to the stress unit.
            text += std::string(layer.soilType >= 6 ? ", qu " : ", c ") + shortNumber(layer.strength * su.stressScale) + " " +
                    su.stress;
        }
        text += ", γ " + shortNumber(layer.unitWeight * su.weightScale) + " " + su.weight;
        for (const DescribedPressureLayer& pl : p.pressureLayers) {
            // The first pressure layer whose top lies in [layer top, layer bottom), with 1e-9
            // allowed below, supplies Ka rounded to three decimals and Kp to two: Ka 0.33333 shows
            // as 0.333.
            if (pl.top >= layer.top - 1e-9 && pl.top < layer.bottom) {
                text += ", Ka " + shortNumber(std::round(pl.Ka * 1000) / 1000) + ", Kp " +
                        shortNumber(std::round(pl.KpRankine * 100) / 100);
                break;
            }
        }
        // Every layer label points to the middle of the excavation side at the layer's mid-depth.
        labels.push_back({text, X(excavationSide * 0.5), Y(0.5 * (top + base))});
    }
    if (p.soilLayers.empty()) {
        // Without layers one note points 0.2 L below the excavation level, but no lower than the
        // tip.
        labels.push_back({"soil given by p-y curves only", X(excavationSide * 0.5), Y(std::min(excavation + 0.2 * L, L))});
    }
    // Ground lines: the retained surface and the excavation level of this problem.
    body += "<line x1=\"" + number(sidePad) + "\" y1=\"" + number(Y(0)) + "\" x2=\"" + number(wallX) + "\" y2=\"" +
            number(Y(0)) + "\" stroke=\"#5a4a30\" stroke-width=\"1.5\"/>\n";
    body += "<line class=\"excavation\" x1=\"" + number(wallX) + "\" y1=\"" + number(Y(excavation)) + "\" x2=\"" +
            number(right) + "\" y2=\"" + number(Y(excavation)) + "\" stroke=\"#8b0000\" stroke-width=\"2\"/>\n";
    labels.push_back({"excavation level " + shortNumber(excavation) + " " + u.depth, right, Y(excavation), "#8b0000"});

    // Water tables on both sides, where the problem gives them.
    if (p.generatedEarthPressure) {
        // A water table at or below the drawn bottom, or NaN, is not drawn; otherwise a dashed
        // line plus a triangle 10 pixels wide whose point touches the line at its middle.
        auto water = [&](double depth, double from, double to, const std::string& side) {
            if (!(depth < bottom)) return;
            body += "<line class=\"water\" x1=\"" + number(from) + "\" y1=\"" + number(Y(depth)) + "\" x2=\"" + number(to) +
                    "\" y2=\"" + number(Y(depth)) + "\" stroke=\"#1f5fbf\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"/>\n";
            const double mid = 0.5 * (from + to);
            body += "<path d=\"M" + number(mid - 5) + "," + number(Y(depth) - 8) + " L" + number(mid + 5) + "," +
                    number(Y(depth) - 8) + " L" + number(mid) + "," + number(Y(depth)) + " Z\" fill=\"#1f5fbf\"/>\n";
            labels.push_back({"water table, " + side + " " + shortNumber(depth) + " " + u.depth, mid, Y(depth), "#1f5fbf"});
        };
        water(u.depthOf(p.waterTableBackfill), sidePad, wallX, "retained side");
        water(u.depthOf(p.waterTableExcavation), wallX, right, "excavation side");
        if (p.uniformPressure > 0.0) {
            // Arrows every 16 pixels from 8 pixels in, stopping 4 pixels short of the wall, each
            // ending in the "-arrow" marker defined in the SVG's defs.
            for (double x = sidePad + 8; x < wallX - 4; x += 16) {
                body += "<line x1=\"" + number(x) + "\" y1=\"" + number(Y(0) - 14) + "\" x2=\"" + number(x) + "\" y2=\"" +
                        number(Y(0) - 2) + "\" stroke=\"#444444\" stroke-width=\"1\" marker-end=\"url(#" + id +
                        "-arrow)\"/>\n";
            }
            labels.push_back({"surface pressure q " + shortNumber(p.uniformPressure * su.stressScale) + " " + su.stress,
                              sidePad + 8, Y(0) - 14});
        }
    }
    for (std::size_t i = 0; i < p.surcharges.size(); ++i) {
        const DescribedSurcharge& s = p.surcharges[i];
        // A surcharge stands left of the wall at its horizontal distance, at the depth of its
        // vertical distance.
        const double x = X(-u.depthOf(s.horizontalDistance));
        const double y = Y(u.depthOf(s.verticalDistance));
        // Kind 1 and 2 are named, any other kind is called a strip load, but only kind 3 is drawn
        // as a bar; every other kind gets a downward arrow.
        const char* kind = s.kind == 1 ? "point load" : s.kind == 2 ? "line load" : "strip load";
        if (s.kind == 3) {
            const double half = u.depthOf(s.stripWidth) * k / 2;
            body += "<rect x=\"" + number(x - half) + "\" y=\"" + number(y - 6) + "\" width=\"" + number(2 * half) +
                    "\" height=\"5\" fill=\"#666666\"/>\n";
        } else {
            body += "<line x1=\"" + number(x) + "\" y1=\"" + number(y - 18) + "\" x2=\"" + number(x) + "\" y2=\"" +
                    number(y - 2) + "\" stroke=\"#444444\" stroke-width=\"2\" marker-end=\"url(#" + id + "-arrow)\"/>\n";
        }
        labels.push_back({"surcharge " + std::to_string(i + 1) + ": " + kind, x, y - 10});
    }

    // The wall and its sections.
    const double wallWidth = 5.0;
    for (std::size_t i = 0; i < p.wallSections.size(); ++i) {
        const DescribedWallSection& s = p.wallSections[i];
        const double top = u.depthOf(s.top);
        // Only the section's bottom is cut at the tip; sections with no positive height are
        // skipped.
        const double base = std::min(u.depthOf(s.bottom), L);
        if (!(base > top)) continue;
        // Alternate sections are dark and mid grey so neighbours can be told apart.
        body += "<rect class=\"wall-section\" x=\"" + number(wallX - wallWidth / 2) + "\" y=\"" + number(Y(top)) +
                "\" width=\"" + number(wallWidth) + "\" height=\"" + number((base - top) * k) + "\" fill=\"" +
                (i % 2 == 0 ? "#303030" : "#606060") + "\"/>\n";
        labels.push_back({"section " + std::to_string(i + 1) + ": " + (s.name.empty() ? "cross section " + std::to_string(s.crossSection) : s.name),
                          wallX, Y(0.5 * (top + base))});
    }
    // Without sections a single bar spans the full length.
    if (p.wallSections.empty()) {
        body += "<rect class=\"wall-section\" x=\"" + number(wallX - wallWidth / 2) + "\" y=\"" + number(Y(0)) +
                "\" width=\"" + number(wallWidth) + "\" height=\"" + number(L * k) + "\" fill=\"#303030\"/>\n";
    }
    labels.push_back({"tip " + shortNumber(L) + " " + u.depth, wallX, Y(L)});

    // Tie-backs present in this problem, at their input depth and inclination, into the retained side.
    for (const DescribedTieBack& t : p.tieBacks) {
        const double depth = u.depthOf(t.depth);
        // The drawn unbonded length is at least 0.15 L so a short or zero length still shows.
        const double length = std::max(u.depthOf(t.unbondedLength), 0.15 * L);
        const double dx = std::cos(t.angle * degree), dy = std::sin(t.angle * degree);
        // SVG y grows downward, so adding dy draws the tie-back going down and left into the
        // retained side.
        const double x1 = wallX - length * dx * k, y1 = Y(depth) + length * dy * k;
        // The bond zone is a thick line continuing 0.4 of the drawn length: L = 10, unbonded 6,
        // angle 0 gives a 6-unit line then 2.4 more.
        const double bond = 0.4 * length;
        body += "<line class=\"tie-back\" data-depth=\"" + number(depth) + "\" x1=\"" + number(wallX) + "\" y1=\"" +
                number(Y(depth)) + "\" x2=\"" + number(x1) + "\" y2=\"" + number(y1) +
                "\" stroke=\"#7a4f00\" stroke-width=\"1.5\"/>\n";
        body += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x1 - bond * dx * k) + "\" y2=\"" +
                number(y1 + bond * dy * k) + "\" stroke=\"#7a4f00\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
        labels.push_back({"tie-back " + std::to_string(t.number) + " at " + shortNumber(depth) + " " + u.depth + ", " +
                              shortNumber(t.angle) + "° below horizontal",
                          wallX, Y(depth), "#7a4f00"});
    }

    // The label column.
    const double labelX = right + labelGap;
    std::vector<double> wanted;
    double widest = 0.0;
    for (const Label& l : labels) {
        // Each label is wanted 4 pixels below its point, so text sits centred on it; the leader
        // ends 4 pixels above the placed baseline to undo that offset.
        wanted.push_back(l.y + 4);
        widest = std::max(widest, textWidth(l.text));
    }
    const double height = topPad + bottom * k + 16.0;
    // The last two arguments are 41 and the larger of height − 4 and 28 + 13 × (labels + 1): ten
    // labels ask for at least 171.
    const std::vector<double> placed =
        spreadLabels(wanted, labelHeight, 28.0 + labelHeight, std::max(height - 4.0, 28.0 + labelHeight * (double(labels.size()) + 1)));
    // The SVG grows taller when spread labels run past the drawing, keeping 8 pixels below the
    // lowest.
    const double svgHeight = std::max(height, placed.empty() ? 0.0 : *std::max_element(placed.begin(), placed.end()) + 8.0);
    // Width runs to the widest label text plus 12 pixels past the column's start.
    const double width = labelX + widest + 12.0;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escapeXml(id) +
                    "\" class=\"wall-drawing\" width=\"" + number(width) + "\" height=\"" + number(svgHeight) +
                    "\" viewBox=\"0 0 " + number(width) + " " + number(svgHeight) +
                    "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    s += "<title>" + escapeXml(caption) + "</title>\n";
    // The one arrowhead that surcharge and pressure arrows refer to; userSpaceOnUse keeps its size
    // independent of each line's stroke width.
    s += "<defs><marker id=\"" + escapeXml(id) + "-arrow\" markerWidth=\"6\" markerHeight=\"6\" refX=\"3\" refY=\"5\" "
         "orient=\"auto-start-reverse\" markerUnits=\"userSpaceOnUse\"><path d=\"M0,0 L6,0 L3,6 Z\" "
         "fill=\"#444444\" transform=\"rotate(-90 3 3)\"/></marker></defs>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(svgHeight) + "\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + number(sidePad) + "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">" + escapeXml(caption) + "</text>\n";
    // The body is appended after the background so it paints over it, and the labels after the
    // body so leaders and texts lie on top.
    s += body;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        // Leaders run from the named point to just left of the column, at its placed height.
        s += "<line class=\"leader\" x1=\"" + number(l.x) + "\" y1=\"" + number(l.y) + "\" x2=\"" + number(labelX - 3) +
             "\" y2=\"" + number(placed[i] - 4) + "\" stroke=\"#999999\" stroke-width=\"0.6\"/>\n";
        s += "<text class=\"drawing-label\" x=\"" + number(labelX) + "\" y=\"" + number(placed[i]) + "\" fill=\"" + l.colour +
             "\">" + escapeXml(l.text) + "</text>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace kestro::app
