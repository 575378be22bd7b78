// JSON strings written straight from text give the JSON library's bytes, for every kind of byte.
#include "jsonText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace kestro::server {
namespace {

std::string libraryText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string written(const std::string& text) {
    std::string out = "x";  // appended after what is there
    appendJsonString(out, text);
    return out.substr(1);
}

TEST(JsonString, EscapesAsTheLibrary) {
    const std::string cases[] = {
        "",
        "plain text",
        "quote \" backslash \\ slash /",
        std::string("\0\x01\x08\t\n\x0b\x0c\r\x1f\x7f", 10),
        "en dash \xe2\x80\x93, e acute \xc3\xa9, emoji \xf0\x9f\x98\x80, last \xf4\x8f\xbf\xbf",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(written(text), libraryText(text));
    }
}

// Bytes that are not UTF-8 (overlong forms, surrogates, beyond U+10FFFF, cut sequences, stray
// continuation bytes) among valid characters and runs of plain text (which are passed over eight
// bytes at a time), in random strings from a fixed seed.
TEST(JsonString, ReplacesFaultyUtf8AsTheLibrary) {
    const unsigned char pool[] = {'a', '"', '\\', 0x00, 0x1f, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                  0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0,
                                  0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    std::mt19937 random(20);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof pool - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::bernoulli_distribution plain(0.6);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int k = length(random); k > 0; --k) text += plain(random) ? 'a' : static_cast<char>(pool[pick(random)]);
        ASSERT_EQ(written(text), libraryText(text)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace kestro::server
