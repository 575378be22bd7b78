// Line diagrams as SVG: curves on labelled axes, with marked levels and a legend.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kestro::app {

struct DiagramCurve {
    std::string label;                          // legend text
    std::vector<std::array<double, 2>> points;  // (x, y); for a depth diagram (value, depth)
    bool envelope = false;  // a bound of the envelope over stages: grey and dashed, no extreme marked
};

// A horizontal line across a depth diagram: the excavation level, a tie-back.
struct DiagramLevel {
    std::string label;
    double depth = 0.0;
    bool dashed = false;   // dotted (a tie-back) rather than dashed (an excavation level)
    std::string colour;    // of the stage it belongs to; empty for the default colour
};

struct Diagram {
    std::string id;      // element id and file-name part: "deflection"
    std::string title;   // "Deflection"
    std::string xLabel;  // with its unit: "deflection (m)"
    std::string yLabel;
    bool depthDown = false;      // the y axis is depth and grows downwards; the largest |x| of each curve is marked
    std::vector<DiagramCurve> curves;
    std::vector<DiagramLevel> levels;
};

// One self-contained <svg> element. Axes always include zero; the ticks are 1, 2 or 5 times a
// power of ten. On a depth diagram the largest |x| of each curve carries a dot of class "extreme"
// with its value and depth in data-value and data-depth; labels that would overlap are moved
// apart, with a leader line to their dot. Values below the noise floor (1e-9 of the largest |x| of
// the diagram) count as zero: they are printed as 0 and not marked. Texts are escaped for XML.
std::string diagramSvg(const Diagram& diagram);

// The colour of the n-th curve (from 0) of a diagram.
const char* curveColour(std::size_t n);

// Positions for labels of one height wanted at the given positions, at least `height` apart and
// within top ... bottom where the room allows; returned in the order given.
std::vector<double> spreadLabels(const std::vector<double>& wanted, double height, double top, double bottom);

// The width of a text in the diagrams' 11-pixel sans-serif font, estimated from its characters.
double textWidth(const std::string& text, double fontSize = 11.0);

// Text with &, <, > and quotes escaped, and bytes that are not UTF-8 replaced by '?', so that it can
// stand in XML content or attributes.
std::string escapeXml(const std::string& text);

// A number in at most four significant digits, as axes and tables show it.
std::string shortNumber(double value);

// As shortNumber, with a value below the noise floor, 1e-9 of `largest`, printed as 0.
std::string shortNumber(double value, double largest);

}  // namespace kestro::app
