// The HTML page and the SVG diagrams of a run, drawn from its typed results and its report.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestro/engine.h"

namespace kestro::output {
struct PlotFile;
}

namespace kestro::design {
struct RunDesign;
}

namespace kestro::app {

// What the documents of one run are drawn from. The figures are drawn at the precision the plot
// file holds them, so that a page drawn from the stored files shows the same numbers. With the
// engine's results the verdicts, titles, excavation levels, drawings and design checks are shown
// as well; results read back from a plot file (fromFiles), and the problem a stop ended before any
// problem reached its results, are drawn without them: the verdict follows whether the problem was
// solved, the iterations the report.
struct RunDocumentsInput {
    std::string name;                      // the stem of the run's files
    std::string reportText;
    std::vector<ProblemResults> results;   // the problems that reached their results, in run order
    std::optional<ProblemResults> stoppedProblem;  // drawn alone where no problem reached its results
    bool fromFiles = false;                // `results` were read back from a plot file
};

// The results a plot file holds, one per problem whose results block it holds: the units, whether
// the problem was solved, the station rows, tie-backs, driving-pressure profile and p-y curves, as
// the file rounds them. A p-y curve of 33 points counts as generated: the file tells them apart by
// nothing else.
std::vector<ProblemResults> resultsOfPlotFile(const output::PlotFile& plot);

// The diagrams of the run as standalone SVG documents, with the file-name part of each:
// "p1-deflection", "p1-pressure", "p1-py".
std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input);
// The same diagrams with the design answers of input.results already assessed (design::assessRun).
std::vector<std::pair<std::string, std::string>> diagramDocuments(const RunDocumentsInput& input,
                                                                  const design::RunDesign& design);

// The self-contained page: per problem or group of stages a summary table and the diagrams, then
// the full report in a monospaced block.
std::string htmlPage(const RunDocumentsInput& input);
// The same page with the design answers of input.results already assessed (design::assessRun).
std::string htmlPage(const RunDocumentsInput& input, const design::RunDesign& design);

}  // namespace kestro::app
