// What the server answers, as values: each request of the API translated into a call of the engine
// or the readers and its outcome into a status and a body. No socket, no file.
#pragma once

#include <string>
#include <string_view>

#include "kestro/engine.h"

namespace kestro::server {

struct ServiceResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

// The kind of input a request body holds, by its content type: a model file for application/toml
// (or text/x-toml), a deck for text/plain. Nothing else is taken.
enum class BodyKind { model, deck, unknown };
BodyKind bodyKindOf(std::string_view contentType);

// POST /api/analyses: analyses the model or deck in memory. 200 with {"results": the results
// document, "page": the results page of --html, "report": the report text, "plotFile", "console",
// "warnings"}; 422 with {"errors":
// [{path, line, message}]} for bad input; 415 for another content type.
ServiceResponse analyse(std::string_view body, std::string_view contentType, const Clock& clock);

// GET /api/examples: {"examples": [{"name", "title"}]} of the bundled examples.
ServiceResponse listExamples();

// GET /api/examples/NAME: the model file of one example; 404 for another name.
ServiceResponse example(std::string_view name);

// GET /api/schema: the JSON Schema of the model file, whose descriptions give each field's meaning and unit.
ServiceResponse modelSchema();

// POST /api/convert: a model file into a deck (text/plain), a deck into a model file
// (application/toml); 422 with the errors of the input.
ServiceResponse convert(std::string_view body, std::string_view contentType);

// {"error": message} with the status.
ServiceResponse errorResponse(int status, std::string_view message);

}  // namespace kestro::server
