// Line diagrams as SVG: curves on labelled axes, with marked levels and a legend.
#include "svgDiagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kestro::app {
namespace {

// Colours told apart in print and by readers with the common colour-vision deficiencies.
constexpr const char* palette[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7", "#e69f00", "#56b4e9", "#000000",
                                   "#999999"};
// Curve colours wrap modulo this count, so with eight entries the ninth stage curve takes the
// first colour again.
constexpr std::size_t paletteSize = sizeof palette / sizeof palette[0];

// Margins in pixels around the plot frame; the left one holds the right-aligned y tick labels and
// the rotated y label drawn at x = 12.
constexpr double leftMargin = 70.0;
constexpr double rightMargin = 18.0;
constexpr double topMargin = 34.0;
constexpr double axisLabelSpace = 48.0;  // below the plot: tick labels and the x label
constexpr double legendRow = 16.0;
constexpr int tickTarget = 5;

// Axis bounds that are whole multiples of `step`; the grid and tick loops walk from low to high in
// steps of `step`.
struct Range {
    double low = 0.0;
    double high = 0.0;
    double step = 1.0;
};

// Ticks of 1, 2 or 5 times a power of ten, about `tickTarget` of them over low ... high.
Range niceRange(double low, double high) {
    // An empty or reversed span is widened first: low = high = 0 gives -1 ... 1, and low = high =
    // 5 pads by 0.5 to 4.5 ... 5.5.
    if (!(high > low)) {
        const double pad = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    // Worked through for 0 ... 37: rough = 7.4, power = 1, factors 1, 2 and 5 fall short, so step
    // = 10 and the range is 0 ... 40; for 0 ... 12, rough = 2.4 and step = 5, giving 0 ... 15.
    const double rough = (high - low) / tickTarget;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // The factor 10 closes the loop at the next power of ten, so the step never ends below
    // `rough`.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    // Bounds are rounded outward, so every value lies inside the range and the range always spans
    // at least one step.
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// The value as printf writes it with `format`, which is "%.Nf", "%.Ne" or "%.Ng" with one digit N.
// std::to_chars writes the same characters (it is defined as printf in the C locale) at a fraction
// of the cost, which counts on a page of many diagrams; a value too long for the text goes through
// snprintf, which cuts it as before.
std::string number(double value, const char* format = "%.2f") {
    char text[40];
    // The format must be exactly "%." followed by one digit and one style letter: the digit at
    // index 2 gives the precision and the letter at index 3 the style, with anything but 'g' or
    // 'e' taken as fixed.
    const int precision = format[2] - '0';
    const auto style = format[3] == 'g'   ? std::chars_format::general
                       : format[3] == 'e' ? std::chars_format::scientific
                                          : std::chars_format::fixed;
    // The last byte stays free for snprintf's terminator; to_chars fails when the text would not
    // fit, for instance a huge value in fixed notation, and snprintf then cuts it to 39
    // characters.
    const auto [end, failure] = std::to_chars(text, text + sizeof text - 1, value, style, precision);
    if (failure == std::errc()) return std::string(text, end);
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string shortNumber(double value) {
    // Residues below 1e-12, and negative zero, print as "0"; otherwise four significant digits, so
    // 3.14159 becomes "3.142" and 123456 becomes "1.235e+05".
    if (std::fabs(value) < 1e-12) value = 0.0;
    return number(value, "%.4g");
}

std::string escapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Printable ASCII other than the five XML specials, plus newline, is copied as it is.
    auto standsAsItIs = [](unsigned char c) {
        return (c >= 0x20 && c < 0x7f && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') || c == '\n';
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of characters that stand as they are (most of a report) goes in at once.
        std::size_t end = i;
        while (end < text.size() && standsAsItIs(static_cast<unsigned char>(text[end]))) ++end;
        out.append(text, i, end - i);
        // The rest of the text was one plain run; otherwise `i` now points at a byte that needs
        // handling, and the loop's ++i moves past it.
        if (end == text.size()) break;
        i = end;
        const auto c = static_cast<unsigned char>(text[i]);
        // Tab and newline are kept, carriage returns are dropped and other control bytes, DEL
        // among them, become a space.
        if (c < 0x80) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&#39;"; break;
                case '\n': case '\t': out += static_cast<char>(c); break;
                default:
                    // XML admits no other control characters, not even escaped.
                    if (c >= 0x20 && c != 0x7f) out += static_cast<char>(c);
                    else if (c != '\r') out += ' ';
            }
            continue;
        }
        // A UTF-8 sequence is kept whole; a byte outside one becomes '?'.
        const std::size_t length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        // A sequence cut off by the end of the text is rejected, as is one whose following bytes
        // are not of the form 10xxxxxx.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (valid) {
            out.append(text, i, length);
            // One less than the length, since the loop's ++i adds the last byte.
            i += length - 1;
        } else {
            // Only the lead byte is replaced; the bytes after it are examined again on their own,
            // so "\xC3(" becomes "?(".
            out += '?';
        }
    }
    return out;
}

// Matches the stage-curve colours of diagramSvg, where n counts only curves that are not
// envelopes; n = 9 gives the second colour.
const char* curveColour(std::size_t n) { return palette[n % paletteSize]; }

std::vector<double> spreadLabels(const std::vector<double>& wanted, double height, double top, double bottom) {
    std::vector<std::size_t> order(wanted.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so labels wanted at the same position keep their given order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    std::vector<double> placed(wanted.size());
    // Downward pass: in order of position, each label sits at its wanted place or `height` below
    // the one above it, whichever is lower, and none above `top`.
    double next = top;
    for (std::size_t i : order) {
        placed[i] = std::max(wanted[i], next);
        next = placed[i] + height;
    }
    // Labels pushed past the bottom move up again, each keeping its distance from the one below.
    double limit = bottom;
    // Upward pass, from the lowest label: labels can only move up here, so where the room is too
    // short the column may rise above `top`. Example: wanted {50, 52, 200}, height 13, top 46,
    // bottom 300 gives {50, 65, 200}.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        placed[*it] = std::min(placed[*it], limit);
        limit = placed[*it] - height;
    }
    return placed;
}

double textWidth(const std::string& text, double fontSize) {
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xc0) == 0x80) continue;  // a continuation byte of a UTF-8 character
        // Widths as fractions of the font size: narrow glyphs 0.36, m and w 0.9, other capitals
        // 0.7, the rest 0.58; a multi-byte character counts once through its lead byte. "10" at 11
        // px is (0.36 + 0.58) × 11 = 10.34.
        width += c == ' ' || c == '.' || c == ',' || c == ':' || c == 'i' || c == 'l' || c == '1' || c == '('
                         || c == ')' || c == '-' || c == 'f' || c == 't' || c == 'j' || c == 'r' || c == '\''
                     ? 0.36
                 : c == 'm' || c == 'w' || c == 'M' || c == 'W' ? 0.9
                 : c >= 'A' && c <= 'Z'                         ? 0.7
                                                                : 0.58;
    }
    return width * fontSize;
}

