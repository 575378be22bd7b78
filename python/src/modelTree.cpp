// A model file as a tree of named fields: paths parsed and followed through the TOML tables.
#include "modelTree.h"

#include "input/modelFile.h"
#include "input/modelNesting.h"

#include <charconv>
#include <sstream>

namespace kestro::python {
namespace {

// The largest size_t stands for `[*]` among a step's positions, beside real positions that start
// at 1.
constexpr std::size_t everyElement = static_cast<std::size_t>(-1);

// One step of a path: a key, then array positions counted from 1 (everyElement for `[*]`).
struct PathStep {
    std::string key;
    std::vector<std::size_t> positions;
};

// The steps of a path; nothing when the path is malformed.
std::optional<std::vector<PathStep>> stepsOf(std::string_view path) {
    std::vector<PathStep> steps;
    std::size_t i = 0;
    // The loop ends only through the break below or a return. A dot at the very end, as in "a.",
    // starts one more step whose key is empty, so the path is refused.
    while (i <= path.size()) {
        PathStep step;
        while (i < path.size() && path[i] != '.' && path[i] != '[') step.key += path[i++];
        // Refuses an empty path and any step without a name, such as ".a", "a..b" or "[1]".
        if (step.key.empty()) return std::nullopt;
        while (i < path.size() && path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inside = path.substr(i + 1, close - i - 1);
            std::size_t position = 0;
            if (inside == "*") {
                position = everyElement;
            } else {
                // The number must fill the whole bracket and be above 0. So "[]", "[1x]" and "[0]"
                // all make the path malformed.
                const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), position);
                if (error != std::errc() || end != inside.data() + inside.size() || position == 0) return std::nullopt;
            }
            step.positions.push_back(position);
            i = close + 1;
        }
        steps.push_back(std::move(step));
        if (i == path.size()) break;
        // After a name and its brackets, only a dot may follow. For example, "a[1]b" is refused.
        if (path[i] != '.') return std::nullopt;
        ++i;
    }
    return steps;
}

// Every node the path reaches (several through `[*]`).
std::vector<toml::node*> follow(toml::table& root, const std::vector<PathStep>& steps) {
    // The set of reached nodes starts at the root, and each step maps every node in it to its
    // children. Nodes that are not tables simply drop out, so a path running through a plain value
    // reaches nothing.
    std::vector<toml::node*> nodes{&root};
    for (const PathStep& step : steps) {
        std::vector<toml::node*> next;
        for (toml::node* node : nodes) {
            toml::table* table = node->as_table();
            if (!table) continue;
            // A key of "*" takes every child of the table, whatever its name.
            if (step.key == "*") {
                for (auto& [key, child] : *table) next.push_back(&child);
            } else if (toml::node* child = table->get(step.key)) {
                next.push_back(child);
            }
        }
        // Each position descends one level of nested arrays in turn. For "m[2][1]", the code takes
        // element 2 of m, then element 1 of that.
        for (std::size_t position : step.positions) {
            std::vector<toml::node*> elements;
            for (toml::node* node : next) {
                toml::array* array = node->as_array();
                if (!array) continue;
                if (position == everyElement) {
                    for (toml::node& element : *array) elements.push_back(&element);
                } else if (position <= array->size()) {
                    elements.push_back(array->get(position - 1));
                }
            }
            next = std::move(elements);
        }
        nodes = std::move(next);
    }
    return nodes;
}

const toml::node* single(const toml::table& root, const std::string& path) {
    const auto steps = stepsOf(path);
    // The empty path names the root itself. This check comes before the malformed test because
    // stepsOf refuses an empty path.
    if (path.empty()) return &root;
    if (!steps) return nullptr;
    // The shown code of follow only reads the tree, so the const is set aside only to share it.
    const auto nodes = follow(const_cast<toml::table&>(root), *steps);
    // Readers need exactly one node. A path that reaches none, or several through `*` or `[*]`,
    // counts as absent.
    return nodes.size() == 1 ? nodes.front() : nullptr;
}

}  // namespace

ParsedModel parseModel(std::string_view text, std::string_view fileName) {
    // The checks run in order, and the first fault found is the only one reported. A nonzero
    // result is the line of the fault.
    if (const int line = input::lineOfStrayNonAscii(text)) {
        std::ostringstream fault;
        fault << fileName << ':' << line << ": a character outside quotes and comments that is not ASCII: "
              << "names and numbers are written in ASCII";
        return ParsedModel{std::nullopt, fault.str()};
    }
    if (const int line = input::lineOfDeepNesting(text)) {
        std::ostringstream fault;
        fault << fileName << ':' << line << ": " << input::deepNestingMessage();
        return ParsedModel{std::nullopt, fault.str()};
    }
    try {
        return ParsedModel{ModelTree(toml::parse(text, fileName)), {}};
    } catch (const toml::parse_error& error) {
        std::ostringstream fault;
        // Reports the line where the TOML reader's error begins.
        fault << fileName << ':' << error.source().begin.line << ": " << error.description();
        return ParsedModel{std::nullopt, fault.str()};
    }
}

