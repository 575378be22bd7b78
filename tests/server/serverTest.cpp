// kestro serve over HTTP on a loopback port the test opens and closes: the API's answers against
// the command line's, its limits, and bad input that never stops it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysisJob.h"
#include "analysisService.h"
#include "httpServer.h"
#include "pdfReport.h"
#include "support/temporaryDirectory.h"

namespace kestro::server {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TemporaryDirectory;

// The server and the command-line run share this clock, so the dates and times in their reports
// and results match, and whole answers can be compared.
LocalDateTime fixedTime() { return {2001, 2, 1, 13, 45, 30}; }

// A server on a free loopback port for the test, stopped at its end.
class RunningServer {
public:
    // Port 0 lets the system pick any free port. Host, port and clock are always overridden, but
    // the limits passed in are kept.
    explicit RunningServer(ServerOptions options = {}) {
        options.host = "127.0.0.1";
        options.port = 0;
        options.clock = fixedTime;
        server_ = std::make_unique<Server>(options);
        std::string error;
        // Binding on the calling thread makes a failure throw here, not inside the listening
        // thread.
        if (!server_->bind(error)) throw std::runtime_error(error);
        // The wait after this keeps a test's first request from racing the start of listen().
        thread_ = std::thread([this] { server_->listen(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The server is stopped before the join, since listen() returns only once the server is
    // stopped; joining first would wait forever.
    ~RunningServer() {
        server_->stop();
        thread_.join();
    }
    // Each call gives a fresh client. The 120 s read timeout leaves room for slow answers, such as
    // fifty analyses running at once.
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_read_timeout(120, 0);
        return c;
    }
    int port() const { return server_->port(); }

private:
    // Made in the constructor before thread_ starts. The destructor joins thread_ before either
    // member is destroyed.
    std::unique_ptr<Server> server_;
    std::thread thread_;
};

// A connection that sends exactly the bytes it is given, as a hostile or broken client would.
class RawConnection {
public:
    // Send and receive timeouts of 10 s bound every call, so a server that neither answers nor
    // closes ends the test instead of hanging it.
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval wait{10, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        // Tests assert connected() before they send anything.
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    // Copies are deleted because two objects would close the same descriptor.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // False once the server no longer takes bytes.
    bool send(std::string_view bytes) {
        // Loops because send may take fewer bytes than offered. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            // Zero or -1 means the server closed or reset the connection, or the timeout ran out.
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // What the server sends until it closes the connection (or 10 s pass).
    std::string receive() {
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
            // recv gives 0 on an orderly close and -1 on a timeout or reset. Either way, reading
            // ends with what has arrived so far.
            if (got <= 0) return text;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int socket_;
    bool connected_ = false;
};

std::string contentTypeOf(const fs::path& file) {
    // Only .toml files are sent as models; every other file, .dat included, is sent as a deck.
    return file.extension() == ".toml" ? "application/toml" : "text/x-kestro-deck";
}

// The results document the command line writes with --json for `input`, under the run name "model".
json commandLineResults(const fs::path& input) {
    TemporaryDirectory folder;
    // The copy is named "model" to match the run name the server uses: for example, walls.toml is
    // copied to model.toml, so the results come out as model.json.
    const fs::path copy = folder / ("model" + input.extension().string());
    fs::copy_file(input, copy);
    std::ostringstream console;
    // The run uses the same fixed clock as the server, and its console output is caught and not
    // checked.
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
    // Sorted because directory order is unspecified, and the tests pick inputs by index.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(Server, FiftyConcurrentAnalysesAnswerAsTheCommandLine) {
    const std::vector<fs::path> inputs = exampleInputs();
    ASSERT_GE(inputs.size(), 10u);
    // The expected results are worked out before the server starts, one command-line run per
    // example.
    std::map<fs::path, json> expected;
    for (const fs::path& input : inputs) expected[input] = commandLineResults(input);

    RunningServer server;
    std::vector<std::future<std::pair<int, std::string>>> answers;
    for (std::size_t i = 0; i < 50; ++i) {
        // Steps through the inputs seven at a time. With 10 inputs, i = 0..9 picks 0, 7, 4, 1, 8,
        // 5, 2, 9, 6, 3, so each example comes up five times in the fifty requests.
        const fs::path input = inputs[(i * 7) % inputs.size()];
        // input is captured by value because the loop variable changes. server is captured by
        // reference: every future is read before server goes out of scope.
        answers.push_back(std::async(std::launch::async, [&server, input] {
            auto client = server.client();
            const auto res = client.Post("/api/analyses", testing::readFile(input), contentTypeOf(input).c_str());
            // A failed request becomes status 0, with the library's error text as the body, so the
            // check below reports it instead of reading an empty result.
            return res ? std::pair{res->status, res->body} : std::pair{0, httplib::to_string(res.error())};
        }));
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Recomputes the same index formula to find which input each answer belongs to.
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
    // Without decompression, the client keeps the bytes as sent, so any Content-Encoding the
    // server chose would show in the headers.
    client.set_decompress(false);
    const fs::path input = fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml";
    const auto res = client.Post("/api/analyses", {{"Accept-Encoding", "gzip, deflate, br"}},
                                 testing::readFile(input), "application/toml");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(res->has_header("Content-Encoding")) << res->get_header_value("Content-Encoding");
    // The body parses as it arrives and equals the command line's results.
    EXPECT_EQ(json::parse(res->body).at("results"), commandLineResults(input));
}

TEST(Server, BadInputAnswers422WithThePlaceOfTheFault) {
    RunningServer server;
    auto client = server.client();
    std::string model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml");
    // "increments = 60" is 15 characters, the length replaced next. A fault in the model's values
    // is named by its key path and a line.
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
    // "bottomDepth = 5.0" is 17 characters. This fault is named by stage, layer and value index,
    // not by a key path, because the analysis finds it rather than the reader.
    model.replace(model.find("bottomDepth = 5.0"), 17, "bottomDepth = -5.0");
    res = client.Post("/api/analyses", model, "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_EQ(json::parse(res->body).at("errors").at(0).at("path"), "stages[1]: soil layer 1 of 2, value 2") << res->body;

    // A deck with a field that is not a number is also refused with 422 and at least one error.
    res = client.Post("/api/analyses", "TITLE\n1 2 x\n", "text/x-kestro-deck");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422) << res->body;
    EXPECT_FALSE(json::parse(res->body).at("errors").empty());
}

TEST(Server, RefusesWhatItDoesNotServe) {
    RunningServer server;
    {
        // A body over 1 MB is refused from its stated length, before it is read: the client that
        // would send the rest may find the connection closed under it, so the test sends only the
        // head and reads the answer.
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected());
        // Only the head is sent, with a Content-Length one byte over 1 MB (1048577), and no body.
        ASSERT_TRUE(connection.send("POST /api/analyses HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                    "\r\nContent-Type: text/x-kestro-deck\r\nContent-Length: " +
                                    std::to_string((1 << 20) + 1) + "\r\n\r\n"));
        const std::string answer = connection.receive();
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413") << answer;
    }
    auto client = server.client();
    // A body type the server does not take gets 415 before its contents are looked at.
    auto res = client.Post("/api/analyses", "x", "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);
    res = client.Get("/api/examples/noSuchExample");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // A path that climbs out of the page folder gets 404, like any unknown page.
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

    // The example comes back byte for byte as the file in the examples folder.
    res = client.Get("/api/examples/threeStageExcavation");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string model = res->body;
    EXPECT_EQ(model, testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml"));

    // Model to deck, deck to model, then model to deck again. The two decks must be equal.
    res = client.Post("/api/convert", model, "application/toml");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string deck = res->body;
    res = client.Post("/api/convert", deck, "text/x-kestro-deck");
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
        // PROJECT_SOURCE_FOLDER is the source folder's path, and it must not appear in the page or
        // in any API body.
        EXPECT_EQ(res->body.find(PROJECT_SOURCE_FOLDER), std::string::npos) << path;
    }
}

// The bad-input decks and models of the suite, and every example cut short, fed to the API: each
// gets an answer, and the server goes on answering.
TEST(Server, BadInputNeverStopsTheServer) {
    // The .md files in the corpus folder are skipped; every other file is sent with the type its
    // extension gives.
    std::vector<std::pair<std::string, std::string>> bodies;  // content type, body
    for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_FOLDER) / "fuzz" / "corpus")) {
        if (entry.path().extension() == ".md") continue;
        bodies.emplace_back(contentTypeOf(entry.path()), testing::readFile(entry.path()));
    }
    for (const fs::path& input : exampleInputs()) {
        const std::string text = testing::readFile(input);
        // Cuts from 40 bytes on, in steps of a fifth of the length: a 1000-byte file gives
        // prefixes of 40, 240, 440, 640 and 840 bytes, each shorter than the whole.
        for (std::size_t cut = 40; cut < text.size(); cut += text.size() / 5)
            bodies.emplace_back(contentTypeOf(input), text.substr(0, cut));
    }
    // The length of 10 is given because the text starts with a NUL, where a plain C-string
    // constructor would stop.
    bodies.emplace_back("text/x-kestro-deck", std::string("\0\xff\xfe\n1 2 3\n", 10));
    bodies.emplace_back("application/toml", "[[stages]]\ntitle = \"\xff\"\n");
    // A deck that solves under a title that is not UTF-8.
    const std::string deck = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "cantileverSheetPileInSand.dat");
    // Swaps the deck's first line for a title of bytes that are not UTF-8 and keeps the rest,
    // starting at the first newline.
    bodies.emplace_back("text/x-kestro-deck", "TITLE \xff\xfe" + deck.substr(deck.find('\n')));

    RunningServer server;
    auto client = server.client();
    for (const auto& [type, body] : bodies) {
        const auto res = client.Post("/api/analyses", body, type.c_str());
        ASSERT_TRUE(res) << body.substr(0, 200);
        // Each body gets 200 or 422, never another status or a dropped connection, and the body
        // always parses as JSON.
        EXPECT_TRUE(res->status == 200 || res->status == 422) << res->status << ": " << res->body.substr(0, 300);
        EXPECT_TRUE(json::accept(res->body)) << res->body.substr(0, 300);
        // Only models go to the tree endpoint, which answers decks with 415.
        if (type != "application/toml") continue;
        // The form's reading of the same model file.
        const auto tree = client.Post("/api/model/tree", body, type.c_str());
        ASSERT_TRUE(tree) << body.substr(0, 200);
        EXPECT_TRUE(tree->status == 200 || tree->status == 422) << tree->status << ": " << tree->body.substr(0, 300);
        EXPECT_TRUE(json::accept(tree->body)) << tree->body.substr(0, 300);
    }
    // The last request shows the server still answers after all the bad input.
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
    // "increments = " is 13 characters. Adding "-" makes the value negative, a fault found while
    // reading.
    model.replace(model.find("increments = "), 13, "increments = -");
    auto res = client.Post("/api/pdf", model, "application/toml");
    // The error and the wrong-type checks run before the skip, so they hold even in builds without
    // a PDF writer.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422) << res->body;
    EXPECT_EQ(json::parse(res->body).at("errors").at(0).at("path"), "wall.increments") << res->body;
    res = client.Post("/api/pdf", "x", "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);

    if (!app::pdfWriterAvailable()) GTEST_SKIP() << "this build writes no PDF";
    res = client.Post("/api/pdf", testing::readFile(input), "application/toml");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body.substr(0, 300);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment; filename=\"model.pdf\"");
    // rfind from position 0 returning 0 means the body starts with "%PDF-".
    EXPECT_EQ(res->body.rfind("%PDF-", 0), 0u) << res->body.substr(0, 40);
    // Without pdftotext on the system, the test ends here and passes, without checking the title
    // in the text.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return;
    TemporaryDirectory folder;
    const fs::path pdf = folder.write("model.pdf", res->body);
    // The paths are put in single quotes so that spaces in the temporary folder's path do not
    // split the command.
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + (folder / "model.txt").string() + "'").c_str()), 0);
    EXPECT_NE(testing::readFile(folder / "model.txt").find(title), std::string::npos);
}

TEST(Server, AnAnalysisBeyondTheTimeLimitIsAnsweredWith504) {
    // With a 1 ms limit and one place, the analysis cannot end in time; the test takes either 504
    // or 503.
    RunningServer server(ServerOptions{.analysesAtOnce = 1, .timeLimit = std::chrono::milliseconds(1)});
    auto client = server.client();
    const auto res = client.Post("/api/analyses",
                                 testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.toml"),
                                 "application/toml");
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->status == 504 || res->status == 503) << res->status;
}

