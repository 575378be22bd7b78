// The nesting measured in a model file's text before it is parsed, and the reader's refusal of deep text.
#include "input/modelNesting.h"

#include <gtest/gtest.h>

#include <string>

#include "input/modelFile.h"

namespace kestro::input {
namespace {

// Repeats name count times with the separator between copies, so joined("a", 3) gives "a.a.a"; a
// count of 1 or less still yields name once.
std::string joined(const std::string& name, int count, const std::string& separator = ".") {
    std::string text = name;
    for (int i = 1; i < count; ++i) text += separator + name;
    return text;
}

// Wraps "1" in count opens and as many closes, so nested("[", "]", 2) is "[[1]]"; a count of 0
// leaves just "1".
std::string nested(const std::string& open, const std::string& close, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += open;
    text += "1";
    for (int i = 0; i < count; ++i) text += close;
    return text;
}

TEST(ModelNesting, CountsHeadersKeysAndInlineValuesUpToTheLimit) {
    // The limit is 32. A header name counts two levels, [[ ]] one more; a key's names one each
    // below its table; an inline table or array one more each.
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    // The leading "x = 1\n" or "\n" in some texts moves the deep line to 2, so the result is the
    // line of the offending text counted from 1; dots spaced with blanks still count, dots and
    // brackets inside quotes, values, comments and multi-line strings do not, and 100 sibling
    // arrays stay one level.
    const Case cases[] = {
        {"a header of 16 names", "[" + joined("a", 16) + "]\n", 0},
        {"a key below it", "[" + joined("a", 16) + "]\nx = 1\n", 2},
        {"a key below a header of 15 names", "[" + joined("a", 15) + "]\nx = 1\n", 0},
        {"a header of 17 names", "x = 1\n[" + joined("a", 17) + "]\n", 2},
        {"an array header one name short", "[[" + joined("a", 15) + "]]\n", 0},
        {"an array header of 16 names", "[[" + joined("a", 16) + "]]\n", 1},
        {"a key of 32 names", joined("a", 32) + " = 1\n", 0},
        {"a key of 33 names", "\n" + joined("a", 33) + " = 1\n", 2},
        {"a key spaced around its dots", joined("a", 33, " . ") + " = 1\n", 1},
        {"a key under a header", "[" + joined("a", 8) + "]\n" + joined("b", 17) + " = 1\n", 2},
        {"dots in quoted names and values", "[\"" + joined("a", 40) + "\"]\n'" + joined("b", 40) +
                                                "' = \"" + joined("c", 40) + "\"\n",
         0},
        {"dots in comments and multi-line strings", "x = \"\"\"\n" + joined("a", 40) + "\n\"\"\" # " +
                                                        joined("b", 40) + "\n",
         0},
        {"brackets in strings and comments", "x = \"" + std::string(40, '[') + "\" # " + std::string(40, '{') +
                                                 "\ny = '''" + std::string(40, '[') + "'''\n",
         0},
        {"arrays 31 deep", "x = " + nested("[", "]", 31) + "\n", 0},
        {"arrays 32 deep", "x = " + nested("[", "]", 32) + "\n", 1},
        {"inline tables 31 deep", "x = " + nested("{ a = ", " }", 31) + "\n", 0},
        {"inline tables 32 deep", "x = " + nested("{ a = ", " }", 32) + "\n", 1},
        {"dotted keys inside inline tables", "x = { " + joined("a", 30) + " = { b.c = 1 } }\n", 1},
        {"siblings of one level", "x = [" + joined("[1]", 100, ", ") + "]\ny = {" + joined("a = 1", 2, ", ") + "}\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineOfDeepNesting(c.text), c.line);
    }
}

TEST(ModelNesting, ReaderRefusesTextNestedWithoutBoundAtItsLine) {
    // Each text is under the server's 1 MB limit and would take the TOML reader's recursion far
    // beyond the stack.
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a header", "title = \"WALL\"\n[" + joined("a", 400'000) + "]\n"},
        {"an array header", "title = \"WALL\"\n[[" + joined("a", 400'000) + "]]\n"},
        {"a dotted key", "title = \"WALL\"\n" + joined("a", 400'000) + " = 1\n"},
        {"inline tables", "title = \"WALL\"\nx = " + nested("{a=", "}", 200'000) + "\n"},
        {"arrays", "title = \"WALL\"\nx = " + nested("[", "]", 400'000) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The formatted text is compared whole, so exactly one error may be reported for each
        // text, under the file name given to both calls.
        EXPECT_EQ(formatModelErrors(readModel(c.text, "deep.toml").errors, "deep.toml"),
                  "deep.toml: line 2: tables and keys nest deeper than 32 levels\n");
    }
}

}  // namespace
}  // namespace kestro::input
