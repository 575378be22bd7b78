// Tests of the page, the diagrams, the CSV and JSON results of a run.
#include "resultDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysisJob.h"
#include "commandLine.h"
#include "htmlReport.h"
#include "kestro/engine.h"
#include "output/plotFileReader.h"
#include "support/temporaryDirectory.h"
#include "svgDiagram.h"

namespace kestro::app {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

// One element of a parsed XML document: its name and attributes; children flattened in document order.
struct XmlElement {
    // The tag name as written, prefix included, for example "svg" or "xlink:href".
    std::string name;
    // Attribute values are kept raw, with entities left unexpanded.
    std::map<std::string, std::string> attributes;
};

// Checks that the text is well-formed XML (one root, balanced and properly nested tags, quoted
// attributes, known entities, a doctype allowed before the root) and lists its elements. Returns
// an empty message when it is.
std::string parseXml(const std::string& text, std::vector<XmlElement>& elements) {
    // Names of elements opened and not yet closed. A closing tag must match the last one.
    std::vector<std::string> open;
    int roots = 0;
    std::size_t i = 0;
    // Captures `i` by reference, so the offset reported is where parsing stood when the error
    // arose.
    auto fail = [&](const std::string& what) { return what + " at offset " + std::to_string(i); };
    // Reads a name of letters, digits, '-', '_', ':' and '.' from `at` and advances `at` past it.
    // The name is empty if none is there.
    auto nameAt = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                    text[at] == '_' || text[at] == ':' || text[at] == '.')) {
            ++at;
        }
        return text.substr(start, at - start);
    };
    // Each '&' between `from` and `to` must end in ';' within that range and name one of the five
    // predefined entities or a character reference starting with '#'.
    auto entitiesValid = [&](std::size_t from, std::size_t to) {
        // `find` returns npos when no '&' is left, which is larger than `to` and ends the loop.
        for (std::size_t k = text.find('&', from); k < to; k = text.find('&', k + 1)) {
            const std::size_t end = text.find(';', k);
            if (end == std::string::npos || end > to) return false;
            const std::string entity = text.substr(k + 1, end - k - 1);
            static const char* known[] = {"amp", "lt", "gt", "quot", "apos"};
            if (std::find(std::begin(known), std::end(known), entity) == std::end(known) && entity.rfind('#', 0) != 0) {
                return false;
            }
        }
        return true;
    };
    while (i < text.size()) {
        const std::size_t tag = text.find('<', i);
        const std::size_t textEnd = tag == std::string::npos ? text.size() : tag;
        // Text between tags is checked for entities. A bare '>' outside a tag is rejected.
        if (!entitiesValid(i, textEnd)) return fail("bad entity");
        if (text.substr(i, textEnd - i).find('>') != std::string::npos) return fail("stray '>'");
        if (tag == std::string::npos) break;
        i = tag;
        // Comments, processing instructions and the doctype are skipped whole. A doctype ends at
        // its first '>'.
        if (text.compare(i, 4, "<!--") == 0 || text.compare(i, 2, "<?") == 0 || text.compare(i, 9, "<!DOCTYPE") == 0) {
            const char* close = text.compare(i, 4, "<!--") == 0 ? "-->" : text.compare(i, 2, "<?") == 0 ? "?>" : ">";
            const std::size_t end = text.find(close, i);
            if (end == std::string::npos) return fail("unclosed declaration");
            i = end + std::string(close).size();
            continue;
        }
        if (text.compare(i, 2, "</") == 0) {
            std::size_t at = i + 2;
            const std::string name = nameAt(at);
            // An end tag must close the innermost open element and end in '>' right after its
            // name, with no space before it.
            if (open.empty() || open.back() != name || at >= text.size() || text[at] != '>') {
                return fail("mismatched end tag </" + name + ">");
            }
            open.pop_back();
            i = at + 1;
            continue;
        }
        std::size_t at = i + 1;
        XmlElement element{nameAt(at), {}};
        if (element.name.empty()) return fail("empty tag name");
        // A start tag at top level, with nothing open, counts as a root. A second one fails.
        if (open.empty() && ++roots > 1) return fail("second root element");
        // Reads attributes until '>' or "/>". Each must be name="value", with no space around '='
        // and double quotes only.
        while (true) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at >= text.size()) return fail("unclosed tag");
            if (text[at] == '>' || text.compare(at, 2, "/>") == 0) break;
            const std::string attribute = nameAt(at);
            if (attribute.empty() || at + 1 >= text.size() || text[at] != '=' || text[at + 1] != '"') {
                return fail("bad attribute in <" + element.name + ">");
            }
            const std::size_t end = text.find('"', at + 2);
            if (end == std::string::npos || !entitiesValid(at + 2, end) ||
                text.substr(at + 2, end - at - 2).find('<') != std::string::npos) {
                return fail("bad attribute value in <" + element.name + ">");
            }
            // `emplace` does not overwrite, so a repeated attribute is detected by its failed
            // insertion.
            if (!element.attributes.emplace(attribute, text.substr(at + 2, end - at - 2)).second) {
                return fail("repeated attribute " + attribute);
            }
            at = end + 1;
        }
        // After '>' the element stays open until its end tag. After "/>" it is closed already and
        // is not pushed.
        if (text[at] == '>') {
            open.push_back(element.name);
            i = at + 1;
        } else {
            i = at + 2;
        }
        // Start and self-closing tags are listed. End tags add nothing.
        elements.push_back(std::move(element));
    }
    if (!open.empty()) return "unclosed element <" + open.back() + ">";
    // Reached only with no open elements, so `roots` is 0 here when the text held no element at
    // all.
    if (roots != 1) return "no root element";
    return {};
}

