// The model file as a JSON tree for the page's form, as a value: no socket, no file.
#pragma once

#include <string_view>

#include "analysisService.h"

namespace kestro::server {

// POST /api/model/tree: the TOML of a model file read as it stands, none of its fields checked,
// into {"tree": {...}}: tables as objects, arrays as arrays, integers and reals as numbers, texts
// (quantities with their units included) and dates as strings. 422 with {"errors": [{path: "",
// line, message}]} where the text is not TOML.
ServiceResponse modelTree(std::string_view text);

}  // namespace kestro::server
