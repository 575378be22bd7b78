// The printed report: a PDF drawn directly with cairo, pango and librsvg, without a browser.
#include "pdfReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "design/runDesign.h"
#include "documentUnits.h"
#include "htmlReport.h"
#include "report/plotRounding.h"
#include "svgDiagram.h"
#include "wallDrawing.h"

#ifdef KESTRO_HAVE_PDF
#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>
#endif

namespace kestro::app {

#ifndef KESTRO_HAVE_PDF

// In a build without KESTRO_HAVE_PDF there is no PDF writer; callers ask here before offering
// --pdf.
bool pdfWriterAvailable() { return false; }

// Always fails: the result is empty and `failure` says why, whatever the input.
std::string pdfReport(const RunDocumentsInput&, const design::RunDesign&, const PdfOptions&, std::string& failure) {
    failure = "this build writes no PDF: it was built without cairo, pango and librsvg";
    return {};
}

#else

// In this build pdfReport draws the document itself with cairo, pango and librsvg.
bool pdfWriterAvailable() { return true; }

}  // namespace kestro::app

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with __SANITIZE_ADDRESS__; clang through
// __has_feature(address_sanitizer).
#define KESTRO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRO_LEAK_CHECKED 1
#endif
#endif
#ifdef KESTRO_LEAK_CHECKED
// The font and text libraries keep their caches (fontconfig's configuration, pango's font map, the
// shaped fonts) for the life of the process: the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
    // One "leak:LIBRARY" pattern per line, each naming a shared library whose allocations the leak
    // checker does not report.
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\nleak:librsvg-2.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\nleak:libfreetype.so\n";
}
#endif

namespace kestro::app {

namespace {

// Page sizes in points.
constexpr double a4Width = 595.276;
// A4 is 210 × 297 mm and letter 8.5 × 11 in, at 72 points per inch.
constexpr double a4Height = 841.890;
constexpr double letterWidth = 612.0;
constexpr double letterHeight = 792.0;

// The content area of a page runs from top() = 40 + 58 + 8 = 106 points down to bottom() = height
// − 56; on A4 that is 106 to 785.89 points.
constexpr double margin = 40.0;
constexpr double titleBlockHeight = 58.0;  // the title block at the head of every page
constexpr double footerHeight = 16.0;
constexpr double gap = 8.0;

// Pango font descriptions: a family, an optional style and a size in points.
constexpr const char* bodyFont = "Sans 8.5";
constexpr const char* smallFont = "Sans 7";
constexpr const char* headingFont = "Sans Bold 12";
constexpr const char* subheadingFont = "Sans Bold 9.5";
constexpr const char* appendixFont = "Monospace 6.2";

// How the printed report shows the results: depths in ft or m; English forces in kip, moments in
// kip-ft, as the results page; the inputs in the units engineers read them in.
struct PrintUnits : ShownUnits {
    // 1728 = 12³ cubic inches in a cubic foot; 144 = 12² square inches in a square foot.
    double unitWeightScale = 1728.0;  // lb/in³ to lb/ft³
    const char* unitWeight = "lb/ft³";
    double pressureScale = 144.0;  // lb/in² to lb/ft²
    const char* pressure = "lb/ft²";
    // Dividing by 1000 turns lb into kip and by 144 turns in² into ft²: 144 000 lb-in² is 1
    // kip-ft².
    double stiffnessScale = 1.0 / (1000.0 * 144.0);  // lb-in² to kip-ft²
    const char* stiffness = "kip-ft²";
};

// Only the ShownUnits part is assigned, so the printing fields keep their English defaults unless
// the unit flag gives SI; there the inputs print unscaled in kN/m³, kPa and kN-m².
PrintUnits printUnits(const ProblemResults& r) {
    PrintUnits u;
    static_cast<ShownUnits&>(u) = shownUnits(r.unitFlag, &r);
    if (!u.english) {
        u.unitWeightScale = 1.0;
        u.unitWeight = "kN/m³";
        u.pressureScale = 1.0;
        u.pressure = "kPa";
        u.stiffnessScale = 1.0;
        u.stiffness = "kN-m²";
    }
    return u;
}

// A stage number wins over the long-term flag, which wins over the problem number: stage 3 of
// problem 1 prints as "stage 3".
std::string label(const ProblemResults& r) {
    return r.stageNumber > 0 ? "stage " + std::to_string(r.stageNumber)
           : r.longTerm      ? "long term"
                             : "problem " + std::to_string(r.problemNumber);
}

// Only a first byte from 'a' to 'z' is raised; text that opens with any other byte is returned
// unchanged.
std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Text that pango takes: bytes that are not UTF-8 become replacement characters.
std::string validText(const std::string& text) {
    // g_utf8_make_valid returns a new string that must be released with g_free, hence the copy
    // into `out` first.
    char* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string out = valid;
    g_free(valid);
    return out;
}

// A heading as the layout placed it: the page and the y in points, which the contents and the PDF
// outline point at.
struct Heading {
    std::string text;
    int level = 1;  // 1 section, 2 within a section
    int page = 0;   // from 1
    double y = 0.0;
};

// What the first run of the layout found: the pages it took and where its headings fell.
struct Layout {
    // The page count of the first run is what every "page n of m" of the second run prints.
    int pageCount = 0;
    std::vector<Heading> headings;
    // The contents go on page 1 below the title; the first run reserves their height from
    // sectionCount.
    double contentsTop = 0.0;  // where the contents stand on the first page
};

// Declared ahead because Document::newPage draws the title block of each page it opens.
void drawTitleBlock(class Document& doc, const ProjectBlock& project, const std::string& date, int page, int pageCount);

// The pages of the report. The report is laid out twice: first without a target, which only measures,
// to count the pages and place the headings; then onto the PDF, each page opening with its title block
// and "page n of m" and the first with the contents, from the first run.
class Document {
public:
    // Without a target the document only measures; with one, `first` and `options` must point to
    // the first run's layout and the report options, since newPage reads both.
    Document(double width, double height, cairo_surface_t* target = nullptr, const Layout* first = nullptr,
             const PdfOptions* options = nullptr)
        : width_(width), height_(height), target_(target), first_(first), options_(options) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // When drawing, the page still open is emitted before the context goes; the measuring surface
    // is released after the context that draws on it.
    ~Document() {
        if (cr_ != nullptr && drawing()) cairo_show_page(cr_);
        if (cr_ != nullptr) cairo_destroy(cr_);
        if (measure_ != nullptr) cairo_surface_destroy(measure_);
    }