// A model that never converges: no change of deflection is small enough, and the iteration may go
// on a billion times.
std::string endlessModel() {
    std::string model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.toml");
    // "[wall]\n" is 7 characters, so the keys go right under the table header and belong to the
    // wall table.
    const auto wall = model.find("[wall]\n");
    model.insert(wall + 7, "closureTolerance = -1.0\nmaxIterations = 1000000000\n");
    return model;
}

TEST(Server, AnEndlessAnalysisStopsAtTheDeadlineAndFreesItsPlace) {
    // The iteration limit is raised to a billion so the endless model is not refused before it
    // runs; the default refuses it, as the limits test shows. The 1.5 s time limit then ends it
    // with 504.
    RunningServer server(ServerOptions{.analysesAtOnce = 1,
                                       .timeLimit = std::chrono::milliseconds(1500),
                                       .limits = {.iterations = 1'000'000'000}});
    auto client = server.client();
    auto res = client.Post("/api/analyses", endlessModel(), "application/toml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 504) << res->body.substr(0, 300);
    // The only place is free again: the next analysis is not refused for want of one.
    res = client.Post("/api/analyses", testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.toml"),
                      "application/toml");
    ASSERT_TRUE(res);
    // A second analysis getting 200 with analysesAtOnce = 1 shows the timed-out run gave up its
    // place.
    EXPECT_EQ(res->status, 200) << res->body.substr(0, 300);
}

TEST(Server, StoppingTheServerEndsItsAnalyses) {
    // Three endless analyses compete for one place: one runs, and the others wait or are refused.
    auto server = std::make_unique<RunningServer>(ServerOptions{.analysesAtOnce = 1, .limits = {.iterations = 1'000'000'000}});
    std::vector<std::future<int>> answers;
    for (int i = 0; i < 3; ++i) {
        answers.push_back(std::async(std::launch::async, [&server] {
            auto client = server->client();
            const auto res = client.Post("/api/analyses", endlessModel(), "application/toml");
            return res ? res->status : 0;
        }));
    }
    // The 300 ms pause gives the requests time to reach the server before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.reset();  // returns once every thread of the server has ended
    for (auto& answer : answers) {
        const int status = answer.get();
        // Each request gets 503, or 0 when the connection is cut before any answer.
        EXPECT_TRUE(status == 503 || status == 0) << status;
    }
}

TEST(Server, AnAnalysisBeyondTheLimitsIsRefusedBeforeItRuns) {
    // Only stations is set; the other limits keep their defaults, which give the 100000 iterations
    // in the first message.
    RunningServer server(ServerOptions{.limits = {.stations = 100}});
    auto client = server.client();
    struct Case {
        const char* name;
        std::string body;
        const char* contentType;
        std::string error;
    };
    const Case cases[] = {
        {"a billion iterations", endlessModel(), "application/toml",
         "problem 1 allows 1000000000 iterations; the server analyses at most 100000 per problem"},
        {"three stages of 61 stations", testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "threeStageExcavation.dat"),
         "text/x-kestro-deck", "the problems have 183 stations in all; the server analyses at most 100 in one request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto res = client.Post("/api/analyses", c.body, c.contentType);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 422);
        EXPECT_EQ(json::parse(res->body).at("errors").at(0).at("message"), c.error) << res->body.substr(0, 300);
    }
}

TEST(Server, AStoppedRunAnswers422WithTheStopAndNoPdf) {
    RunningServer server;
    auto client = server.client();
    std::string model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.toml");
    // maxIterations = -1 makes the run stop. Both endpoints then answer 422 with a message, and
    // /api/pdf sends no PDF.
    model.insert(model.find("[wall]\n") + 7, "maxIterations = -1\n");
    for (const char* path : {"/api/analyses", "/api/pdf"}) {
        SCOPED_TRACE(path);
        const auto res = client.Post(path, model, "application/toml");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 422) << res->body.substr(0, 300);
        const json errors = json::parse(res->body).at("errors");
        ASSERT_FALSE(errors.empty()) << res->body.substr(0, 300);
        EXPECT_FALSE(errors.at(0).at("message").get<std::string>().empty());
    }
}

// A page of another site, or one reached under another name (DNS rebinding), cannot drive the
// server; neither can a "simple" request, which a browser sends without asking first.
TEST(Server, ServesOnlyItsOwnPage) {
    RunningServer server;
    const std::string self = "127.0.0.1:" + std::to_string(server.port());
    const std::string model = testing::readFile(fs::path(KESTRO_EXAMPLES_DIR) / "softClayCyclic.toml");
    struct Case {
        const char* name;
        const char* method;
        httplib::Headers headers;
        const char* contentType;
        int status;
    };
    // 403 for an Origin that is not the server's own, 421 for a Host that is not it, and 415 for
    // the two body types a browser sends without asking first. localhost with a matching Origin is
    // accepted like 127.0.0.1.
    const Case cases[] = {
        {"a page of the server itself", "POST", {{"Origin", "http://" + self}}, "application/toml", 200},
        {"the server under localhost", "POST",
         {{"Host", "localhost:" + std::to_string(server.port())}, {"Origin", "http://localhost:" + std::to_string(server.port())}},
         "application/toml", 200},
        {"a foreign origin", "POST", {{"Origin", "http://evil.example"}}, "application/toml", 403},
        {"a foreign host", "GET", {{"Host", "evil.example:" + std::to_string(server.port())}}, "", 421},
        {"a foreign host posting", "POST", {{"Host", "rebound.example"}}, "application/toml", 421},
        {"a simple text body", "POST", {}, "text/plain", 415},
        {"a form", "POST", {}, "application/x-www-form-urlencoded", 415},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = server.client();
        // Only the foreign-host case uses GET; every other case posts the model to /api/analyses.
        const auto res = std::string(c.method) == "GET" ? client.Get("/api/examples", c.headers)
                                                          : client.Post("/api/analyses", c.headers, model, c.contentType);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body.substr(0, 300);
    }
    // The form's reading of a model takes a model, not any body.
    const auto res = server.client().Post("/api/model/tree", model, "text/x-kestro-deck");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);
}

TEST(Server, ConflictingFramingIsRefusedAndTheConnectionClosed) {
    RunningServer server;
    const std::string start = "POST /api/convert HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                              "\r\nContent-Type: application/toml\r\n";
    // Two different Content-Length values, a Content-Length together with chunked, a
    // Transfer-Encoding list, and a length with a sign. Each must get 400 before the body is used.
    const std::string cases[] = {
        start + "Content-Length: 6\r\nContent-Length: 7\r\n\r\nx = 1\n",
        start + "Content-Length: 6\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nx = 1\n\r\n0\r\n\r\n",
        start + "Transfer-Encoding: chunked, identity\r\n\r\n6\r\nx = 1\n\r\n0\r\n\r\n",
        start + "Content-Length: +6\r\n\r\nx = 1\n",
    };
    for (const std::string& request : cases) {
        SCOPED_TRACE(request);
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected());
        ASSERT_TRUE(connection.send(request));
        const std::string reply = connection.receive();  // ends when the server closes
        EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply.substr(0, 200);
    }
}

TEST(Server, AChunkedBodyPastTheLimitIsRefusedWithoutReadingIt) {
    RunningServer server;
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send("POST /api/analyses HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                                "\r\nContent-Type: application/toml\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // Each chunk holds 0x10000 = 65536 bytes, written in hex as "10000". The 1 MB limit is passed
    // after 16 chunks.
    const std::string chunk = "10000\r\n" + std::string(0x10000, '#') + "\r\n";
    std::size_t sent = 0;
    while (sent < (20u << 20) && connection.send(chunk)) sent += 0x10000;
    const std::string reply = connection.receive();
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 200);
    // Reaching 20 MB would mean the server kept reading the body past its limit instead of
    // refusing it.
    EXPECT_LT(sent, 20u << 20) << "the server read the whole body";
}

TEST(Server, ClientsThatTrickleTheirRequestsDoNotHoldOthersUp) {
    RunningServer server;
    std::vector<std::unique_ptr<RawConnection>> slow;
    // A hundred connections each stop partway through the Host header and never finish their
    // requests.
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->send("POST /api/analyses HTTP/1.1\r\nHo"));
    }
    auto client = server.client();
    // The 2 s timeouts fail the test if the stalled connections keep this request waiting.
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    const auto res = client.Get("/api/examples");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
}

}  // namespace
}  // namespace kestro::server