// The largest |deflection| of the station table the report prints, with its depth.
std::pair<double, double> reportedLargestDeflection(const std::string& report) {
    // From the first line containing "STA I" onward, every line whose first fields read as an
    // integer and two numbers is taken as station, depth and deflection.
    std::istringstream lines(report);
    std::string line;
    bool inTable = false;
    std::pair<double, double> largest{0.0, 0.0};
    while (std::getline(lines, line)) {
        if (line.find("STA I") != std::string::npos) inTable = true;
        if (!inTable) continue;
        std::istringstream row(line);
        int station = 0;
        double depth = 0.0, deflection = 0.0;
        // Strictly larger magnitude wins, so of two equal extremes the first is kept. Lines that
        // do not parse are skipped.
        if (row >> station >> depth >> deflection && std::fabs(deflection) > std::fabs(largest.first)) {
            largest = {deflection, depth};
        }
    }
    return largest;
}

fs::path example() { return fs::path(KESTRO_EXAMPLES_DIR) / "freeStandingSheetPile.dat"; }

class ResultDocuments : public ::testing::Test {
protected:
    // Runs the free-standing sheet-pile example once per test in a fresh folder, writing every
    // result kind. A run that does not solve stops the test here.
    void SetUp() override {
        const fs::path input = directory / "freeStandingSheetPile.dat";
        fs::copy_file(example(), input);
        std::ostringstream console;
        const DocumentOptions all{.html = true, .svg = true, .csv = true, .json = true};
        result = runAnalysisJob(input, {}, [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, console, all);
        ASSERT_EQ(result.exitStatus, exitSolved) << console.str();
    }
    TemporaryDirectory directory;
    JobResult result;
};

TEST_F(ResultDocuments, PageAndDiagramsAreWellFormedXml) {
    std::vector<fs::path> documents{directory / "freeStandingSheetPile.html"};
    for (const auto& entry : fs::directory_iterator(directory.path())) {
        if (entry.path().extension() == ".svg") documents.push_back(entry.path());
    }
    // The page plus every SVG the run wrote in the folder.
    EXPECT_EQ(documents.size(), 7u);  // the page, four diagrams against depth, the p-y curves and the wall
    for (const fs::path& document : documents) {
        SCOPED_TRACE(document.filename().string());
        std::vector<XmlElement> elements;
        EXPECT_EQ(parseXml(readFile(document), elements), "");
    }
}

// The point marked as the extreme in the deflection diagram must match the largest deflection
// printed in the report table.
TEST_F(ResultDocuments, PlottedLargestDeflectionAgreesWithTheReportTable) {
    std::vector<XmlElement> elements;
    ASSERT_EQ(parseXml(readFile(directory / "freeStandingSheetPile-p1-deflection.svg"), elements), "");
    const auto extreme = std::find_if(elements.begin(), elements.end(), [](const XmlElement& e) {
        return e.name == "circle" && e.attributes.count("class") && e.attributes.at("class") == "extreme";
    });
    ASSERT_NE(extreme, elements.end());
    const auto [deflection, depth] = reportedLargestDeflection(readFile(directory / "freeStandingSheetPile.out"));
    // The report prints four significant digits (1PE12.3).
    constexpr double printedPrecision = 5e-4;
    EXPECT_NEAR(std::stod(extreme->attributes.at("data-value")), deflection, std::fabs(deflection) * printedPrecision);
    EXPECT_NEAR(std::stod(extreme->attributes.at("data-depth")), depth, 1e-9);  // SI: depths in m in both
}

TEST_F(ResultDocuments, JsonAndCsvCarryEveryStation) {
    const auto document = nlohmann::json::parse(readFile(directory / "freeStandingSheetPile.json"));
    EXPECT_EQ(document.at("schemaVersion"), 2);
    const auto& problem = document.at("problems").at(0);
    EXPECT_EQ(problem.at("verdict"), "converged");
    // One deflection change is recorded per iteration.
    EXPECT_EQ(problem.at("deflectionChanges").size(), static_cast<std::size_t>(problem.at("iterations").get<int>()));
    EXPECT_EQ(problem.at("stations").size(), 41u);
    EXPECT_EQ(problem.at("springs").size(), 41u);
    const std::string csv = readFile(directory / "freeStandingSheetPile.csv");
    // 42 newlines: one header line and 41 station lines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 42);  // the header and stations 0 ... 40
}

TEST(HtmlFromFiles, MalformedPlotFileNamesFileAndLine) {
    TemporaryDirectory directory;
    // A plot file whose second line does not read as numbers.
    const fs::path plot = directory.write("run.plt", " 0\n 2 x\n");
    const fs::path report = directory.write("run.out", "report\n");
    std::ostringstream err;
    EXPECT_FALSE(writeRunDocuments(plot, report, directory.path(), "run", DocumentOptions{.html = true}, err));
    // The message must begin with "path:2: ", naming the file and the line that failed.
    EXPECT_EQ(err.str().rfind(plot.string() + ":2: ", 0), 0u) << err.str();
    // On failure no page is left behind.
    EXPECT_FALSE(fs::exists(directory / "run.html"));
}

// The page and the diagrams drawn from a run's results in memory show what the plot file of the
// same run holds: the same figures at the same precision, the same curves under the same names.
// Runs cut short stop part-way: where no problem reached its results, the page draws what the
// stopped problem had made, as a page drawn from the stored files does.
TEST(HtmlFromResults, DrawsWhatThePlotFileHolds) {
    // Counts truncated runs that stopped before any problem had results, so the stopped-problem
    // branch is known to have been exercised.
    int stoppedRuns = 0;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".dat") continue;
        const std::string text = readFile(entry.path());
        const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // Each example is run on its first quarter, half, three quarters and all of its lines. The
        // shorter cuts make runs stop part-way.
        for (const std::size_t kept : {lineCount / 4, lineCount / 2, 3 * lineCount / 4, lineCount}) {
            SCOPED_TRACE(entry.path().filename().string() + ", first " + std::to_string(kept) + " lines");
            std::size_t end = 0;
            // Ends the kept text just after the `kept`-th newline.
            for (std::size_t line = 0; line < kept; ++line) end = text.find('\n', end) + 1;
            Engine engine;
            const RunResult run = engine.run(std::string_view(text).substr(0, end),
                                             RunOptions{.inputName = "run.dat", .versionText = "TEST",
                                                        .keepReport = true, .keepPlotFile = true});
            // The plot file kept in memory is read back as a stored one would be. A read error
            // fails the test.
            const auto parsed = output::readPlotFile(run.plotFile);
            ASSERT_TRUE(std::holds_alternative<output::PlotFile>(parsed));
            // Both inputs carry the same report, so they differ only in where their results come
            // from.
            RunDocumentsInput fromPlot{"run", run.report, resultsOfPlotFile(std::get<output::PlotFile>(parsed)), {}, true};
            RunDocumentsInput fromMemory{"run", run.report, run.results, run.stoppedProblem, true};
            if (run.results.empty()) {
                // The stopped problem, drawn as the run draws it.
                ASSERT_TRUE(run.stoppedProblem);
                // With no results, the in-memory input is marked as not drawn from files so that
                // it draws the stopped problem. The page from the plot file must still come out
                // identical.
                fromMemory.fromFiles = false;
                ++stoppedRuns;
            } else {
                // After a stop the plot file's last block repeats the previous problem.
                ASSERT_GE(fromPlot.results.size(), run.results.size());
                // The plot file's results are cut to the run's count before comparing.
                fromPlot.results.resize(run.results.size());
            }
            // Byte-for-byte equality of the page and of every diagram.
            EXPECT_EQ(htmlPage(fromMemory), htmlPage(fromPlot));
            EXPECT_EQ(diagramDocuments(fromMemory), diagramDocuments(fromPlot));
        }
    }
    EXPECT_GT(stoppedRuns, 0);
}

