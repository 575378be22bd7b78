// What the server answers, as values. No answer touches a file or starts a process.
#include "analysisService.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "design/runDesign.h"
#include "embeddedFiles.h"
#include "htmlReport.h"
#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "jsonText.h"
#include "pdfReport.h"
#include "resultDocuments.h"

namespace kestro::server {
namespace {

using nlohmann::json;

// The names that stand for the request's input in messages and in the report header: never a
// path of the machine.
constexpr std::string_view modelName = "model.toml";
constexpr std::string_view deckName = "input.dat";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

json deckError(const input::InputError& e) {
    return json::array({{{"path", e.record}, {"line", e.line}, {"message", e.message()}}});
}

// The title of an example: its first title field.
std::string titleOf(std::string_view model) {
    const std::string_view key = "title = \"";
    const auto at = model.find(key);
    if (at == std::string_view::npos) return {};
    const auto start = at + key.size();
    const auto end = model.find('"', start);
    return std::string(model.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string_view stemOf(std::string_view fileName) { return fileName.substr(0, fileName.rfind('.')); }

// 503 in the form of the input's errors, for a report that cannot be printed on this machine.
ServiceResponse unprintable(std::string_view message) {
    return jsonResponse(503, json{{"errors", json::array({{{"path", ""}, {"line", 0}, {"message", message}}})}});
}

}  // namespace

BodyKind bodyKindOf(std::string_view contentType) {
    const std::string type = lowerCase(contentType.substr(0, contentType.find(';')));
    auto trimmed = type;
    trimmed.erase(std::remove_if(trimmed.begin(), trimmed.end(), [](unsigned char c) { return std::isspace(c); }),
                  trimmed.end());
    if (trimmed == "application/toml" || trimmed == "text/x-toml" || trimmed == "application/x-toml")
        return BodyKind::model;
    // Not text/plain: a browser sends that from any site's page without asking the server first.
    if (trimmed == "text/x-kestro-deck") return BodyKind::deck;
    return BodyKind::unknown;
}

ServiceResponse errorResponse(int status, std::string_view message) {
    return jsonResponse(status, json{{"error", message}});
}

ServiceResponse jsonResponse(int status, const json& document) {
    return {status, "application/json", document.dump(-1, ' ', false, json::error_handler_t::replace)};
}

json modelErrors(const std::vector<input::ModelError>& errors) {
    json list = json::array();
    for (const input::ModelError& e : errors) list.push_back({{"path", e.path}, {"line", e.line}, {"message", e.message}});
    return list;
}

namespace {

// A request's analysis: the run, or the answer that refuses its input.
struct RequestRun {
    std::optional<ServiceResponse> refusal;  // 415 or 422
    RunResult result;
    json warnings = json::array();
};

// The first limit that the run's input exceeds, in words; empty within them.
std::string beyondLimits(const RunInput& input, const RequestLimits& limits) {
    long long stations = 0;
    for (std::size_t i = 0; i < input.problems.size(); ++i) {
        const WallModel& wall = input.problems[i].wall;
        if (wall.maxIterations > limits.iterations)
            return "problem " + std::to_string(i + 1) + " allows " + std::to_string(wall.maxIterations) +
                   " iterations; the server analyses at most " + std::to_string(limits.iterations) + " per problem";
        stations += std::max(wall.incrementCount, 0) + 1LL;
    }
    if (stations > limits.stations)
        return "the problems have " + std::to_string(stations) + " stations in all; the server analyses at most " +
               std::to_string(limits.stations) + " in one request";
    return {};
}

RequestRun runRequest(std::string_view body, std::string_view contentType, const Clock& clock,
                      const Cancellation& cancellation, const RequestLimits& limits) {
    RequestRun run;
    const BodyKind kind = bodyKindOf(contentType);
    if (kind == BodyKind::unknown) {
        run.refusal = errorResponse(415, "the body must be a model file (application/toml) or a deck (text/x-kestro-deck)");
        return run;
    }
    std::string deck;
    RunOptions options;
    options.clock = clock;
    options.keepReport = true;
    options.keepPlotFile = true;
    options.versionText = KESTRO_VERSION;
    options.analysis.cancellation = cancellation;
    if (kind == BodyKind::model) {
        const input::ModelReadResult model = input::readModel(body, modelName);
        if (!model.errors.empty()) {
            run.refusal = jsonResponse(422, json{{"errors", modelErrors(model.errors)}});
            return run;
        }
        if (std::string beyond = beyondLimits(model.run, limits); !beyond.empty()) {
            run.refusal = jsonResponse(422, json{{"errors", json::array({{{"path", ""}, {"line", 0}, {"message", beyond}}})}});
            return run;
        }
        deck = input::writeDeck(model.run);
        options.analysis.capacities = input::givenCapacities(model.run);  // beside the deck, which has none
        options.inputName = "model.dat";
    } else {
        deck = std::string(body);
        options.inputName = std::string(deckName);
        // A deck that does not read is left to the run, whose messages say why.
        if (const auto input = input::readDeck(deck, std::string(deckName))) {
            if (std::string beyond = beyondLimits(*input, limits); !beyond.empty()) {
                run.refusal = jsonResponse(422, json{{"errors", json::array({{{"path", ""}, {"line", 0}, {"message", beyond}}})}});
                return run;
            }
        }
    }
    Engine engine;
    run.result = engine.run(deck, options);
    if (cancellation.requested()) {
        // Nobody reads the answer of an analysis past its deadline: no document is built for it.
        run.refusal = cancellation.cancelled()
                          ? errorResponse(503, "the server is stopping: the analysis was cancelled")
                          : errorResponse(504, "the analysis did not finish within the time limit");
        return run;
    }
    json errors = json::array();
    for (const RunMessage& m : run.result.messages) {
        if (m.kind == RunMessage::Kind::inputError) {
            // A model's faults found by the analysis name the stage (problem) and the record; the
            // line is that of the deck made from it, which the user never sees.
            std::string place = m.record;
            if (m.valueNumber > 0) place += ", value " + std::to_string(m.valueNumber);
            const std::string path = kind == BodyKind::model && m.problemNumber > 0
                                         ? "stages[" + std::to_string(m.problemNumber) + "]: " + place
                                         : place;
            // The message after the place it names ("input.dat:17: problem 1, wall record: ...").
            std::string message = m.text;
            const auto at = place.empty() ? std::string::npos : message.find(place + ": ");
            if (at != std::string::npos) message = message.substr(at + place.size() + 2);
            errors.push_back({{"path", path}, {"line", kind == BodyKind::deck ? m.line : 0}, {"message", message}});
        } else if (m.kind == RunMessage::Kind::warning) {
            run.warnings.push_back({{"problem", m.problemNumber}, {"line", kind == BodyKind::deck ? m.line : 0},
                                    {"message", m.text}});
        }
    }
    // A run that stopped is no answer, even where the stop was not bad input: its reason is the error.
    const bool stopped = run.result.outcome != RunOutcome::solved && run.result.outcome != RunOutcome::noSolution;
    if (errors.empty() && stopped) {
        for (const RunMessage& m : run.result.messages) {
            if (m.kind == RunMessage::Kind::stop)
                errors.push_back({{"path", ""}, {"line", kind == BodyKind::deck ? m.line : 0}, {"message", m.text}});
        }
    }
    if (errors.empty() && (stopped || run.result.problems.empty()))
        errors.push_back({{"path", ""}, {"line", 0}, {"message", "the run ended without analysing a problem"}});
    if (!errors.empty()) run.refusal = jsonResponse(422, json{{"errors", errors}});
    return run;
}

// The results page of --html, drawings and diagrams included, drawn from the run's results.
std::string resultsPage(const RunResult& result, const design::RunDesign& design) {
    return app::htmlPage(app::RunDocumentsInput{"model", result.report, result.results, result.stoppedProblem}, design);
}

}  // namespace

ServiceResponse analyse(std::string_view body, std::string_view contentType, const Clock& clock,
                        const Cancellation& cancellation, const RequestLimits& limits) {
    RequestRun run = runRequest(body, contentType, clock, cancellation, limits);
    if (run.refusal) return std::move(*run.refusal);
    const RunResult& result = run.result;
    // The results document goes in as the command line writes it, without being parsed again; the
    // texts are written straight into the answer, in the order of the names, as the JSON library
    // would write the object, without copying them into a document first.
    // The design answers are assessed once for the document and the page.
    const design::RunDesign design = design::assessRun(result.results);
    const std::string results = app::jsonResults("model", result.results, design);
    const std::string page = resultsPage(result, design);
    std::string answer;
    answer.reserve(results.size() + page.size() + result.report.size() + result.plotFile.size() +
                   result.console.size() + 4096);
    answer += "{\"results\":";
    answer += results;
    answer += ",\"console\":";
    appendJsonString(answer, result.console);
    answer += ",\"errors\":[],\"page\":";
    appendJsonString(answer, page);
    answer += ",\"plotFile\":";
    appendJsonString(answer, result.plotFile);
    answer += ",\"report\":";
    appendJsonString(answer, result.report);
    answer += ",\"warnings\":";
    answer += run.warnings.dump(-1, ' ', false, json::error_handler_t::replace);
    answer += '}';
    return {200, "application/json", std::move(answer)};
}

ServiceResponse analysePdf(std::string_view body, std::string_view contentType, const Clock& clock,
                           const Cancellation& cancellation, const RequestLimits& limits) {
    RequestRun run = runRequest(body, contentType, clock, cancellation, limits);
    if (run.refusal) return std::move(*run.refusal);
    const RunResult& result = run.result;
    const app::RunDocumentsInput input{"model", result.report, result.results, result.stoppedProblem};
    std::string failure;
    std::string pdf = app::pdfReport(input, design::assessRun(result.results), {}, failure);
    if (pdf.empty()) return unprintable(failure);
    ServiceResponse response{200, "application/pdf", std::move(pdf)};
    response.fileName = "model.pdf";
    return response;
}

ServiceResponse listExamples() {
    json list = json::array();
    for (const EmbeddedFile& file : bundledExamples())
        list.push_back({{"name", stemOf(file.name)}, {"title", titleOf(file.content)}});
    return jsonResponse(200, json{{"examples", list}});
}

ServiceResponse example(std::string_view name) {
    for (const EmbeddedFile& file : bundledExamples()) {
        if (stemOf(file.name) == name || file.name == name)
            return {200, "application/toml", std::string(file.content)};
    }
    return errorResponse(404, "no example of that name");
}

ServiceResponse modelSchema() { return {200, "application/schema+json", input::modelJsonSchema()}; }

ServiceResponse convert(std::string_view body, std::string_view contentType) {
    switch (bodyKindOf(contentType)) {
        case BodyKind::model: {
            const input::ModelReadResult model = input::readModel(body, modelName);
            if (!model.errors.empty()) return jsonResponse(422, json{{"errors", modelErrors(model.errors)}});
            return {200, "text/x-kestro-deck", input::writeDeck(model.run)};
        }
        case BodyKind::deck: {
            auto run = input::readDeck(std::string(body), std::string(deckName));
            if (!run) return jsonResponse(422, json{{"errors", deckError(run.error())}});
            return {200, "application/toml", input::writeModel(*run)};
        }
        case BodyKind::unknown: break;
    }
    return errorResponse(415, "the body must be a model file (application/toml) or a deck (text/x-kestro-deck)");
}

}  // namespace kestro::server
