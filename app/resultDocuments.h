// The documents drawn from a run: the HTML page, the SVG diagrams, the CSV and JSON results.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "kestro/engine.h"
#include "pdfReport.h"

namespace kestro::design {
struct RunDesign;
}

namespace kestro::app {

// The station results of every solved problem under one header row whose column names carry the
// units (those of the run's first problem; a later problem in other units is converted). Depths in
// ft or m.
std::string csvResults(const std::vector<ProblemResults>& results);

// The envelopes over the stages of every group of problems, one row per station, in the units of
// csvResults.
std::string csvEnvelopes(const std::vector<ProblemResults>& results);
// The same table with the design answers of `results` already assessed (design::assessRun).
std::string csvEnvelopes(const std::vector<ProblemResults>& results, const design::RunDesign& design);

// A spring's state at the end of a cumulative stage, as the JSON results and Python name it.
const char* springStateName(SpringState state);

// One JSON document for the run, laid out as docs/results-schema.md describes.
std::string jsonResults(const std::string& name, const std::vector<ProblemResults>& results);
// The same document with the design answers of `results` already assessed (design::assessRun).
std::string jsonResults(const std::string& name, const std::vector<ProblemResults>& results,
                        const design::RunDesign& design);

// Which documents to write beside the report.
struct DocumentOptions {
    bool html = false;
    bool svg = false;
    bool csv = false;
    bool json = false;
    bool pdf = false;  // the printed report STEM.pdf: design summary, input tables, drawings and diagrams
    PdfOptions printed;  // its title block, paper and appendix
    bool any() const { return html || svg || csv || json || pdf; }
};

// Writes the documents asked for of a finished run into `directory` under `stem`, all of them from
// the run's typed results (`summary`) and `reportText` (the report as the run wrote it), the page's
// report block: no file of the run is read back. Returns false, with one line on `err` per fault,
// when a file cannot be written.
bool writeAnalysisDocuments(const std::string& reportText, const std::filesystem::path& directory,
                            const std::string& stem, const RunSummary& summary, const DocumentOptions& options,
                            std::ostream& err);

// Reads the plot file and the report of a finished run and writes the page, the diagrams and the
// printable report asked for into `directory` under `stem`, drawn from the results the plot file
// holds. Returns false, with one line on `err` per fault, when a file cannot be read or written or
// the plot file is malformed.
bool writeRunDocuments(const std::filesystem::path& plotPath, const std::filesystem::path& reportPath,
                       const std::filesystem::path& directory, const std::string& stem,
                       const DocumentOptions& options, std::ostream& err);

}  // namespace kestro::app