std::string ModelTree::text() const {
    std::ostringstream out;
    out << root_ << '\n';
    return out.str();
}

// Gives "" for absent, malformed or many-node paths alike.
std::string ModelTree::kind(const std::string& path) const {
    const toml::node* node = single(root_, path);
    if (!node) return "";
    if (node->is_table()) return "table";
    if (node->is_array()) return "array";
    return "value";
}

std::vector<std::string> ModelTree::keys(const std::string& path) const {
    std::vector<std::string> out;
    const toml::node* node = single(root_, path);
    if (const toml::table* table = node ? node->as_table() : nullptr) {
        for (const auto& [key, value] : *table) out.emplace_back(key.str());
    }
    return out;
}

std::size_t ModelTree::length(const std::string& path) const {
    const toml::node* node = single(root_, path);
    const toml::array* array = node ? node->as_array() : nullptr;
    return array ? array->size() : 0;
}

std::optional<LeafValue> ModelTree::get(const std::string& path) const {
    const toml::node* node = single(root_, path);
    if (!node) return std::nullopt;
    // Exact matching keeps an integer from being read as a real. Any other kind of value, or a
    // table or array, gives nothing.
    if (const auto v = node->value_exact<double>()) return LeafValue(*v);
    if (const auto v = node->value_exact<std::int64_t>()) return LeafValue(*v);
    if (const auto v = node->value_exact<std::string>()) return LeafValue(*v);
    if (const auto v = node->value_exact<bool>()) return LeafValue(*v);
    return std::nullopt;
}

template <class T>
std::string ModelTree::setValue(const std::string& path, T value) {
    // A successful parse has at least one step, so back() is always valid here.
    auto steps = stepsOf(path);
    if (!steps) return "not a field path (names joined by dots, arrays counted from 1: stages[2].tieBacks[1].prestress)";
    // Copied before pop_back removes it.
    const PathStep last = steps->back();
    steps->pop_back();
    if (last.key == "*") return "a path ends in the name of a field, not *";
    std::vector<toml::node*> parents{&root_};
    for (const PathStep& step : *steps) {
        // Tables the model leaves out (their fields at their defaults) are created on the way.
        if (step.positions.empty() && step.key != "*") {
            for (toml::node* parent : parents) {
                toml::table* table = parent->as_table();
                if (table && !table->contains(step.key)) table->insert(step.key, toml::table{});
            }
        }
        std::vector<toml::node*> next;
        for (toml::node* parent : parents) {
            if (toml::table* table = parent->as_table()) {
                // Follows the single step from each parent, widening the set through `*` or `[*]`.
                const auto reached = follow(*table, {step});
                next.insert(next.end(), reached.begin(), reached.end());
            }
        }
        parents = std::move(next);
    }
    std::size_t changed = 0;
    for (toml::node* parent : parents) {
        toml::table* table = parent->as_table();
        if (!table) continue;
        // A plain last key is created or overwritten. Whatever stood there, even a table or an
        // array, is replaced.
        if (last.positions.empty()) {
            // A whole number given to a field that holds a real stays a real.
            const toml::node* old = table->get(last.key);
            if constexpr (std::is_same_v<T, std::int64_t>) {
                if (old && old->is_floating_point()) {
                    // For example, setting 3 where the field held 2.5 stores 3.0.
                    table->insert_or_assign(last.key, static_cast<double>(value));
                    ++changed;
                    continue;
                }
            }
            table->insert_or_assign(last.key, value);
            ++changed;
            continue;
        }
        // An element of an array of values: the array is the path less its last position.
        const PathStep arrayStep{last.key, {last.positions.begin(), last.positions.end() - 1}};
        for (toml::node* node : follow(*table, {arrayStep})) {
            toml::array* array = node->as_array();
            if (!array) continue;
            for (std::size_t i = 0; i < array->size(); ++i) {
                if (last.positions.back() != everyElement && last.positions.back() != i + 1) continue;
                // Tables or arrays inside the array are left untouched. Only plain values are
                // replaced, in place.
                if (!(*array)[i].is_value()) continue;
                array->replace(array->cbegin() + static_cast<std::ptrdiff_t>(i), value);
                ++changed;
            }
        }
    }
    // Nothing changed means the path reached no table or element. This includes a position past an
    // array's end, since no element is appended.
    return changed > 0 ? "" : "no such field";
}

std::string ModelTree::set(const std::string& path, double value) { return setValue(path, value); }
std::string ModelTree::set(const std::string& path, std::int64_t value) { return setValue(path, value); }
std::string ModelTree::set(const std::string& path, const std::string& value) { return setValue(path, value); }

}  // namespace kestro::python