    double width() const { return width_; }
    // The width between the two margins; on A4 it is 595.276 − 80 = 515.276 points.
    double contentWidth() const { return width_ - 2.0 * margin; }
    double left() const { return margin; }
    double top() const { return margin + titleBlockHeight + gap; }
    double bottom() const { return height_ - margin - footerHeight; }
    bool drawing() const { return target_ != nullptr; }
    double y = 0.0;  // the next free line of the page
    double contentsTop = 0.0;

    // The first call opens page 1, so a caller never gets a null context.
    cairo_t* cr() {
        if (cr_ == nullptr) newPage();
        return cr_;
    }
    int pageCount() const { return page_; }
    std::vector<Heading> headings;

    // Each new page puts y back to the top of the content area; the measuring run counts pages on
    // one recording surface that is never drawn on.
    void newPage() {
        ++page_;
        y = top();
        if (!drawing()) {
            if (cr_ == nullptr) {
                // Text is measured on a surface of the PDF's kind, that is with the same metrics.
                measure_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
                cr_ = cairo_create(measure_);
            }
            return;
        }
        // The page in progress is emitted before the next starts; the context on the PDF surface
        // is made only when the first page opens.
        if (cr_ != nullptr) {
            cairo_show_page(cr_);
        } else {
            cr_ = cairo_create(target_);
        }
        // The title block takes its page total from the first run, because this run has not yet
        // reached its end.
        drawTitleBlock(*this, options_->project, options_->runDate, page_, first_->pageCount);
        if (page_ == 1) drawContents();
    }
    // Starts a new page unless `height` still fits on this one.
    void need(double height) {
        // A null context means no page has been opened yet, so the first call always opens one.
        if (cr_ == nullptr || y + height > bottom()) newPage();
    }
    // The heading is measured first at y 0 without drawing, so the page break is decided on its
    // real height plus the space that follows it.
    void heading(const std::string& text, int level = 1) {
        const char* font = level == 1 ? headingFont : subheadingFont;
        const double height = textAt(left(), 0.0, contentWidth(), text, font, false) + (level == 1 ? 6.0 : 3.0);
        // 40 points beyond the heading itself keep a heading from standing alone at the foot of a
        // page.
        need(height + 40.0);  // a heading keeps a few lines of its section with it
        // The space above a heading is left out at the top of a page, where the title block
        // already separates it.
        if (y > top()) y += level == 1 ? 6.0 : 3.0;
        // The page and y are recorded after any page break, so they are where the heading is
        // drawn; the first run's list feeds the contents and the outline.
        headings.push_back({text, level, pageCount(), y});
        textAt(left(), y, contentWidth(), text, font);
        y += height;
    }
    // Text wrapped to `width`; returns its height. Draws nothing when `draw` is false.
    // With `oneLine` the text is cut with an ellipsis where it is wider than `width`.
    double textAt(double x, double top, double width, const std::string& text, const char* font, bool draw = true,
                  PangoAlignment align = PANGO_ALIGN_LEFT, bool oneLine = false) {
        // A new pango layout for each call, on the current context: measuring and drawing go
        // through the same steps, so their heights agree.
        PangoLayout* layout = pango_cairo_create_layout(cr());
        PangoFontDescription* description = pango_font_description_from_string(font);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        // Pango widths are in its own units, PANGO_SCALE per point.
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        // Breaks at words, and within a word only where the word alone is wider than the line.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, align);
        if (oneLine) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        const std::string valid = validText(text);
        pango_layout_set_text(layout, valid.c_str(), -1);
        int w = 0;
        int h = 0;
        pango_layout_get_size(layout, &w, &h);
        // In the measuring run the layout is still built and measured, so heights match those of
        // the drawn run.
        if (draw && drawing()) {
            cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
            cairo_move_to(cr_, x, top);
            pango_cairo_show_layout(cr_, layout);
        }
        g_object_unref(layout);
        // Pango's size comes back in its own units; dividing by PANGO_SCALE gives points.
        return static_cast<double>(h) / PANGO_SCALE;
    }
    // Measured first, so a paragraph that does not fit opens a new page rather than crossing the
    // foot; 4 points follow it.
    void paragraph(const std::string& text, const char* font = bodyFont) {
        const double height = textAt(left(), 0.0, contentWidth(), text, font, false);
        need(height);
        y += textAt(left(), y, contentWidth(), text, font) + 4.0;
    }

    // One line per section of the first run, with its page.
    void drawContents() {
        // The contents are drawn where the first run reserved room for them.
        double at = first_->contentsTop;
        textAt(margin, at, 200.0, "Contents", subheadingFont);
        at += contentsHeading;
        for (const Heading& h : first_->headings) {
            // Only level-1 headings are listed, and those above the contents on page 1, which is
            // the report's title, are left out.
            if (h.level != 1 || (h.page == 1 && h.y < first_->contentsTop)) continue;
            // Each entry is one line cut with an ellipsis, leaving the last 60 points for its page
            // number, right-aligned in a 50-point column.
            textAt(margin + 8.0, at, contentWidth() - 60.0, h.text, bodyFont, true, PANGO_ALIGN_LEFT, true);
            textAt(margin + contentWidth() - 50.0, at, 50.0, std::to_string(h.page), bodyFont, true, PANGO_ALIGN_RIGHT);
            at += contentsLine();
        }
    }
    // The height of one body line plus 1 point, measured from the text "0"; pdfReport multiplies
    // it by the section count to reserve the contents.
    double contentsLine() { return textAt(0.0, 0.0, 100.0, "0", bodyFont, false) + 1.0; }
    static constexpr double contentsHeading = 14.0;

private:
    double width_;
    double height_;
    cairo_surface_t* target_;
    const Layout* first_;
    const PdfOptions* options_;
    cairo_surface_t* measure_ = nullptr;
    cairo_t* cr_ = nullptr;
    int page_ = 0;
};

// A table with a header row, repeated after a page break; columns share the width by weight.
struct Table {
    // The header and every row hold one cell per weight; cells beyond the weights are not drawn.
    std::vector<std::string> header;
    std::vector<double> weights;
    std::vector<std::vector<std::string>> rows;
};

// The table spans the page, or the part of it from `x` (from the left margin) of width `width`.
void drawTable(Document& doc, const Table& table, double x0 = 0.0, double width = 0.0, const char* font = bodyFont) {
    // A width of zero or less means the whole content width. Each column takes width × weight /
    // total: weights {1, 1, 2} over 300 points give 75, 75 and 150.
    if (width <= 0.0) width = doc.contentWidth();
    double total = 0.0;
    for (double w : table.weights) total += w;
    std::vector<double> widths;
    for (double w : table.weights) widths.push_back(width * w / total);
    constexpr double pad = 2.5;
    // The height of a row is that of its tallest wrapped cell, plus the padding above and below.
    auto rowHeight = [&](const std::vector<std::string>& row, const char* rowFont) {
        double height = 0.0;
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            height = std::max(height, doc.textAt(0.0, 0.0, widths[c] - 2 * pad, row[c], rowFont, false));
        }
        return height + 2 * pad;
    };
    // A row is drawn at doc.y: an optional shaded background, the cells left to right, and a thin
    // grey rule along its foot; y then moves past it.
    auto drawRow = [&](const std::vector<std::string>& row, const char* rowFont, bool shaded) {
        const double height = rowHeight(row, rowFont);
        cairo_t* cr = doc.cr();
        double x = doc.left() + x0;
        if (shaded) {
            cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
            cairo_rectangle(cr, x, doc.y, width, height);
            cairo_fill(cr);
        }
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            doc.textAt(x + pad, doc.y + pad, widths[c] - 2 * pad, row[c], rowFont);
            x += widths[c];
        }
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
        cairo_set_line_width(cr, 0.4);
        cairo_move_to(cr, doc.left() + x0, doc.y + height);
        cairo_line_to(cr, doc.left() + x0 + width, doc.y + height);
        cairo_stroke(cr);
        doc.y += height;
    };
    const double headerHeight = rowHeight(table.header, smallFont);
    // The header and the first row go to the next page together, so a header never stands alone at
    // the foot.
    doc.need(headerHeight + (table.rows.empty() ? 0.0 : rowHeight(table.rows.front(), font)));
    drawRow(table.header, smallFont, true);
    for (const auto& row : table.rows) {
        // Each row that would cross the foot opens a new page and repeats the header there.
        if (doc.y + rowHeight(row, font) > doc.bottom()) {
            doc.newPage();
            drawRow(table.header, smallFont, true);
        }
        drawRow(row, font, false);
    }
    // A gap below each table separates it from what follows.
    doc.y += gap;
}

