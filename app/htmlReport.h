// The HTML page and the SVG diagrams of a run, drawn from its plot file and report.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kestro/engine.h"
#include "output/plotFileReader.h"

namespace kestro::design {
struct RunDesign;
}

namespace kestro::app {

// What the documents of one run are drawn from. The diagrams and the summary come from the plot
// file; the engine's results add the verdicts, the excavation level and the titles. Without them
// (a page drawn from existing files) the verdict follows the plot file's status, the iterations the
// report, and the excavation level is not marked.
struct RunDocumentsInput {
    std::string name;                      // the stem of the run's files
    output::PlotFile plot;
    std::string reportText;
    std::vector<ProblemResults> results;   // empty when the page is drawn from files
};

// The diagrams of the run as standalone SVG documents, with the file-name part of each:
// "p1-deflection", "p1-pressure", "p1-py".
std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input);

// The self-contained page: per problem or group of stages a summary table and the diagrams, then
// the full report in a monospaced block.
std::string htmlPage(const RunDocumentsInput& input);
// The same page with the design answers of input.results already assessed (design::assessRun).
std::string htmlPage(const RunDocumentsInput& input, const design::RunDesign& design);

}  // namespace kestro::app
