// The fuzz target of the model file: the bytes as model text, and as a recipe for a text of dotted
// headers and keys, inline tables and arrays, strings and comments nested to any depth.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "input/modelFile.h"
#include "input/modelNesting.h"

namespace {

// The largest text a recipe builds: the server takes model texts up to 1 MB.
constexpr std::size_t maxTextSize = 1u << 20;

// Reads the recipe byte by byte; past its end every read is 0.
class Recipe {
public:
    Recipe(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    unsigned byte() { return at_ < size_ ? data_[at_++] : 0u; }
    // A repeat count that reaches the deep texts quickly: 1 to 4 from one byte, up to 2^17 from two.
    std::size_t count() {
        const unsigned first = byte();
        if ((first & 0x80u) == 0) return 1 + (first & 0x03u);
        return 1 + (((first & 0x7fu) << 8 | byte()) << 3);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One name of a key or header: bare, or quoted so that the dots and brackets in it are text.
std::string name(Recipe& recipe) {
    static constexpr std::string_view names[] = {"a", "wall", "soil", "layers", "\"a.b\"", "'x[y]'", "\"}\"",
                                                 "stages", "1", "_", "\"\\\"\"", "\"\""};
    return std::string(names[recipe.byte() % std::size(names)]);
}

std::string dotted(Recipe& recipe, std::size_t parts) {
    std::string text = name(recipe);
    const std::string repeated = name(recipe);
    for (std::size_t i = 1; i < parts && text.size() < maxTextSize; ++i) text += (i % 7 == 3 ? " . " : ".") + repeated;
    return text;
}

std::string scalar(Recipe& recipe) {
    static constexpr std::string_view values[] = {"1",         "1.5",        "\"x.y\"",       "'[a.b]'",  "true",
                                                  "\"\"\"a\n[b.c]\n\"\"\"", "'''{\n'''",  "1979-05-27", "\"2 m\"",
                                                  "-inf",      "\"# {\""};
    return std::string(values[recipe.byte() % std::size(values)]);
}

std::string build(Recipe& recipe) {
    std::string text;
    while (!recipe.done() && text.size() < maxTextSize) {
        const unsigned op = recipe.byte() % 12;
        const std::size_t n = op < 8 ? recipe.count() : 1;
        switch (op) {
            case 0: text += "\n[" + dotted(recipe, n) + "]\n"; break;
            case 1: text += "\n[[" + dotted(recipe, n) + "]]\n"; break;
            case 2: text += dotted(recipe, n) + " = "; break;
            case 3:
                for (std::size_t i = 0; i < n && text.size() < maxTextSize; ++i) text += "{ " + name(recipe) + " = ";
                break;
            case 4: text.append(std::min(n, maxTextSize), '['); break;
            case 5:
                for (std::size_t i = 0; i < n && text.size() < maxTextSize; ++i) text += " }";
                break;
            case 6: text.append(std::min(n, maxTextSize), ']'); break;
            case 7:
                for (std::size_t i = 0; i < n && text.size() < maxTextSize; ++i) text += scalar(recipe) + ", ";
                break;
            case 8: text += scalar(recipe); break;
            case 9: text += "\n"; break;
            case 10: text += " # [x.y.z] { \"\n"; break;
            default: text += ", "; break;
        }
    }
    return text;
}

// The depth of a TOML tree, walked without recursion: the root is level 0.
int treeDepth(const toml::table& root) {
    int deepest = 0;
    std::vector<std::pair<const toml::node*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (const toml::table* table = node->as_table()) {
            for (const auto& entry : *table) pending.emplace_back(&entry.second, depth + 1);
        } else if (const toml::array* array = node->as_array()) {
            for (const toml::node& element : *array) pending.emplace_back(&element, depth + 1);
        }
    }
    return deepest;
}

// The model reader never crashes on the text; a text it lets through to the TOML reader yields a
// tree no deeper than the measured nesting allows.
void check(std::string_view text) {
    const kestro::input::ModelReadResult model = kestro::input::readModel(text, "walls.toml");
    (void)model;
    if (kestro::input::lineOfStrayNonAscii(text) != 0 || kestro::input::lineOfDeepNesting(text) != 0) return;
    try {
        const toml::table root = toml::parse(text, std::string_view("walls.toml"));
        if (const int depth = treeDepth(root); depth > kestro::input::maxModelNesting) {
            std::fprintf(stderr, "a text measured within the nesting limit yields a tree %d levels deep\n", depth);
            std::abort();
        }
    } catch (const toml::parse_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    Recipe recipe(data, size);
    check(build(recipe));
    return 0;
}
