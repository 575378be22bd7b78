// Small edits of a test's input text.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kestro::testing {

// `text` with the first `from` replaced by `to`; a `from` that is not there fails the test.
inline std::string withReplaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace kestro::testing
