// The nesting of a model file's text, measured before the TOML reader builds its tree.
#include "input/modelNesting.h"

#include <vector>

namespace kestro::input {

int lineOfDeepNesting(std::string_view text) {
    // Strings and comments hold no structure; dots count only where a key is read.
    enum class Text { plain, comment, basic, literal, multiBasic, multiLiteral } inText = Text::plain;
    enum class Part { key, header, value };
    struct Open {
        bool inlineTable;  // { } rather than [ ]
        int depth;         // the level of the table or array itself
    };
    std::vector<Open> open;
    Part part = Part::key;
    int base = 0;          // the level of the table whose keys are read: the last header's
    int segments = 1;      // of the key or header being read
    int valueDepth = 0;    // the level of the value about to be read
    int headerBase = 0;
    int line = 1;
    auto tooDeep = [](int depth) { return depth > maxModelNesting; };
    // Keys inside an inline table belong to it; other keys to the last header's table.
    // A header's name may pass through the last table of an array of tables at every step, which
    // is a level more each: [[a]] then [a.b] reaches a, its last table and b.
    auto headerDepth = [&] { return headerBase + 2 * segments; };
    auto keyBase = [&] { return !open.empty() && open.back().inlineTable ? open.back().depth : base; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (inText != Text::plain) {
            switch (inText) {
                case Text::comment:
                    if (c == '\n') {
                        inText = Text::plain;
                        --i;  // the line end closes the statement below
                    }
                    break;
                case Text::basic:
                    if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                        ++i;
                    } else if (c == '"' || c == '\n') {
                        inText = Text::plain;
                        if (c == '\n') --i;
                    }
                    break;
                case Text::literal:
                    if (c == '\'' || c == '\n') {
                        inText = Text::plain;
                        if (c == '\n') --i;
                    }
                    break;
                case Text::multiBasic:
                    if (c == '\n') {
                        ++line;
                    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                        ++i;
                    } else if (rest.starts_with("\"\"\"")) {
                        inText = Text::plain;
                        i += 2;
                    }
                    break;
                case Text::multiLiteral:
                    if (c == '\n') {
                        ++line;
                    } else if (rest.starts_with("'''")) {
                        inText = Text::plain;
                        i += 2;
                    }
                    break;
                case Text::plain: break;
            }
            continue;
        }
        if (rest.starts_with("\"\"\"")) {
            inText = Text::multiBasic;
            i += 2;
            continue;
        }
        if (rest.starts_with("'''")) {
            inText = Text::multiLiteral;
            i += 2;
            continue;
        }
        switch (c) {
            case '#': inText = Text::comment; break;
            case '"': inText = Text::basic; break;
            case '\'': inText = Text::literal; break;
            case '\n':
                ++line;
                if (open.empty()) {
                    part = Part::key;
                    segments = 1;
                }
                break;
            case '.':
                if (part != Part::value) {
                    ++segments;
                    const int depth = part == Part::header ? headerDepth() : keyBase() + segments;
                    if (tooDeep(depth)) return line;
                }
                break;
            case '=':
                if (part == Part::key) {
                    part = Part::value;
                    valueDepth = keyBase() + segments;
                    if (tooDeep(valueDepth)) return line;
                }
                break;
            case '[':
                if (part == Part::key && open.empty()) {
                    // A header: [a.b] names a table two levels down, [[a.b]] an array of them.
                    part = Part::header;
                    segments = 1;
                    headerBase = 0;
                    if (rest.starts_with("[[")) {
                        headerBase = 1;
                        ++i;
                    }
                    if (tooDeep(headerDepth())) return line;
                } else if (part == Part::value) {
                    open.push_back({false, valueDepth});
                    valueDepth += 1;
                    if (tooDeep(valueDepth)) return line;
                }
                break;
            case ']':
                if (part == Part::header) {
                    base = headerDepth();
                    part = Part::value;  // nothing but a comment follows on the line
                } else if (!open.empty() && !open.back().inlineTable) {
                    open.pop_back();
                }
                break;
            case '{':
                if (part == Part::value) {
                    open.push_back({true, valueDepth});
                    part = Part::key;
                    segments = 1;
                    if (tooDeep(valueDepth + 1)) return line;
                }
                break;
            case '}':
                if (!open.empty() && open.back().inlineTable) {
                    open.pop_back();
                    part = Part::value;
                }
                break;
            case ',':
                if (!open.empty()) {
                    if (open.back().inlineTable) {
                        part = Part::key;
                        segments = 1;
                    } else {
                        part = Part::value;
                        valueDepth = open.back().depth + 1;
                    }
                }
                break;
            default: break;
        }
    }
    return 0;
}

std::string deepNestingMessage() {
    return "tables and keys nest deeper than " + std::to_string(maxModelNesting) + " levels";
}

}  // namespace kestro::input