// A run that stops before any problem reaches its results draws on its page and in its diagrams
// what the stopped problem had made (here its driving pressure), as the page drawn from its stored
// files does.
TEST(HtmlOfStoppedRun, DrawsWhatTheStoppedProblemMadeAsThePageFromItsFiles) {
    TemporaryDirectory ran;
    TemporaryDirectory stored;
    const std::string text = readFile(fs::path(KESTRO_EXAMPLES_DIR) / "anchoredSheetPileLayered.dat");
    // The first 29 lines: the run stops in the soil data, after the driving pressure.
    std::size_t end = 0;
    // Keeps the first 29 lines: the text up to the 29th newline.
    for (int line = 0; line < 29; ++line) end = text.find('\n', end) + 1;
    const fs::path input = ran.write("cut.dat", text.substr(0, end));
    std::ostringstream console;
    const DocumentOptions pageAndDiagrams{.html = true, .svg = true};
    const JobResult result = runAnalysisJob(
        input, {}, [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }, console, pageAndDiagrams);
    // The run must have stopped, with no problem results but with a stopped problem that holds a
    // pressure profile.
    ASSERT_EQ(result.summary.outcome, RunOutcome::stopped) << console.str();
    ASSERT_TRUE(result.summary.results.empty());
    ASSERT_TRUE(result.summary.stoppedProblem);
    EXPECT_FALSE(result.summary.stoppedProblem->pressureProfile.empty());
    // Only the plot file and the report are copied, so the second page is drawn from the stored
    // files alone.
    for (const char* file : {"cut.plt", "cut.out"}) fs::copy_file(ran / file, stored / file);
    std::ostringstream err;
    ASSERT_TRUE(writeRunDocuments(stored / "cut.plt", stored / "cut.out", stored.path(), "cut", pageAndDiagrams, err))
        << err.str();
    EXPECT_EQ(readFile(ran / "cut.html"), readFile(stored / "cut.html"));
    // The pressure diagram must exist for the files-based page, not only the in-memory one.
    ASSERT_TRUE(fs::exists(stored / "cut-p1-pressure.svg"));
    EXPECT_EQ(readFile(ran / "cut-p1-pressure.svg"), readFile(stored / "cut-p1-pressure.svg"));
}