// Draws an SVG document scaled to fit the box (x, y, width, height), centred at its top. Returns
// the height used.
double drawSvg(Document& doc, const std::string& svg, double x, double y, double width, double height) {
    cairo_t* cr = doc.cr();
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    // Data that librsvg cannot parse draws nothing and takes no height.
    if (handle == nullptr) {
        if (error != nullptr) g_error_free(error);
        return 0.0;
    }
    double svgWidth = 0.0;
    double svgHeight = 0.0;
    double used = 0.0;
    // An SVG without a positive intrinsic size also draws nothing and returns 0.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &svgWidth, &svgHeight) && svgWidth > 0.0 && svgHeight > 0.0) {
        const double scale = std::min(width / svgWidth, height / svgHeight);
        used = svgHeight * scale;
        // The measuring run needs only the height, so the document is not rendered.
        if (!doc.drawing()) {
            g_object_unref(handle);
            return used;
        }
        cairo_save(cr);
        cairo_translate(cr, x + 0.5 * (width - svgWidth * scale), y);
        cairo_scale(cr, scale, scale);
        const RsvgRectangle viewport{0.0, 0.0, svgWidth, svgHeight};
        // A failed render is dropped: the height is still returned, so the layout of both runs
        // stays the same.
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error) && error != nullptr) {
            g_error_free(error);
            error = nullptr;
        }
        cairo_restore(cr);
    }
    g_object_unref(handle);
    return used;
}

// The groups of problems printed together: those of the design answers, else each problem alone.
std::vector<std::vector<const ProblemResults*>> printedGroups(const std::vector<ProblemResults>& results,
                                                              const design::RunDesign& design) {
    // With design groups, only the problems they list are printed, in their order; indices past
    // the results are skipped and a group left empty is dropped.
    std::vector<std::vector<const ProblemResults*>> groups;
    if (!design.groups.empty()) {
        for (const design::GroupDesign& g : design.groups) {
            std::vector<const ProblemResults*> group;
            for (std::size_t index : g.problems) {
                if (index < results.size()) group.push_back(&results[index]);
            }
            if (!group.empty()) groups.push_back(std::move(group));
        }
        return groups;
    }
    for (const ProblemResults& r : results) groups.push_back({&r});
    return groups;
}

// The title of the first problem names the whole group: "stage 1 to stage 4: TITLE" prints as
// "Stage 1 to stage 4: TITLE".
std::string groupTitle(const std::vector<const ProblemResults*>& group) {
    std::string heading = group.size() > 1 ? label(*group.front()) + " to " + label(*group.back())
                                           : label(*group.front());
    if (!group.front()->title.empty()) heading += ": " + group.front()->title;
    return capitalised(heading);
}

// The station value of largest magnitude, at the precision the plot file and the page show it.
struct Largest {
    double value = 0.0;
    double depth = 0.0;
};
// Values are rounded as the plot file holds them before comparing, so the summary agrees with the
// page; on equal magnitudes the first station wins, and without stations the result is 0 at depth
// 0.
Largest largestOf(const ProblemResults& r, double StationResult::*column) {
    Largest largest;
    for (const StationResult& s : r.stations) {
        const double value = report::roundAsPlotted(s.*column, report::plottedStationField);
        if (std::fabs(value) > std::fabs(largest.value)) {
            largest = {value, report::roundAsPlotted(s.depth, report::plottedStationField)};
        }
    }
    return largest;
}

// Writes the sections in order onto a Document; the same writer runs for the measuring layout and
// for the PDF, and both runs must take the same steps for the contents and the outline to point
// right.
class ReportWriter {
public:
    ReportWriter(Document& doc, const RunDocumentsInput& input, const design::RunDesign& design,
                 const std::map<std::string, std::string>& diagrams)
        : doc_(doc), input_(input), design_(design), groups_(printedGroups(input.results, design)), diagrams_(diagrams) {}

    // The sections that write() opens, each a line of the contents.
    int sectionCount(bool appendix) const {
        // The count must match the level-1 headings write() opens after the title: the design
        // summary, per group the input (only with a wall length), the wall and pressures, the
        // results and the stations, and the appendix. The contents room is reserved from it.
        int count = 1;  // the design summary
        for (const auto& group : groups_) {
            count += 3 + (group.front()->problem.wallLength > 0.0 ? 1 : 0);  // input, pressures, results, stations
        }
        return count + (appendix ? 1 : 0);
    }

    // Summaries of every group come first, then the conventions, then for each group its input, a
    // page per stage, the result diagrams and its station tables on a new page.
    void write(bool appendix) {
        doc_.heading("Design summary");
        if (groups_.empty()) doc_.paragraph("No problem of this run reached its results.");
        for (std::size_t g = 0; g < groups_.size(); ++g) summary(g);
        conventions();
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (groups_[g].front()->problem.wallLength > 0.0) inputTables(g);
            for (std::size_t v = 0; v < groups_[g].size(); ++v) stagePage(g, v);
            resultDiagrams(g);
            doc_.newPage();
            doc_.heading("Stations: " + groupTitle(groups_[g]));
            for (const ProblemResults* r : groups_[g]) stationTable(*r);
        }
        if (appendix) reportAppendix();
    }

