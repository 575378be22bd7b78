// A model file as a tree of named fields: read and set by path, written back as a model file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <toml++/toml.h>

namespace kestro::python {

// A path names a field as the model's messages do: names joined by dots, arrays counted from 1
// ("stages[2].tieBacks[1].prestress"). When setting, `[*]` stands for every element of an array
// and `*` for every table within a table ("stages[*].soil.layers[1].*.phi": top and bottom).
using LeafValue = std::variant<double, std::int64_t, std::string, bool>;

class ModelTree {
public:
    std::string text() const;                              // the model file
    std::string kind(const std::string& path) const;       // "table", "array", "value" or "" when absent
    std::vector<std::string> keys(const std::string& path) const;  // of a table, in file order
    std::size_t length(const std::string& path) const;     // of an array; 0 otherwise
    std::optional<LeafValue> get(const std::string& path) const;

    // Sets the field at `path`, creating it (and tables on the way) where it is absent. Returns
    // what is wrong with the path, or an empty text.
    std::string set(const std::string& path, double value);
    std::string set(const std::string& path, std::int64_t value);
    std::string set(const std::string& path, const std::string& value);

private:
    friend struct ParsedModel parseModel(std::string_view text, std::string_view fileName);
    explicit ModelTree(toml::table root) : root_(std::move(root)) {}
    template <class T>
    std::string setValue(const std::string& path, T value);
    toml::table root_;
};

struct ParsedModel {
    std::optional<ModelTree> tree;
    std::string fault;  // "FILE:LINE: what the TOML reader found"; empty when parsed
};

// The tree of a model file's text.
ParsedModel parseModel(std::string_view text, std::string_view fileName);

}  // namespace kestro::python
