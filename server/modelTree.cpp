// The model file as a JSON tree for the page's form.
#include "modelTree.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>
#include <toml++/toml.h>

#include "input/modelFile.h"
#include "input/modelNesting.h"

namespace kestro::server {
namespace {

using nlohmann::json;

constexpr std::string_view modelName = "model.toml";

json treeOf(const toml::node& node) {
    if (const toml::table* table = node.as_table()) {
        json object = json::object();
        for (const auto& [key, value] : *table) object[std::string(key.str())] = treeOf(value);
        return object;
    }
    if (const toml::array* array = node.as_array()) {
        json list = json::array();
        for (const toml::node& value : *array) list.push_back(treeOf(value));
        return list;
    }
    if (const auto* integer = node.as_integer()) return integer->get();
    if (const auto* real = node.as_floating_point()) {
        // JSON has no infinity or NaN: the text the model reader refuses stays visible as text.
        const double value = real->get();
        if (std::isfinite(value)) return value;
        return value != value ? "nan" : value > 0 ? "inf" : "-inf";
    }
    if (const auto* text = node.as_string()) return text->get();
    if (const auto* flag = node.as_boolean()) return flag->get();
    std::ostringstream written;  // dates and times, which no field takes
    node.visit([&](const auto& value) { written << value; });
    return written.str();
}

}  // namespace

ServiceResponse modelTree(std::string_view text) {
    // Text outside quotes and comments that is not ASCII goes no further, as in the model reader:
    // the TOML library misreads some such characters. Nor does text nested without bound, which
    // would exhaust the stack of the reader and of the walk below. The reader's own message names
    // the line.
    if (input::lineOfStrayNonAscii(text) != 0 || input::lineOfDeepNesting(text) != 0)
        return jsonResponse(422, json{{"errors", modelErrors(input::readModel(text, modelName).errors)}});
    try {
        const toml::table root = toml::parse(text, modelName);
        return jsonResponse(200, json{{"tree", treeOf(root)}});
    } catch (const toml::parse_error& error) {
        const json fault = {{"path", ""}, {"line", error.source().begin.line}, {"message", std::string(error.description())}};
        return jsonResponse(422, json{{"errors", json::array({fault})}});
    }
}

}  // namespace kestro::server
