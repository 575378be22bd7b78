// The printed report: a PDF drawn directly with vectors and embedded fonts, without a browser.
#pragma once

#include <string>

namespace kestro::design {
struct RunDesign;
}

namespace kestro::app {

struct RunDocumentsInput;

// The title block of every page: who the report is for and by whom. Fields left empty are printed
// as blank boxes to be filled in by hand.
struct ProjectBlock {
    std::string project;
    std::string jobNumber;
    std::string wall;
    std::string engineer;
    std::string checker;
    std::string date;
    std::string revision;
};

enum class PaperSize {
    automatic,  // A4 where the run's first problem is in SI units, Letter in English units
    a4,
    letter,
};

struct PdfOptions {
    ProjectBlock project;
    PaperSize paper = PaperSize::automatic;
    bool appendix = false;  // the full report text as an appendix
    std::string runDate;    // printed where the project gives no date: "15 December 2026"
};

// Whether this build writes PDF files: it does where cairo, pango and librsvg were found when it
// was configured (not in the Windows cross-build).
bool pdfWriterAvailable();

// The printed report of a run: per group of stages the design summary first, then the input tables
// and the method in words, then per stage the drawing, the pressure diagrams with their values at
// the layer boundaries, the result diagrams with the envelope and a table of the stations; the
// report's text as an appendix when asked. Returns the PDF's bytes, or an empty text with `failure`
// set (one line) when this build writes no PDF or the library fails. Starts no process and writes
// no file.
std::string pdfReport(const RunDocumentsInput& input, const design::RunDesign& design, const PdfOptions& options,
                      std::string& failure);

}  // namespace kestro::app
