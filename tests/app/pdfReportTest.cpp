#include "pdfReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "analysisJob.h"
#include "commandLine.h"
#include "resultDocuments.h"
#include "support/temporaryDirectory.h"
#include "svgDiagram.h"

namespace kestro::app {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryDirectory;

bool canReadPdfs() {
    return pdfWriterAvailable() && std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

// The PDF's text as pdftotext reads it, pages apart at form feeds, every other run of white space
// one blank: a table cell may wrap anywhere.
std::string pdfText(const fs::path& pdf) {
    const fs::path file = pdf.parent_path() / (pdf.stem().string() + ".txt");
    EXPECT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + file.string() + "'").c_str()), 0);
    std::string text;
    for (char c : readFile(file)) {
        if (c == '\f') {
            text += c;
        } else if (c == ' ' || c == '\n') {
            if (!text.empty() && text.back() != ' ' && text.back() != '\f') text += ' ';
        } else {
            text += c;
        }
    }
    return text;
}

// Every page's paper, as its MediaBox gives it in points: "A4" (210 x 297 mm), "Letter" (8.5 x 11 in)
// or the size itself.
std::vector<std::string> papers(const std::string& pdf) {
    constexpr double tolerance = 0.5;  // points: the size is written to a few decimals
    std::vector<std::string> sizes;
    const std::regex box(R"(/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it) {
        const double width = std::stod((*it)[1].str());
        const double height = std::stod((*it)[2].str());
        auto is = [&](double w, double h) { return std::fabs(width - w) < tolerance && std::fabs(height - h) < tolerance; };
        sizes.push_back(is(210.0 / 25.4 * 72.0, 297.0 / 25.4 * 72.0) ? "A4"
                        : is(612.0, 792.0)                          ? "Letter"
                                                                    : (*it)[1].str() + " x " + (*it)[2].str());
    }
    return sizes;
}

fs::path analyse(const TemporaryDirectory& directory, const std::string& example, DocumentOptions options) {
    const fs::path input = directory / example;
    fs::copy_file(fs::path(KESTRO_EXAMPLES_DIR) / example, input);
    std::ostringstream console;
    const JobResult result = runAnalysisJob(input, {}, systemLocalTime, console, options);
    EXPECT_LE(result.exitStatus, exitNoSolution) << console.str();
    return directory / (input.stem().string() + ".pdf");
}

// Every example prints on the paper of its units, with the title block and page numbers on every
// page, the input tables and the pressures at the layer boundaries; a single stage on five pages
// at most; the report text only as an appendix when asked.
TEST(PdfReport, EveryExamplePrintsOnThePaperOfItsUnits) {
    if (!canReadPdfs()) GTEST_SKIP() << "this build writes no PDF, or pdftotext is missing";
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".toml") continue;
        const std::string example = entry.path().filename().string();
        SCOPED_TRACE(example);
        TemporaryDirectory directory;
        const fs::path pdf = analyse(directory, example, {.pdf = true});
        const std::string bytes = readFile(pdf);
        const std::string text = pdfText(pdf);
        const bool si = readFile(entry.path()).find("units = \"SI\"") != std::string::npos;
        const auto sizes = papers(bytes);
        ASSERT_FALSE(sizes.empty());
        for (const std::string& size : sizes) EXPECT_EQ(size, si ? "A4" : "Letter");
        const int pages = static_cast<int>(sizes.size());
        for (int page = 1; page <= pages; ++page) {
            EXPECT_NE(text.find(std::to_string(page) + " of " + std::to_string(pages)), std::string::npos) << page;
        }
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), pages);
        for (const char* part : {"Contents", "Design summary", "Conventions", "Wall sections", "Method"}) {
            EXPECT_NE(text.find(part), std::string::npos) << part;
        }
        if (readFile(entry.path()).find("[[soil.layers]]") != std::string::npos) {
            EXPECT_NE(text.find("Soil layers"), std::string::npos);
        }
        const bool single = text.find("stage 2") == std::string::npos && text.find("long term") == std::string::npos;
        if (single) {
            EXPECT_LE(pages, 5);
        }
        EXPECT_EQ(text.find("END OF ANALYSIS"), std::string::npos) << "the report text without --pdf-appendix";
    }
}

// The first page holds the design summary, with the figures of the JSON results as the page rounds
// them; the pressures at the layer boundaries follow for each stage; the appendix when asked.
TEST(PdfReport, FirstPageHoldsTheDesignSummary) {
    if (!canReadPdfs()) GTEST_SKIP() << "this build writes no PDF, or pdftotext is missing";
    TemporaryDirectory directory;
    DocumentOptions options{.json = true, .pdf = true};
    options.printed.appendix = true;
    options.printed.project = {"Harbour Road", "J-4711", "Wall W2", "A. Engineer", "B. Checker", "", "C"};
    const fs::path pdf = analyse(directory, "threeStageExcavation.toml", options);
    const std::string text = pdfText(pdf);
    const std::string first = text.substr(0, text.find('\f'));
    const auto document = nlohmann::json::parse(readFile(directory / "threeStageExcavation.json"));
    const auto& largest = document.at("envelopes").at(0).at("largest");
    const double anchor = document.at("problems").at(2).at("checks").at("anchors").at(0).at("tendon").get<double>();
    for (const std::string& figure :
         {std::string("converged"), shortNumber(largest.at("moment").at("value").get<double>()),
          shortNumber(largest.at("shear").at("value").get<double>()), shortNumber(anchor),
          std::string("free earth support"), std::string("F = 5.91"), std::string("Harbour Road"), std::string("J-4711"),
          std::string("Wall W2"), std::string("B. Checker")}) {
        EXPECT_NE(first.find(figure), std::string::npos) << figure << " not on the first page:\n" << first;
    }
    std::size_t tables = 0;
    for (std::size_t at = text.find("Driving pressure at the layer boundaries"); at != std::string::npos;
         at = text.find("Driving pressure at the layer boundaries", at + 1)) {
        ++tables;
    }
    EXPECT_EQ(tables, 3u);
    EXPECT_NE(text.find("Appendix: the report"), std::string::npos);
    EXPECT_NE(text.find("END OF ANALYSIS"), std::string::npos);
}

}  // namespace
}  // namespace kestro::app
