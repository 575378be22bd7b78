// The nesting of a model file's text, measured before the TOML reader builds its tree.
#pragma once

#include <string>
#include <string_view>

namespace kestro::input {

// How deep tables, dotted keys and inline arrays and tables may nest. A model nests five or six
// levels ([[stages]], soil.layers, an inline curve, the rows of a table); the TOML reader and every
// walk over its tree recurse once per level, so a text nested without bound would exhaust the stack.
constexpr int maxModelNesting = 32;

// The line on which the text first nests deeper than maxModelNesting, or 0. Each name of a header
// counts two levels (a table, and the last table of an array of tables it may pass through), [[ ]]
// one more; each name of a dotted key one level below its table, an inline table or array one more.
// The count never falls below the depth of the tree the TOML reader would build from the same text.
int lineOfDeepNesting(std::string_view text);

// The message for such a line: "tables and keys nest deeper than 32 levels".
std::string deepNestingMessage();

}  // namespace kestro::input