std::string shortNumber(double value, double largest) {
    // The floor scales with `largest`; with largest = 0 nothing is zeroed here, but the 1e-12 cut
    // of shortNumber still applies.
    if (std::fabs(value) < 1e-9 * std::fabs(largest)) value = 0.0;
    return shortNumber(value);
}

std::string diagramSvg(const Diagram& d) {
    // Depth diagrams are tall and narrow, others wide.
    const double width = d.depthDown ? 300.0 : 520.0;
    const double plotHeight = d.depthDown ? 400.0 : 300.0;
    const std::size_t legendEntries = d.curves.size() + d.levels.size();
    // One legend row per curve and per level: a depth diagram with three curves and two levels is
    // 34 + 400 + 48 + 80 + 8 = 570 px high.
    const double height = topMargin + plotHeight + axisLabelSpace + legendRow * static_cast<double>(legendEntries) + 8.0;
    const double plotWidth = width - leftMargin - rightMargin;

    // All bounds start at zero, and the first finite point is compared with zero too, so both axes
    // always take in zero; `largest` follows |x| only.
    double xLow = 0.0, xHigh = 0.0, yLow = 0.0, yHigh = 0.0, largest = 0.0;
    bool any = false;
    for (const DiagramCurve& curve : d.curves) {
        for (const auto& [x, y] : curve.points) {
            // Non-finite points are skipped here and in the polyline alike, so a NaN neither
            // stretches an axis nor breaks the points list.
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            xLow = std::min(xLow, x), xHigh = std::max(xHigh, x);
            largest = std::max(largest, std::fabs(x));
            yLow = any ? std::min(yLow, y) : std::min(0.0, y);
            yHigh = any ? std::max(yHigh, y) : std::max(0.0, y);
            any = true;
        }
    }
    // Noise is drawn as the zero it stands for: it sets no scale.
    const double noiseFloor = 1e-9 * largest;
    // With largest = 0.02 the floor is 2e-11, so an xHigh of 1e-13 collapses to zero instead of
    // making the axis spread over a sliver of positive values.
    if (xHigh < noiseFloor) xHigh = 0.0;
    if (xLow > -noiseFloor) xLow = 0.0;
    // Levels deepen the y range, so a tie-back below every curve point stays inside the frame.
    for (const DiagramLevel& level : d.levels) yHigh = std::max(yHigh, level.depth);
    const Range xr = niceRange(xLow, xHigh);
    // A depth axis always starts at 0 on the frame's top edge, whatever the smallest depth is.
    const Range yr = d.depthDown ? Range{0.0, niceRange(0.0, yHigh).high, niceRange(0.0, yHigh).step} : niceRange(yLow, yHigh);

    auto px = [&](double x) {
        if (std::fabs(x) < noiseFloor) x = 0.0;
        // The tick loops below start and end on the range bounds, so `x` here lies within them and
        // the divisor is the range's positive width.
        return leftMargin + (x - xr.low) / (xr.high - xr.low) * plotWidth;
    };
    auto py = [&](double y) {
        const double t = (y - yr.low) / (yr.high - yr.low);
        // A depth of 0 maps to the top of the frame and depth grows downwards; otherwise t is
        // flipped so that larger values rise.
        return topMargin + (d.depthDown ? t : 1.0 - t) * plotHeight;
    };

    std::string s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escapeXml(d.id) + "\" class=\"diagram\" width=\"" +
         number(width, "%.0f") + "\" height=\"" + number(height, "%.0f") + "\" viewBox=\"0 0 " + number(width, "%.0f") +
         " " + number(height, "%.0f") + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    s += "<title>" + escapeXml(d.title) + "</title>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(height) + "\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + number(width / 2) + "\" y=\"18\" text-anchor=\"middle\" font-size=\"13\" font-weight=\"bold\">" +
         escapeXml(d.title) + "</text>\n";

    // Grid and tick labels; where the labels of neighbouring ticks would touch, every other one.
    s += "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
    // Running to high + step / 2 lets the last line at `high` be drawn despite drift from repeated
    // x += step.
    for (double x = xr.low; x <= xr.high + xr.step / 2; x += xr.step) {
        s += "<line x1=\"" + number(px(x)) + "\" y1=\"" + number(topMargin) + "\" x2=\"" + number(px(x)) + "\" y2=\"" +
             number(topMargin + plotHeight) + "\"/>\n";
    }
    for (double y = yr.low; y <= yr.high + yr.step / 2; y += yr.step) {
        s += "<line x1=\"" + number(leftMargin) + "\" y1=\"" + number(py(y)) + "\" x2=\"" + number(leftMargin + plotWidth) +
             "\" y2=\"" + number(py(y)) + "\"/>\n";
    }
    s += "</g>\n<g fill=\"#333333\">\n";
    // Pixels between neighbouring ticks; with the widest label plus a 6 px gap, this sets the
    // stride: 212 px over 0 ... 0.05 by 0.01 gives 42.4 px against 23.1 + 6 for "0.05", so every
    // tick is labelled, while 25 px would label every second.
    const double tickSpacing = plotWidth * xr.step / (xr.high - xr.low);
    double widest = 0.0;
    for (double x = xr.low; x <= xr.high + xr.step / 2; x += xr.step) {
        // Snapping to the nearest multiple of the step keeps drift from x += step out of both the
        // width estimate and the printed labels.
        widest = std::max(widest, textWidth(shortNumber(std::round(x / xr.step) * xr.step)));
    }
    const int stride = widest + 6.0 > tickSpacing ? (widest + 6.0 > 2.0 * tickSpacing ? 3 : 2) : 1;
    int tick = 0;
    for (double x = xr.low; x <= xr.high + xr.step / 2; x += xr.step, ++tick) {
        // Ticks are counted from xr.low, so the first tick always keeps its label; y labels are
        // never thinned.
        if (tick % stride != 0) continue;
        s += "<text x=\"" + number(px(x)) + "\" y=\"" + number(topMargin + plotHeight + 18) +
             "\" text-anchor=\"middle\">" + shortNumber(std::round(x / xr.step) * xr.step) + "</text>\n";
    }
    for (double y = yr.low; y <= yr.high + yr.step / 2; y += yr.step) {
        s += "<text x=\"" + number(leftMargin - 5) + "\" y=\"" + number(py(y) + 4) + "\" text-anchor=\"end\">" +
             shortNumber(std::round(y / yr.step) * yr.step) + "</text>\n";
    }
    s += "</g>\n";
    // The zero line and the frame.
    if (xr.low < 0.0 && xr.high > 0.0) {
        s += "<line x1=\"" + number(px(0)) + "\" y1=\"" + number(topMargin) + "\" x2=\"" + number(px(0)) + "\" y2=\"" +
             number(topMargin + plotHeight) + "\" stroke=\"#555555\" stroke-width=\"1\"/>\n";
    }
    // Not on depth diagrams, where depth 0 is the frame's top edge.
    if (!d.depthDown && yr.low < 0.0 && yr.high > 0.0) {
        s += "<line x1=\"" + number(leftMargin) + "\" y1=\"" + number(py(0)) + "\" x2=\"" + number(leftMargin + plotWidth) +
             "\" y2=\"" + number(py(0)) + "\" stroke=\"#555555\" stroke-width=\"1\"/>\n";
    }
    s += "<rect x=\"" + number(leftMargin) + "\" y=\"" + number(topMargin) + "\" width=\"" + number(plotWidth) +
         "\" height=\"" + number(plotHeight) + "\" fill=\"none\" stroke=\"#333333\"/>\n";
    s += "<text x=\"" + number(leftMargin + plotWidth / 2) + "\" y=\"" + number(topMargin + plotHeight + 35) +
         "\" text-anchor=\"middle\">" + escapeXml(d.xLabel) + "</text>\n";
    s += "<text transform=\"translate(12," + number(topMargin + plotHeight / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + escapeXml(d.yLabel) + "</text>\n";

    // Levels, then curves on top of them.
    double legendY = topMargin + plotHeight + axisLabelSpace + 4;
    for (const DiagramLevel& level : d.levels) {
        // Without a stage colour, dotted tie-backs are brown and dashed excavation levels dark
        // red.
        const std::string colour = !level.colour.empty() ? level.colour : level.dashed ? "#7a4f00" : "#8b0000";
        const std::string dash = level.dashed ? " stroke-dasharray=\"2 3\"" : " stroke-dasharray=\"8 4\"";
        s += "<line class=\"level\" x1=\"" + number(leftMargin) + "\" y1=\"" + number(py(level.depth)) + "\" x2=\"" +
             number(leftMargin + plotWidth) + "\" y2=\"" + number(py(level.depth)) + "\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\"" + dash + "/>\n";
        s += "<line x1=\"" + number(leftMargin) + "\" y1=\"" + number(legendY) + "\" x2=\"" + number(leftMargin + 24) +
             "\" y2=\"" + number(legendY) + "\" stroke=\"" + colour + "\" stroke-width=\"1.5\"" + dash + "/>\n";
        s += "<text x=\"" + number(leftMargin + 30) + "\" y=\"" + number(legendY + 4) + "\">" + escapeXml(level.label) +
             "</text>\n";
        legendY += legendRow;
    }
    struct Marked {
        double x, y;
        const char* colour;
    };
    std::vector<Marked> marked;
    // Counts only stage curves, so grey envelopes do not use up palette colours.
    std::size_t stageCurve = 0;
    for (const DiagramCurve& curve : d.curves) {
        const char* colour = curve.envelope ? "#555555" : palette[stageCurve++ % paletteSize];
        std::string points;
        const std::array<double, 2>* extreme = nullptr;
        for (const auto& point : curve.points) {
            if (!std::isfinite(point[0]) || !std::isfinite(point[1])) continue;
            points += number(px(point[0])) + "," + number(py(point[1])) + " ";
            // Points into d.curves, which stays unchanged while it is used; on equal |x| the first
            // point keeps the mark.
            if (extreme == nullptr || std::fabs(point[0]) > std::fabs((*extreme)[0])) extreme = &point;
        }
        if (!points.empty()) points.pop_back();
        const std::string style = curve.envelope ? "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\" points=\""
                                                 : "\" stroke-width=\"1.8\" points=\"";
        s += std::string("<polyline class=\"") + (curve.envelope ? "envelope" : "curve") + "\" fill=\"none\" stroke=\"" +
             colour + style + points + "\"/>\n";
        // A curve of zeros in a diagram of zeros has a floor of 0, so the test against zero keeps
        // it unmarked.
        if (d.depthDown && !curve.envelope && extreme != nullptr && std::fabs((*extreme)[0]) >= noiseFloor &&
            (*extreme)[0] != 0.0) {
            const double x = (*extreme)[0];
            const double y = (*extreme)[1];
            // data-value and data-depth carry seven significant digits for reading back, while the
            // label shows four.
            s += "<circle class=\"extreme\" data-value=\"" + number(x, "%.6e") + "\" data-depth=\"" + number(y, "%.6e") +
                 "\" cx=\"" + number(px(x)) + "\" cy=\"" + number(py(y)) + "\" r=\"3\" fill=\"" + colour + "\"/>\n";
            marked.push_back({x, y, colour});
        }
        const std::string legendDash = curve.envelope ? " stroke-dasharray=\"5 3\"" : "";
        s += "<line x1=\"" + number(leftMargin) + "\" y1=\"" + number(legendY) + "\" x2=\"" + number(leftMargin + 24) +
             "\" y2=\"" + number(legendY) + "\" stroke=\"" + colour + "\" stroke-width=\"1.8\"" + legendDash + "/>\n";
        s += "<text x=\"" + number(leftMargin + 30) + "\" y=\"" + number(legendY + 4) + "\">" + escapeXml(curve.label) +
             "</text>\n";
        legendY += legendRow;
    }
    // The labels of the extremes: baselines 5 px above their dots, moved apart as one column inside
    // the frame, below the title.
    constexpr double labelHeight = 13.0;
    std::vector<double> wanted;
    // Each label's baseline is wanted 5 px above its dot; the column is kept 12 px below the
    // frame's top for the text height and 3 px above its bottom.
    for (const Marked& m : marked) wanted.push_back(py(m.y) - 5);
    const std::vector<double> placed = spreadLabels(wanted, labelHeight, topMargin + 12, topMargin + plotHeight - 3);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const Marked& m = marked[i];
        // The label goes to the side of the dot facing the centre: dots in the left half take
        // their label on the right.
        const bool right = px(m.x) < leftMargin + plotWidth / 2;
        const double textX = px(m.x) + (right ? 6 : -6);
        // A leader is drawn only when the label moved more than 1 px, and it ends 4 px above the
        // baseline, near the middle of the text.
        if (std::fabs(placed[i] - wanted[i]) > 1.0) {
            s += "<line class=\"leader\" x1=\"" + number(px(m.x)) + "\" y1=\"" + number(py(m.y)) + "\" x2=\"" +
                 number(textX) + "\" y2=\"" + number(placed[i] - 4) + "\" stroke=\"" + m.colour +
                 "\" stroke-width=\"0.8\"/>\n";
        }
        s += "<text class=\"extreme-label\" x=\"" + number(textX) + "\" y=\"" + number(placed[i]) + "\" text-anchor=\"" +
             (right ? "start" : "end") + "\" fill=\"" + m.colour + "\">" + shortNumber(m.x) + "</text>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace kestro::app