private:
    // The index comes from the address of `r` within input_.results, so `r` must be an element of
    // that vector; an index past the design's problems gives null.
    const design::ProblemChecks* checksOf(const ProblemResults& r) const {
        const auto index = static_cast<std::size_t>(&r - input_.results.data());
        return index < design_.problems.size() ? &design_.problems[index] : nullptr;
    }
    // Design groups and printed groups share their index: printedGroups builds the printed groups
    // from the design groups in order.
    const design::GroupDesign* groupDesign(std::size_t g) const {
        return g < design_.groups.size() ? &design_.groups[g] : nullptr;
    }
    std::string depthText(double internal, const PrintUnits& u) const {
        return shortNumber(internal / u.depthScale) + " " + u.depth;
    }

    // One column for each problem of the group, and an envelope column only where the envelope
    // covers more than one stage.
    void summary(std::size_t g) {
        const auto& group = groups_[g];
        const PrintUnits u = printUnits(*group.front());
        const design::GroupDesign* gd = groupDesign(g);
        const bool enveloped = gd != nullptr && gd->envelope.stages.size() > 1;
        doc_.heading(groupTitle(group), 2);
        Table t;
        t.header.push_back("");
        t.weights.push_back(1.3);
        for (const ProblemResults* r : group) {
            t.header.push_back(label(*r));
            t.weights.push_back(1.0);
        }
        if (enveloped) {
            t.header.push_back("envelope");
            t.weights.push_back(1.0);
        }
        // `cell` turns one problem into its text; the envelope cell is empty unless given.
        auto row = [&](const std::string& name, auto cell, const std::string& envelopeCell = "") {
            std::vector<std::string> cells{name};
            for (const ProblemResults* r : group) cells.push_back(cell(*r));
            if (enveloped) cells.push_back(envelopeCell);
            t.rows.push_back(std::move(cells));
        };
        row("verdict", [](const ProblemResults& r) { return r.verdict; });
        row("iterations", [](const ProblemResults& r) { return std::to_string(r.iterations); });
        row(std::string("excavation level (") + u.depth + ")",
            [&](const ProblemResults& r) { return shortNumber(r.excavationDepth / u.depthScale); });
        // The largest magnitude over the whole group serves as the floor of the zero test and of
        // the envelope's number, so every column rounds alike.
        auto extremeRow = [&](const std::string& name, const char* unit, double scale, double StationResult::*column,
                              const design::Extreme* envelope) {
            double largest = 0.0;
            for (const ProblemResults* r : group) largest = std::max(largest, std::fabs(largestOf(*r, column).value));
            std::string envelopeCell;
            // A stage of 0 means no envelope value; the envelope stage is named by the label of
            // the problem with that number, or "problem N" where no problem of the group has it.
            if (envelope != nullptr && envelope->stage != 0) {
                std::string stage = "problem " + std::to_string(envelope->stage);
                for (const ProblemResults* r : group) {
                    if (r->problemNumber == envelope->stage) stage = label(*r);
                }
                envelopeCell = shortNumber(envelope->value * scale, largest * scale) + " at " +
                               depthText(envelope->depth, u) + " (" + stage + ")";
            }
            row(name + " (" + unit + ")", [&](const ProblemResults& r) -> std::string {
                if (r.stations.empty()) return "–";
                const Largest l = largestOf(r, column);
                // "–" for a problem without stations; a value below 1e-9 of the group's largest,
                // or exactly 0, prints as "0".
                if (std::fabs(l.value) < 1e-9 * largest || l.value == 0.0) return "0";
                return shortNumber(l.value * scale) + " at " + depthText(l.depth, u);
            }, envelopeCell);
        };
        const design::StageEnvelope* e = gd != nullptr ? &gd->envelope : nullptr;
        extremeRow("max. deflection", u.length, 1.0, &StationResult::deflection, e ? &e->deflection : nullptr);
        extremeRow("max. moment", u.moment, u.momentScale, &StationResult::moment, e ? &e->moment : nullptr);
        extremeRow("max. shear", u.force, u.forceScale, &StationResult::shear, e ? &e->shear : nullptr);
        row(std::string("tie-back forces, tension positive (") + u.force + " per anchor)",
            [&](const ProblemResults& r) -> std::string {
                std::string text;
                if (const design::ProblemChecks* c = checksOf(r)) {
                    for (const design::AnchorForce& a : c->anchors) {
                        // One line per anchor within the cell; a utilisation of 0.85 prints as "85
                        // % of capacity".
                        text += (text.empty() ? "" : "\n") + std::to_string(a.number) + " at " + depthText(a.depth, u) +
                                ": " + shortNumber(a.tendon * u.forceScale) + " along the tendon, " +
                                shortNumber(a.horizontal * u.forceScale) + " horizontal";
                        if (a.utilisation) text += ", " + shortNumber(*a.utilisation * 100.0) + " % of capacity";
                    }
                }
                return text.empty() ? "none" : text;
            });
        row("bending stress, utilisation |M|/M_Rd", [&](const ProblemResults& r) -> std::string {
            const design::ProblemChecks* c = checksOf(r);
            // No stress or utilisation is shown for an unsolved problem or one without design
            // checks.
            if (c == nullptr || !r.solved) return "–";
            std::string text;
            if (c->structural.maxStress) {
                text = shortNumber(*c->structural.maxStress * u.stressScale) + " " + u.stress + " at " +
                       depthText(c->structural.maxStressDepth, u);
            }
            text += (text.empty() ? "" : "; ") +
                    (c->structural.maxUtilisation ? "utilisation " + shortNumber(*c->structural.maxUtilisation) +
                                                        " at " + depthText(c->structural.maxUtilisationDepth, u)
                                                  : std::string("no capacity given"));
            return text;
        });
        row("embedment by limit equilibrium", [&](const ProblemResults& r) -> std::string {
            const design::ProblemChecks* c = checksOf(r);
            if (c == nullptr) return "–";
            const design::EmbedmentCheck& m = c->embedment;
            if (m.method == design::EmbedmentMethod::notApplicable) return "not applicable: " + m.reason;
            // The factor of safety is rounded to two decimals before printing: 1.456 shows as
            // 1.46.
            std::string text = "F = " + shortNumber(std::round(m.factorOfSafety * 100.0) / 100.0) +
                               " on passive resistance (" + design::methodName(m.method) + ")";
            if (m.embedmentForUnitFactor) text += "; F = 1 at embedment " + depthText(*m.embedmentForUnitFactor, u);
            if (m.extendedEmbedment) text += ", +20 %: " + depthText(*m.extendedEmbedment, u);
            // The embedment printed is the tip depth less the excavation depth of that problem.
            return text + "; embedment " + depthText(m.tipDepth - m.excavationDepth, u);
        });
        drawTable(doc_, t);
    }

    void conventions() {
        // The units of the first problem of the first group stand for the whole run; a run without
        // groups is described in the English defaults.
        const PrintUnits u = groups_.empty() ? PrintUnits{} : printUnits(*groups_.front().front());
        doc_.heading("Conventions", 2);
        doc_.paragraph(
            std::string("Depths are measured down from the top of the wall, in ") + u.depth +
            ". Deflection (" + u.length +
            ") is positive towards the excavation. The bending moment M = EI d²y/dz² is positive where it puts "
            "the face on the retained side in tension; the shear V = dM/dz is positive where the loads on the wall "
            "above the section push it towards the excavation. Soil reaction is the force per unit length of wall "
            "that the soil exerts on it, positive towards the excavation. Forces, moments, shears, soil reactions "
            "and pressures are " +
            u.basis +
            ". Tie-back forces are per anchor and positive in tension (the report text prints the horizontal "
            "force of a tie-back that holds the wall back as negative). Values below 1e-9 of the largest value of "
            "a diagram or table are printed as 0.");
    }

    // The inputs come from the first problem of the group: every stage is taken to share its wall,
    // soil and pressure layers.
    void inputTables(std::size_t g) {
        const auto& group = groups_[g];
        const ProblemResults& first = *group.front();
        const ProblemDescription& p = first.problem;
        const PrintUnits u = printUnits(first);
        doc_.heading("Input: " + groupTitle(group));
        doc_.paragraph(std::string("Units: ") + (u.english ? "English" : "SI") + ". Wall length " +
                       depthText(p.wallLength, u) + " in " + std::to_string(p.incrementCount) + " increments of " +
                       depthText(p.incrementLength, u) + ". Results " + u.basis + ". Earth and water pressure act on a width of " +
                       depthText(p.WA, u) + ", soil resistance on " + depthText(p.WP, u) + ".");
        doc_.heading("Method", 2);
        // n increments give n + 1 stations: 40 increments are solved at 41 stations.
        std::string method =
            "The wall is a beam on nonlinear soil springs, solved by finite differences at " +
            std::to_string(p.incrementCount + 1) +
            " stations; the springs follow p-y curves and the solution is iterated until the deflections agree. ";
        method += p.generatedEarthPressure
                      ? "The driving pressure is generated from the soil layers: active pressure with each layer's Ka "
                        "(times its modification factor) on the retained side above the excavation level, and the "
                        "net water pressure of the two water tables; the p-y curves of the soil below the excavation "
                        "level resist it. "
                      : "The driving pressure is given as a table of pressures against depth. ";
        if (group.size() > 1) {
            method += "Each stage is analysed from an undeflected wall with its own excavation level and tie-backs; "
                      "the envelope takes the extremes over the stages. ";
        }
        method += "The embedment check by limit equilibrium takes Rankine Kp below the excavation level.";
        doc_.paragraph(method);
        if (!p.wallSections.empty()) {
            doc_.heading("Wall sections", 2);
            Table t{{std::string("from (") + u.depth + ")", std::string("to (") + u.depth + ")", "cross section",
                     std::string("EI (") + u.stiffness + ")", "moment capacity M_Rd", "capacity from"},
                    {1, 1, 1.6, 1.3, 1.3, 2.2},
                    {}};
            for (const DescribedWallSection& s : p.wallSections) {
                t.rows.push_back({shortNumber(s.top / u.depthScale), shortNumber(s.bottom / u.depthScale), s.name,
                                  s.nonlinear ? "nonlinear" : shortNumber(s.EI * u.stiffnessScale),
                                  s.momentCapacity ? shortNumber(*s.momentCapacity * u.momentScale) + " " + u.moment : "–",
                                  s.capacitySource.empty() ? "–" : s.capacitySource});
            }
            drawTable(doc_, t);
        }
        if (!p.soilLayers.empty()) {
            doc_.heading("Soil layers (values at the top of each layer)", 2);
            Table t{{"layer", "soil", std::string("top (") + u.depth + ")", std::string("bottom (") + u.depth + ")",
                     std::string("unit weight γ (") + u.unitWeight + ")",
                     std::string("strength c, su or qu (") + u.pressure + ")", "friction angle φ (°)"},
                    {0.6, 1.8, 1, 1, 1.3, 1.5, 1.1},
                    {}};
            int n = 0;
            for (const DescribedSoilLayer& s : p.soilLayers) {
                t.rows.push_back({std::to_string(++n), soilName(s.soilType), shortNumber(s.top / u.depthScale),
                                  shortNumber(s.bottom / u.depthScale), shortNumber(s.unitWeight * u.unitWeightScale),
                                  shortNumber(s.strength * u.pressureScale), shortNumber(s.phi)});
            }
            drawTable(doc_, t);
        }
        if (!p.pressureLayers.empty()) {
            doc_.heading("Earth pressure layers", 2);
            Table t{{std::string("top (") + u.depth + ")", std::string("bottom (") + u.depth + ")",
                     std::string("γ (") + u.unitWeight + ")", std::string("c (") + u.pressure + ")", "φ (°)", "drained",
                     "Ka", "factor on active", "Kp (Rankine)"},
                    {1, 1, 1, 1, 0.8, 0.9, 0.8, 1, 1},
                    {}};
            for (const DescribedPressureLayer& l : p.pressureLayers) {
                t.rows.push_back({shortNumber(l.top / u.depthScale), shortNumber(l.bottom / u.depthScale),
                                  shortNumber(l.unitWeight * u.unitWeightScale), shortNumber(l.cohesion * u.pressureScale),
                                  shortNumber(l.phi), l.drained ? "yes" : "no", shortNumber(l.Ka), shortNumber(l.activeFactor),
                                  shortNumber(l.KpRankine)});
            }
            drawTable(doc_, t);
        }
        if (p.generatedEarthPressure) {
            doc_.paragraph("Water table " + depthText(p.waterTableBackfill, u) + " below the top of the wall on the retained side, " +
                           depthText(p.waterTableExcavation, u) + " on the excavation side; unit weight of water " +
                           shortNumber(p.waterUnitWeight * u.unitWeightScale) + " " + u.unitWeight +
                           ". Surface slopes: retained side " + shortNumber(p.backfillSlope) + "°, excavation side " +
                           shortNumber(p.excavationSlope) + "°. Uniform surcharge " +
                           shortNumber(p.uniformPressure * u.pressureScale) + " " + u.pressure + ".");
        }
        if (!p.surcharges.empty()) {
            doc_.heading("Surcharges", 2);
            Table t{{"kind", "load", std::string("distance from wall (") + u.depth + ")",
                     std::string("strip width (") + u.depth + ")", std::string("depth below surface (") + u.depth + ")"},
                    {1, 1.4, 1.3, 1.1, 1.3},
                    {}};
            for (const DescribedSurcharge& s : p.surcharges) {
                // Kind 1 is a point load, 2 a line load and any other a strip, whose width alone
                // is shown.
                const char* kind = s.kind == 1 ? "point" : s.kind == 2 ? "line" : "strip";
                const std::string unit = s.kind == 1   ? u.force
                                         : s.kind == 2 ? std::string(u.force) + "/" + u.depth
                                                       : std::string(u.pressure);
                // A line load in lb/in goes to kip/ft by 1e-3 × 12: 100 lb/in is 1.2 kip/ft.
                const double scale = s.kind == 1   ? u.forceScale
                                     : s.kind == 2 ? u.forceScale * u.depthScale
                                                   : u.pressureScale;
                t.rows.push_back({kind, shortNumber(s.load * scale) + " " + unit,
                                  shortNumber(s.horizontalDistance / u.depthScale),
                                  s.kind == 3 ? shortNumber(s.stripWidth / u.depthScale) : "–",
                                  shortNumber(s.verticalDistance / u.depthScale)});
            }
            drawTable(doc_, t);
        }
        // Tie-backs of every stage of the group, once each.
        std::vector<const DescribedTieBack*> anchors;
        for (const ProblemResults* r : group) {
            for (const DescribedTieBack& t : r->problem.tieBacks) {
                // A tie-back counts as seen where its number and depth match one already listed;
                // the first stage that has it supplies its row.
                if (std::none_of(anchors.begin(), anchors.end(), [&](const DescribedTieBack* a) {
                        return a->number == t.number && std::fabs(a->depth - t.depth) < 1e-9;
                    })) {
                    anchors.push_back(&t);
                }
            }
        }
        if (!anchors.empty()) {
            doc_.heading("Tie-backs", 2);
            Table t{{"tie-back", std::string("depth (") + u.depth + ")", "inclination below horizontal (°)",
                     std::string("spacing (") + u.depth + ")", std::string("unbonded length (") + u.depth + ")",
                     std::string("prestress (") + u.force + " per anchor)", std::string("capacity (") + u.force + ")"},
                    {0.8, 1, 1.3, 1, 1.2, 1.3, 1},
                    {}};
            for (const DescribedTieBack* a : anchors) {
                t.rows.push_back({std::to_string(a->number), shortNumber(a->depth / u.depthScale), shortNumber(a->angle),
                                  shortNumber(a->spacing / u.depthScale), shortNumber(a->unbondedLength / u.depthScale),
                                  shortNumber(a->prestress * u.forceScale),
                                  a->capacity ? shortNumber(*a->capacity * u.forceScale) : "–"});
            }
            drawTable(doc_, t);
        }
        // "Stages" for a group of several problems, "Analysis" for one; either way one row per
        // problem with the tie-backs present in it.
        doc_.heading(group.size() > 1 ? "Stages" : "Analysis", 2);
        Table stages{{"", std::string("excavation level (") + u.depth + ")", "tie-backs present", "verdict", "iterations"},
                     {1, 1.2, 1.6, 1.4, 0.8},
                     {}};
        for (const ProblemResults* r : group) {
            std::string present;
            for (const DescribedTieBack& t : r->problem.tieBacks) {
                present += (present.empty() ? "" : ", ") + std::to_string(t.number);
            }
            stages.rows.push_back({label(*r), shortNumber(r->excavationDepth / u.depthScale),
                                   present.empty() ? "none" : present, r->verdict, std::to_string(r->iterations)});
        }
        drawTable(doc_, stages);
    }

    // The pressures of a stage at the boundaries of its layers, the excavation level and the water
    // tables, interpolated between stations.
    Table pressureTable(const ProblemResults& r, const PrintUnits& u) {
        std::vector<double> depths;
        for (const DescribedPressureLayer& l : r.problem.pressureLayers) {
            depths.push_back(l.top);
            depths.push_back(l.bottom);
        }
        for (const DescribedSoilLayer& l : r.problem.soilLayers) depths.push_back(l.top);
        depths.push_back(r.excavationDepth);
        if (r.problem.generatedEarthPressure) {
            depths.push_back(r.problem.waterTableBackfill);
            depths.push_back(r.problem.waterTableExcavation);
        }
        const auto& rows = r.drivingPressure;
        const double wallTop = rows.front().depth;
        const double wallBottom = rows.back().depth;
        depths.push_back(wallTop);
        depths.push_back(wallBottom);
        std::sort(depths.begin(), depths.end());
        std::vector<double> unique;
        for (double d : depths) {
            if (d < wallTop - 1e-9 || d > wallBottom + 1e-9) continue;
            // Depths outside the wall are dropped, and a depth within 1e-6 of the last kept one
            // (relative, at least 1e-6 absolute) is taken as the same boundary.
            if (unique.empty() || d - unique.back() > 1e-6 * std::max(1.0, std::fabs(d))) unique.push_back(d);
        }
        double largest = 0.0;
        for (const PressureAtStation& p : rows) {
            largest = std::max({largest, std::fabs(p.total), std::fabs(p.earth), std::fabs(p.water),
                                std::fabs(p.uniformSurcharge + p.listSurcharges)});
        }
        Table t{{std::string("depth (") + u.depth + ")", std::string("earth (") + u.perLength + ")",
                 std::string("water (") + u.perLength + ")", std::string("surcharge (") + u.perLength + ")",
                 std::string("total driving (") + u.perLength + ")"},
                {1, 1, 1, 1, 1.2},
                {}};
        for (double d : unique) {
            // The first row at or below `d` and the row above it bound the interpolation: rows at
            // 10 and 20 with d = 12.5 give share 0.25.
            auto after = std::lower_bound(rows.begin(), rows.end(), d,
                                          [](const PressureAtStation& p, double depth) { return p.depth < depth; });
            // Past the last row, the last two rows are used and the share clamps to 1, giving the
            // last row's values; at the first row, span 0 gives share 0.
            if (after == rows.end()) after = rows.end() - 1;
            auto before = after == rows.begin() ? after : after - 1;
            const double span = after->depth - before->depth;
            const double share = span > 0.0 ? std::clamp((d - before->depth) / span, 0.0, 1.0) : 0.0;
            auto at = [&](double PressureAtStation::*column) {
                return ((*before).*column + share * ((*after).*column - (*before).*column)) * u.perLengthScale;
            };
            const double surcharge = at(&PressureAtStation::uniformSurcharge) + at(&PressureAtStation::listSurcharges);
            // The largest magnitude of the whole profile is the floor below which shortNumber
            // prints a value as 0.
            const double floor = largest * u.perLengthScale;
            t.rows.push_back({shortNumber(d / u.depthScale), shortNumber(at(&PressureAtStation::earth), floor),
                              shortNumber(at(&PressureAtStation::water), floor), shortNumber(surcharge, floor),
                              shortNumber(at(&PressureAtStation::total), floor)});
        }
        return t;
    }

    // Ids follow the diagram file names: "p" and the 1-based index of the group's first problem,
    // then the part. A per-stage diagram of a group of several adds the stage's own index, as in
    // "p3-wall-4".
    std::string diagramId(std::size_t g, std::size_t v, const std::string& part, bool perView) const {
        const auto& group = groups_[g];
        const auto firstIndex = static_cast<std::size_t>(group.front() - input_.results.data());
        std::string id = "p" + std::to_string(firstIndex + 1) + "-" + part;
        if (perView && group.size() > 1) {
            id += "-" + std::to_string(static_cast<std::size_t>(group[v] - input_.results.data()) + 1);
        }
        return id;
    }
    const std::string* diagram(const std::string& id) const {
        const auto found = diagrams_.find(id);
        return found == diagrams_.end() ? nullptr : &found->second;
    }

    // At least 60 % of a page is kept free, so a stage's drawing and pressures start together.
    void stagePage(std::size_t g, std::size_t v) {
        const ProblemResults& r = *groups_[g][v];
        const PrintUnits u = printUnits(r);
        doc_.need(0.6 * (doc_.bottom() - doc_.top()));
        const bool several = groups_[g].size() > 1;
        if (v == 0) doc_.heading(several ? "The wall and its pressures in each stage" : "The wall and its pressures");
        if (several) doc_.heading(capitalised(label(r)) + ", excavation level " + shortNumber(r.excavationDepth / u.depthScale) +
                                      " " + u.depth, 2);
        // The drawing across the page; below it the pressure diagram beside its values.
        const double room = doc_.bottom() - doc_.y;
        // The wall drawing spans the content width but takes at most half the room left on the
        // page.
        if (const std::string* svg = diagram(diagramId(g, v, "wall", true))) {
            doc_.y += drawSvg(doc_, *svg, doc_.left(), doc_.y, doc_.contentWidth(), 0.5 * room) + gap;
        }
        const double half = 0.5 * (doc_.contentWidth() - gap);
        const double diagramTop = doc_.y;
        double used = 0.0;
        // The pressure diagram fills the left half down to the foot; the text and the pressure
        // table take the right half.
        if (const std::string* svg = diagram(diagramId(g, v, "pressure-parts", true))) {
            used = drawSvg(doc_, *svg, doc_.left(), doc_.y, half, doc_.bottom() - doc_.y);
        }
        if (!r.drivingPressure.empty()) {
            doc_.y += doc_.textAt(doc_.left() + half + gap, doc_.y, half,
                                  "Driving pressure at the layer boundaries, the excavation level and the water tables, " +
                                      u.basis + ", interpolated between stations (at a boundary between two stations "
                                      "the pressure changes within that increment).",
                                  smallFont) + 4.0;
            drawTable(doc_, pressureTable(r, u), half + gap, half);
        }
        // Below the two columns, y continues under whichever reached lower, the diagram or the
        // table.
        doc_.y = std::max(doc_.y, diagramTop + used + gap);
    }

    // The four result diagrams stand two by two, each in half the width and half the height left;
    // a diagram that is missing leaves its place empty.
    void resultDiagrams(std::size_t g) {
        const auto& group = groups_[g];
        doc_.newPage();
        doc_.heading("Results: " + groupTitle(group) + (group.size() > 1 ? " with the envelope over the stages" : ""));
        const double half = 0.5 * (doc_.contentWidth() - gap);
        const double boxHeight = 0.5 * (doc_.bottom() - doc_.y - gap);
        const char* parts[] = {"deflection", "moment", "shear", "soil-reaction"};
        double rowTop = doc_.y;
        double rowUsed = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string* svg = diagram(diagramId(g, 0, parts[i], false));
            if (svg == nullptr) continue;
            const double x = doc_.left() + (i % 2 == 0 ? 0.0 : half + gap);
            rowUsed = std::max(rowUsed, drawSvg(doc_, *svg, x, rowTop, half, boxHeight));
            if (i % 2 == 1) {
                rowTop += rowUsed + gap;
                rowUsed = 0.0;
            }
        }
        doc_.y = rowTop + rowUsed;
        // The pressure envelope exists only for a group of several stages, and goes below the
        // grid.
        if (group.size() > 1) {
            if (const std::string* svg = diagram(diagramId(g, 0, "pressure", false))) {
                doc_.need(260.0);
                doc_.y += drawSvg(doc_, *svg, doc_.left(), doc_.y, half, 250.0) + gap;
            }
        }
    }

    // The stations of a stage, every k-th where they are many, so that the table takes a page.
    void stationTable(const ProblemResults& r) {
        // The step is the row count divided by 30, rounded up; 98 stations give a step of 4, so
        // stations 0, 4, … 96 are printed, then 97, the last.
        if (r.stations.empty()) return;
        const PrintUnits u = printUnits(r);
        constexpr std::size_t rowsPerTable = 30;  // what a page holds in the small font
        const std::size_t count = r.stations.size();
        const std::size_t step = (count + rowsPerTable - 1) / rowsPerTable;
        doc_.heading(capitalised(label(r)) + (step > 1 ? ", every " + std::to_string(step) + " stations and the last" : ""), 2);
        // The deflection needs no scale; the other floors are taken in the printed units so that
        // they compare with the printed values.
        double largest[4] = {0, 0, 0, 0};
        for (const StationResult& s : r.stations) {
            largest[0] = std::max(largest[0], std::fabs(s.deflection));
            largest[1] = std::max(largest[1], std::fabs(s.moment * u.momentScale));
            largest[2] = std::max(largest[2], std::fabs(s.shear * u.forceScale));
            largest[3] = std::max(largest[3], std::fabs(s.soilReaction * u.perLengthScale));
        }
        Table t{{"station", std::string("depth (") + u.depth + ")", std::string("deflection (") + u.length + ")",
                 std::string("moment (") + u.moment + ")", std::string("shear (") + u.force + ")",
                 std::string("soil reaction (") + u.perLength + ")"},
                {0.8, 1, 1.2, 1.2, 1.2, 1.2},
                {}};
        for (std::size_t i = 0; i < count; i += step) {
            const StationResult& s = r.stations[i];
            t.rows.push_back({std::to_string(s.station), shortNumber(s.depth / u.depthScale),
                              shortNumber(s.deflection, largest[0]), shortNumber(s.moment * u.momentScale, largest[1]),
                              shortNumber(s.shear * u.forceScale, largest[2]),
                              shortNumber(s.soilReaction * u.perLengthScale, largest[3])});
            // Where the next step would pass the end before reaching the last station, i is set
            // back so that the loop's own step lands exactly on the last one.
            if (i + step >= count && i + 1 != count) i = count - 1 - step;
        }
        drawTable(doc_, t, 0.0, 0.0, smallFont);
    }

    // The report is copied line for line in a monospaced font; empty lines still advance by a
    // line.
    void reportAppendix() {
        doc_.newPage();
        doc_.heading("Appendix: the report");
        // Every line of the appendix takes the height of one measured line of "0", so no line
        // wraps into two.
        const double lineHeight = doc_.textAt(0.0, 0.0, doc_.contentWidth(), "0", appendixFont, false);
        std::size_t start = 0;
        const std::string& text = input_.reportText;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            // Form feeds and carriage returns of the report text are removed, so that pango draws
            // neither.
            std::erase(line, '\f');
            std::erase(line, '\r');
            doc_.need(lineHeight);
            // The line may run the width of the right margin as well, so that wide report lines
            // fit.
            if (!line.empty()) doc_.textAt(doc_.left(), doc_.y, doc_.contentWidth() + margin, line, appendixFont);
            doc_.y += lineHeight;
            start = end + 1;
        }
    }

    Document& doc_;
    const RunDocumentsInput& input_;
    const design::RunDesign& design_;
    std::vector<std::vector<const ProblemResults*>> groups_;
    const std::map<std::string, std::string>& diagrams_;  // the SVG documents of the run by their id
};

