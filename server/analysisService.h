// What the server answers, as values: each request of the API translated into a call of the engine
// or the readers and its outcome into a status and a body. No socket, no file, no process.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kestro/engine.h"

namespace kestro::input {
struct ModelError;
}

namespace kestro::server {

struct ServiceResponse {
    ServiceResponse() = default;
    ServiceResponse(int status_, std::string contentType_, std::string body_)
        : status(status_), contentType(std::move(contentType_)), body(std::move(body_)) {}

    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string fileName;  // when set, the answer is a download saved under this name
};

// The kind of input a request body holds, by its content type: a model file for application/toml
// (or text/x-toml), a deck for text/x-kestro-deck. Nothing else is taken: not text/plain, which a
// browser posts from any site's page without asking the server first.
enum class BodyKind { model, deck, unknown };
BodyKind bodyKindOf(std::string_view contentType);

// The largest analysis one request may ask for: what is asked beyond it is refused with 422 before
// anything runs.
struct RequestLimits {
    long long stations = 1'000'000;  // stations (N + 1) summed over every problem and stage
    int iterations = 100'000;        // iterations of one problem
};

// POST /api/analyses: analyses the model or deck in memory. 200 with {"results": the results
// document, "page": the results page of --html, "report": the report text, "plotFile", "console",
// "warnings"}; 422 with {"errors":
// [{path, line, message}]} for bad input, for a run beyond `limits` and for a run that stopped
// (the stop's reason); 415 for
// another content type. An analysis that `cancellation` ends answers 504 past its deadline, 503
// when cancelled, and builds no document.
ServiceResponse analyse(std::string_view body, std::string_view contentType, const Clock& clock,
                        const Cancellation& cancellation = {}, const RequestLimits& limits = {});

// POST /api/pdf: analyses as analyse() does and answers 200 with the printed report of kestro --pdf
// as application/pdf named model.pdf, or the same refusals as analyse(); 503 with {"errors":
// [{"path": "", "line": 0, "message"}]} where this build writes no PDF.
ServiceResponse analysePdf(std::string_view body, std::string_view contentType, const Clock& clock,
                           const Cancellation& cancellation = {}, const RequestLimits& limits = {});

// GET /api/examples: {"examples": [{"name", "title"}]} of the bundled examples.
ServiceResponse listExamples();

// GET /api/examples/NAME: the model file of one example; 404 for another name.
ServiceResponse example(std::string_view name);

// GET /api/schema: the JSON Schema of the model file, whose descriptions give each field's meaning and unit.
ServiceResponse modelSchema();

// POST /api/convert: a model file into a deck (text/x-kestro-deck), a deck into a model file
// (application/toml); 422 with the errors of the input.
ServiceResponse convert(std::string_view body, std::string_view contentType);

// {"error": message} with the status.
ServiceResponse errorResponse(int status, std::string_view message);

// The document as the body of a JSON answer with the status. Text from outside (titles, echoed
// values) may hold bytes that are not UTF-8: they are replaced rather than refused.
ServiceResponse jsonResponse(int status, const nlohmann::json& document);

// The model file's faults as the list of a 422 answer: [{path, line, message}].
nlohmann::json modelErrors(const std::vector<input::ModelError>& errors);

}  // namespace kestro::server
