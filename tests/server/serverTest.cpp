// kestro serve over HTTP on a loopback port the test opens and closes: the API's answers against
// the command line's, its limits, and bad input that never stops it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysisJob.h"
#include "analysisService.h"
#include "httpServer.h"
#include "printedReport.h"
#include "support/temporaryDirectory.h"

namespace kestro::server {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TemporaryDirectory;

LocalDateTime fixedTime() { return {2001, 2, 1, 13, 45, 30}; }

// A server on a free loopback port for the test, stopped at its end.
class RunningServer {
public:
    explicit RunningServer(ServerOptions options = {}) {
        options.host = "127.0.0.1";
        options.port = 0;
        options.clock = fixedTime;
        server_ = std::make_unique<Server>(options);
        std::string error;
        if (!server_->bind(error)) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_->listen(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        server_->stop();
        thread_.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_read_timeout(120, 0);
        return c;
    }

private:
    std::unique_ptr<Server> server_;
    std::thread thread_;
};

std::string contentTypeOf(const fs::path& file) {
    return file.extension() == ".toml" ? "application/toml" : "text/plain";
}

// The results document the command line writes with --json for `input`, under the run name "model".
json commandLineResults(const fs::path& input) {
    TemporaryDirectory folder;
    const fs::path copy = folder / ("model" + input.extension().string());
    fs::copy_file(input, copy);
    std::ostringstream console;
    const app::JobResult job =
        app::runAnalysisJob(copy, {}, fixedTime, console, app::DocumentOptions{.json = true});
    return json::parse(testing::readFile(folder / "model.json"));
}

std::vector<fs::path> exampleInputs() {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(KESTRO_EXAMPLES_DIR)) {
        const auto extension = entry.path().extension();
        if (extension == ".dat" || extension == ".toml") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(Server, FiftyConcurrentAnalysesAnswerAsTheCommandLine) {
    const std::vector<fs::path> inputs = exampleInputs();
    ASSERT_GE(inputs.size(), 10u);
    std::map<fs::path, json> expected;
    for (const fs::path& input : inputs) expected[input] = commandLineResults(input);

    RunningServer server;
    std::vector<std::future<std::pair<int, std::string>>> answers;
    for (std::size_t i = 0; i < 50; ++i) {
        const fs::path input = inputs[(i * 7) % inputs.size()];
        answers.push_back(std::async(std::launch::async, [&server, input] {
            auto client = server.client();
            const auto res = client.Post("/api/analyses", testing::readFile(input), contentTypeOf(input).c_str());
            return res ? std::pair{res->status, res->body} : std::pair{0, httplib::to_string(res.error())};
        }));
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const fs::path input = inputs[(i * 7) % inputs.size()];
        const auto [status, body] = answers[i].get();
        EXPECT_EQ(status, 200) << input << ": " << body;
        if (status != 200) continue;
        const json answer = json::parse(body);
        EXPECT_EQ(answer.at("results"), expected.at(input)) << input;
        EXPECT_NE(answer.at("report").get<std::string>().find("END OF ANALYSIS"), std::string::npos) << input;
    }
}

// A browser asks for compressed answers; compressing some hundred kB at the library's slowest
// quality took longer than the analysis seventy times over, so the JSON answers are sent as they are.
TEST(Server, AnswersABrowserWithoutCompressingTheResults) {
    RunningServer server;
    auto client = server.client();
    client.set_decompress(false);
    const fs::path input = fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml";
    const auto res = client.Post("/api/analyses", {{"Accept-Encoding", "gzip, deflate, br"}},
                                 testing::readFile(input), "application/toml");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(res->has_header("Content-Encoding")) << res->get_header_value("Content-Encoding");
    EXPECT_EQ(json::parse(res->body).at("results"), commandLineResults(input));
}

TEST(Server, BadInputAnswers422WithThePlaceOfTheFault) {
    RunningServer server;
    auto client = server.client();
    std::string model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml");
    const auto at = model.find("increments = 60");
    ASSERT_NE(at, std::string::npos);
    model.replace(at, 15, "increments = -60");
    auto res = client.Post("/api/analyses", model, "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    const json errors = json::parse(res->body).at("errors");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].at("path"), "stages[1].wall.increments") << res->body;
    EXPECT_GT(errors[0].at("line").get<int>(), 0);

    // A fault that only the analysis finds: a layer whose bottom is above the top of the wall.
    model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml");
    model.replace(model.find("bottomDepth = 5.0"), 17, "bottomDepth = -5.0");
    res = client.Post("/api/analyses", model, "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_EQ(json::parse(res->body).at("errors").at(0).at("path"), "stages[1]: soil layer 1 of 2, value 2") << res->body;

    res = client.Post("/api/analyses", "TITLE\n1 2 x\n", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422) << res->body;
    EXPECT_FALSE(json::parse(res->body).at("errors").empty());
}

TEST(Server, RefusesWhatItDoesNotServe) {
    RunningServer server;
    auto client = server.client();
    auto res = client.Post("/api/analyses", std::string((1 << 20) + 1, ' '), "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    res = client.Post("/api/analyses", "x", "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);
    res = client.Get("/api/examples/noSuchExample");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    res = client.Get("/../../etc/passwd");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST(Server, ServesTheExamplesAndConvertsBothWays) {
    RunningServer server;
    auto client = server.client();
    auto res = client.Get("/api/examples");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const json list = json::parse(res->body).at("examples");
    bool found = false;
    for (const json& e : list) found = found || e.at("name") == "threeStageExcavation";
    EXPECT_TRUE(found) << res->body;

    res = client.Get("/api/examples/threeStageExcavation");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string model = res->body;
    EXPECT_EQ(model, testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml"));

    res = client.Post("/api/convert", model, "application/toml");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string deck = res->body;
    res = client.Post("/api/convert", deck, "text/plain");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    res = client.Post("/api/convert", res->body, "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, deck);

    // The page and the API name no folder of the machine.
    for (const char* path : {"/", "/page.js", "/api/examples"}) {
        res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_EQ(res->body.find(PROJECT_SOURCE_FOLDER), std::string::npos) << path;
    }
}

// The bad-input decks and models of the suite, and every example cut short, fed to the API: each
// gets an answer, and the server goes on answering.
TEST(Server, BadInputNeverStopsTheServer) {
    std::vector<std::pair<std::string, std::string>> bodies;  // content type, body
    for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_FOLDER) / "fuzz" / "corpus")) {
        if (entry.path().extension() == ".md") continue;
        bodies.emplace_back(contentTypeOf(entry.path()), testing::readFile(entry.path()));
    }
    for (const fs::path& input : exampleInputs()) {
        const std::string text = testing::readFile(input);
        for (std::size_t cut = 40; cut < text.size(); cut += text.size() / 5)
            bodies.emplace_back(contentTypeOf(input), text.substr(0, cut));
    }
    bodies.emplace_back("text/plain", std::string("\0\xff\xfe\n1 2 3\n", 10));
    bodies.emplace_back("application/toml", "[[stages]]\ntitle = \"\xff\"\n");
    // A deck that solves under a title that is not UTF-8.
    const std::string deck = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "cantileverSheetPileInSand.dat");
    bodies.emplace_back("text/plain", "TITLE \xff\xfe" + deck.substr(deck.find('\n')));

    RunningServer server;
    auto client = server.client();
    for (const auto& [type, body] : bodies) {
        const auto res = client.Post("/api/analyses", body, type.c_str());
        ASSERT_TRUE(res) << body.substr(0, 200);
        EXPECT_TRUE(res->status == 200 || res->status == 422) << res->status << ": " << res->body.substr(0, 300);
        EXPECT_TRUE(json::accept(res->body)) << res->body.substr(0, 300);
        if (type != "application/toml") continue;
        // The form's reading of the same model file.
        const auto tree = client.Post("/api/model/tree", body, type.c_str());
        ASSERT_TRUE(tree) << body.substr(0, 200);
        EXPECT_TRUE(tree->status == 200 || tree->status == 422) << tree->status << ": " << tree->body.substr(0, 300);
        EXPECT_TRUE(json::accept(tree->body)) << tree->body.substr(0, 300);
    }
    const auto res = client.Get("/api/examples");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

// POST /api/pdf: the report kestro --pdf prints, or the input's errors before any print.
TEST(Server, PrintsTheReportAsPdf) {
    const fs::path input = fs::path(KESTRO_EXAMPLES_DIR) / "freeStandingSheetPile.toml";
    const std::string title = "FREE-STANDING SHEET-PILE WALL ON USER P-Y CURVES";
    RunningServer server;
    auto client = server.client();
    std::string model = testing::readFile(input);
    model.replace(model.find("increments = "), 13, "increments = -");
    auto res = client.Post("/api/pdf", model, "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422) << res->body;
    EXPECT_EQ(json::parse(res->body).at("errors").at(0).at("path"), "wall.increments") << res->body;
    res = client.Post("/api/pdf", "x", "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);

    if (app::findChromium().empty())
        GTEST_SKIP() << "headless Chromium is missing (scripts/ensure-dependencies.sh --with-chromium installs it)";
    res = client.Post("/api/pdf", testing::readFile(input), "application/toml");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body.substr(0, 300);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment; filename=\"model.pdf\"");
    EXPECT_EQ(res->body.rfind("%PDF-", 0), 0u) << res->body.substr(0, 40);
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return;
    TemporaryDirectory folder;
    const fs::path pdf = folder.write("model.pdf", res->body);
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + (folder / "model.txt").string() + "'").c_str()), 0);
    EXPECT_NE(testing::readFile(folder / "model.txt").find(title), std::string::npos);
}

// Without Chromium on the PATH the print answers 503 with how to install it, and no path.
TEST(Server, AReportThatCannotBePrintedAnswers503) {
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    TemporaryDirectory empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    ServiceResponse failed;
    {
        RunningServer server;
        const auto res = server.client().Post(
            "/api/pdf", testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.toml"), "application/toml");
        if (res) failed = {res->status, res->get_header_value("Content-Type"), res->body};
    }
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(failed.status, 503) << failed.body;
    EXPECT_EQ(failed.body,
              R"x({"errors":[{"line":0,"message":"printing the report needs headless Chromium, which this machine )x"
              R"x(lacks (scripts/ensure-dependencies.sh --with-chromium installs it)","path":""}]})x");
}

TEST(Server, AnAnalysisBeyondTheTimeLimitIsAnsweredWith504) {
    RunningServer server(ServerOptions{.analysesAtOnce = 1, .timeLimit = std::chrono::milliseconds(1)});
    auto client = server.client();
    const auto res = client.Post("/api/analyses",
                                 testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml"),
                                 "application/toml");
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->status == 504 || res->status == 503) << res->status;
}

}  // namespace
}  // namespace kestro::server