// The title block at the head of a page: the project's fields, the program and the page number.
void drawTitleBlock(Document& doc, const ProjectBlock& project, const std::string& date, int page, int pageCount) {
    cairo_t* cr = doc.cr();
    const double x = margin;
    const double y = margin;
    const double w = doc.width() - 2.0 * margin;
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 0.6);
    cairo_rectangle(cr, x, y, w, titleBlockHeight);
    cairo_stroke(cr);
    const double columns[] = {0.0, 0.40, 0.72, 1.0};
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, x + columns[i] * w, y);
        cairo_line_to(cr, x + columns[i] * w, y + titleBlockHeight);
    }
    cairo_stroke(cr);
    struct Field {
        const char* name;
        std::string value;
    };
    const std::vector<std::vector<Field>> fields = {
        {{"Project", project.project}, {"Job no.", project.jobNumber}, {"Wall", project.wall}},
        {{"Engineer", project.engineer}, {"Checked", project.checker}, {"Date", project.date.empty() ? date : project.date}},
        {{"Revision", project.revision},
         {"Program", std::string("Kestro ") + KESTRO_VERSION},
         {"Page", std::to_string(page) + " of " + std::to_string(pageCount)}},
    };
    constexpr double rowHeight = titleBlockHeight / 3.0;
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const double cx = x + columns[c] * w + 4.0;
        const double cw = (columns[c + 1] - columns[c]) * w - 8.0;
        for (std::size_t r = 0; r < fields[c].size(); ++r) {
            const double cy = y + static_cast<double>(r) * rowHeight + 3.5;
            doc.textAt(cx, cy, 48.0, fields[c][r].name, smallFont);
            doc.textAt(cx + 48.0, cy, cw - 48.0, fields[c][r].value, "Sans Bold 7.5");
        }
    }
}