// Headless Chromium opens the page, draws it and reports the bounding box of every diagram.
TEST(HtmlInBrowser, EveryDiagramIsDrawnWithoutConsoleErrors) {
    // The test is skipped, not failed, when no chromium command is on the path.
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "chromium is not installed (scripts/ensure-dependencies.sh --with-chromium installs it)";
    }
    TemporaryDirectory directory;
    const fs::path input = directory / "freeStandingSheetPile.dat";
    fs::copy_file(example(), input);
    std::ostringstream console;
    ASSERT_EQ(runAnalysisJob(input, {}, systemLocalTime, console, DocumentOptions{.html = true}).exitStatus,
              exitSolved);
    // A copy of the page with a probe that writes the box of every diagram into the document.
    std::string page = readFile(directory / "freeStandingSheetPile.html");
    // After load, writes into a `pre` each diagram's id followed by whether its curve's box has
    // any width or height. For example "p1-moment true".
    const std::string probe =
        "<script>window.addEventListener('load', () => { const out = document.createElement('pre');"
        " out.id = 'probe'; out.textContent = Array.from(document.querySelectorAll('svg.diagram')).map(s => {"
        " const b = s.querySelector('polyline.curve').getBBox(); return s.id + ' ' + (b.width > 0 || b.height > 0);"
        " }).join(';'); document.body.appendChild(out); });</script>";
    // Put before the last `</body>` so that it runs inside the page's body.
    page.insert(page.rfind("</body>"), probe);
    const fs::path probed = directory.write("probed.html", page);
    // A profile in the temporary folder keeps each run apart from any user profile. The background
    // services are switched off so the browser does nothing beyond the page.
    const std::string chromium = "chromium --headless --no-sandbox --disable-gpu --no-first-run "
                                 "--disable-background-networking --disable-component-update --disable-sync "
                                 "--enable-logging=stderr --v=0 --user-data-dir='" +
                                 (directory / "profile").string() + "' ";
    const fs::path dom = directory / "dom.html";
    const fs::path log = directory / "chromium.log";
    // `--dump-dom` writes the document as it stands after load, including the probe's output. The
    // log goes to a file so console messages can be searched.
    ASSERT_EQ(std::system((chromium + "--dump-dom 'file://" + probed.string() + "' >'" + dom.string() + "' 2>'" +
                           log.string() + "'")
                              .c_str()),
              0);
    const std::string drawn = readFile(dom);
    for (const char* id : {"p1-deflection", "p1-moment", "p1-shear", "p1-soil-reaction", "p1-py"}) {
        // Each listed diagram must appear with a curve that has a nonzero box.
        EXPECT_NE(drawn.find(std::string(id) + " true"), std::string::npos) << id << " not drawn";
    }
    // Any page console message in the browser log fails the test, errors included.
    EXPECT_EQ(readFile(log).find(":CONSOLE("), std::string::npos) << readFile(log);
    const fs::path shot = directory / "page.png";
    // The screenshot is of the unprobed page.
    ASSERT_EQ(std::system((chromium + "--window-size=1300,1100 --screenshot='" + shot.string() + "' 'file://" +
                           (directory / "freeStandingSheetPile.html").string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    // The PNG is checked only by size, as a sign that something was drawn.
    EXPECT_GT(fs::file_size(shot), 10000u);  // a drawn page, not a blank one
}

// Headless Chromium draws the page of a staged run: every stage's wall drawing and the envelope
// are drawn, and no text of a drawing or diagram overlaps another (their boxes as laid out).
TEST(HtmlInBrowser, StagedRunDrawsWallsAndEnvelopeWithoutOverlappingLabels) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "chromium is not installed (scripts/ensure-dependencies.sh --with-chromium installs it)";
    }
    TemporaryDirectory directory;
    // Runs a staged example and two single-problem ones through the same layout checks.
    for (const char* name : {"threeStageExcavation", "soldierPileTwoTieBacks", "longTermCompanion"}) {
        SCOPED_TRACE(name);
        const fs::path input = directory / (std::string(name) + ".dat");
        fs::copy_file(fs::path(KESTRO_EXAMPLES_DIR) / (std::string(name) + ".dat"), input);
        std::ostringstream console;
        ASSERT_EQ(runAnalysisJob(input, {}, systemLocalTime, console, DocumentOptions{.html = true}).exitStatus,
                  exitSolved);
        std::string page = readFile(directory / (std::string(name) + ".html"));
        // For every diagram and wall drawing, flags each pair of text boxes that overlap by more
        // than half a pixel on both axes. It then counts the walls, layers, excavation lines,
        // tie-backs and envelope curves that are drawn with a nonzero box.
        const std::string probe = R"(<script>window.addEventListener('load', () => {
  const lines = [];
  for (const svg of document.querySelectorAll('svg.diagram, svg.wall-drawing')) {
    const boxes = Array.from(svg.querySelectorAll('text')).map(t => [t.textContent, t.getBoundingClientRect()]);
    for (let i = 0; i < boxes.length; ++i) for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i][1], b = boxes[j][1];
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        lines.push('overlap in ' + svg.id + ': "' + boxes[i][0] + '" and "' + boxes[j][0] + '"');
    }
  }
  const drawn = sel => Array.from(document.querySelectorAll(sel)).filter(e => {
    const b = e.getBBox(); return b.width > 0 || b.height > 0; }).length;
  lines.push('walls ' + drawn('svg.wall-drawing rect.wall-section'));
  lines.push('layers ' + drawn('svg.wall-drawing rect.layer'));
  lines.push('excavation levels ' + drawn('svg.wall-drawing line.excavation'));
  lines.push('tie-backs ' + drawn('svg.wall-drawing line.tie-back'));
  lines.push('envelopes ' + drawn('svg.diagram polyline.envelope'));
  const out = document.createElement('pre'); out.id = 'probe'; out.textContent = lines.join('\n');
  document.body.appendChild(out); });</script>)";
        page.insert(page.rfind("</body>"), probe);
        const fs::path probed = directory.write(std::string(name) + "-probed.html", page);
        const std::string chromium = "chromium --headless --no-sandbox --disable-gpu --no-first-run "
                                     "--disable-background-networking --disable-component-update --disable-sync "
                                     "--window-size=1400,1000 --enable-logging=stderr --v=0 --user-data-dir='" +
                                     (directory / "profile").string() + "' ";
        // The DOM and log files are reused for each example, and each run overwrites the previous
        // one.
        const fs::path dom = directory / "dom.html";
        const fs::path log = directory / "chromium.log";
        ASSERT_EQ(std::system((chromium + "--dump-dom 'file://" + probed.string() + "' >'" + dom.string() + "' 2>'" +
                               log.string() + "'")
                                  .c_str()),
                  0);
        const std::string drawn = readFile(dom);
        const std::size_t begin = drawn.find("<pre id=\"probe\">");
        ASSERT_NE(begin, std::string::npos);
        // The probe's text starts at its opening tag, which is skipped below.
        const std::string report = drawn.substr(begin, drawn.find("</pre>", begin) - begin);
        EXPECT_EQ(report.find("overlap"), std::string::npos) << report;
        std::map<std::string, int> counts;
        std::istringstream lines(report.substr(report.find('>') + 1));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t space = line.rfind(' ');
            // Each count line splits at its last space, so "excavation levels 3" gives key
            // "excavation levels" and the count 3. Overlap lines are left out.
            if (space != std::string::npos && line.rfind("overlap", 0) != 0) counts[line.substr(0, space)] = std::stoi(line.substr(space + 1));
        }
        const bool staged = std::string(name) == "threeStageExcavation";
        // The staged example must draw a wall and an excavation level for each of its three
        // stages. The others must draw at least one.
        EXPECT_GE(counts["walls"], staged ? 3 : 1);
        EXPECT_GE(counts["excavation levels"], staged ? 3 : 1);
        // Every example must show at least two soil layers drawn.
        EXPECT_GE(counts["layers"], 2);
        if (staged) {
            EXPECT_EQ(counts["tie-backs"], 2);  // stages 2 and 3 only
            EXPECT_EQ(counts["envelopes"], 8);  // largest and smallest of four diagrams
        }
        // Any page console message in the browser log fails this example.
        EXPECT_EQ(readFile(log).find(":CONSOLE("), std::string::npos) << readFile(log);
    }
}

}  // namespace
}  // namespace kestro::app
