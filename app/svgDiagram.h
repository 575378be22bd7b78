// Line diagrams as SVG: curves on labelled axes, with marked levels and a legend.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kestro::app {

struct DiagramCurve {
    std::string label;                          // legend text
    std::vector<std::array<double, 2>> points;  // (x, y); for a depth diagram (value, depth)
};

// A horizontal line across a depth diagram: the excavation level, a tie-back.
struct DiagramLevel {
    std::string label;
    double depth = 0.0;
    bool dashed = false;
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
// with its value and depth in data-value and data-depth. Texts are escaped for XML.
std::string diagramSvg(const Diagram& diagram);

// Text with &, <, > and quotes escaped, and bytes that are not UTF-8 replaced by '?', so that it can
// stand in XML content or attributes.
std::string escapeXml(const std::string& text);

// A number in at most four significant digits, as axes and tables show it.
std::string shortNumber(double value);

}  // namespace kestro::app