// Cairo's write callback: each chunk of the PDF is appended to the std::string passed as
// `closure`; it never reports a failure.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A unit flag of 2 means SI. The first result decides; without results, the stopped problem
// decides, and with neither the run counts as SI.
std::string pdfReport(const RunDocumentsInput& input, const design::RunDesign& design, const PdfOptions& options,
                      std::string& failure) {
    const bool english = input.results.empty() ? input.stoppedProblem && input.stoppedProblem->unitFlag != 2
                                               : input.results.front().unitFlag != 2;
    // With the automatic paper size, SI runs print on A4 and English runs on letter.
    const bool a4 = options.paper == PaperSize::a4 || (options.paper == PaperSize::automatic && !english);
    const double width = a4 ? a4Width : letterWidth;
    const double height = a4 ? a4Height : letterHeight;

    // A copy, so that a stopped problem can stand in as the only result while the caller's input
    // stays unchanged.
    RunDocumentsInput drawn = input;
    if (drawn.results.empty() && drawn.stoppedProblem) drawn.results.push_back(*drawn.stoppedProblem);
    const std::string title = input.name + ": analysis of the wall";
    // The title, then room for the contents: one line per section.
    std::map<std::string, std::string> diagrams;
    // The diagrams are made once and shared by both layout runs, so each is measured and drawn
    // from the same SVG.
    for (auto& [id, svg] : diagramDocuments(drawn, design)) diagrams[id] = std::move(svg);
    // Both runs go through the same steps: the title, then room for the contents (14 points, a
    // line per section and a gap), then the sections.
    auto layOut = [&](Document& doc) {
        ReportWriter writer(doc, drawn, design, diagrams);
        doc.heading(title);
        doc.contentsTop = doc.y;
        doc.y += Document::contentsHeading + doc.contentsLine() * writer.sectionCount(options.appendix) + gap;
        writer.write(options.appendix);
    };
    Layout first;
    {
        // The measuring document is destroyed at the end of this scope, before the PDF surface is
        // made.
        Document probe(width, height);
        layOut(probe);
        first = {probe.pageCount(), probe.headings, probe.contentsTop};
    }
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &pdf, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, validText(title).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, (std::string("Kestro ") + KESTRO_VERSION).c_str());
    {
        // The scope ends before the outline is added, so the destructor emits the last page first.
        Document doc(width, height, surface, &first, &options);
        layOut(doc);
    }
    // Each level-1 heading, the title among them, becomes a bookmark leading to its page and y
    // from the first run.
    for (const Heading& h : first.headings) {
        if (h.level != 1) continue;
        const std::string link = "page=" + std::to_string(h.page) + " pos=[" + std::to_string(margin) + " " +
                                 std::to_string(h.y) + "]";
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, validText(h.text).c_str(), link.c_str(),
                                      static_cast<cairo_pdf_outline_flags_t>(0));
    }
    // Finishing flushes the remaining output into `pdf` through appendToString; only then does the
    // status tell whether the whole document was written.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        failure = std::string("the PDF could not be written: ") + cairo_status_to_string(status);
        return {};
    }
    return pdf;
}

#endif

}  // namespace kestro::app
