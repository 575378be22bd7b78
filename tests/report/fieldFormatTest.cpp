// Tests single report fields against the reference table written by a Fortran compiler.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/layout.h"
#include "report/lineWriter.h"

namespace kestro::report {
namespace {

// One line of the table: descriptor|value|expected| (the closing bar keeps trailing blanks).
struct ReferenceCase {
    int lineNumber = 0;
    std::string descriptor;
    std::string valueText;
    std::string expected;
};

// The cases of the table; a line that does not split into three texts becomes a case with an
// empty descriptor, so that the test reports it.
std::vector<ReferenceCase> readReferenceTable(const std::string& path) {
    std::vector<ReferenceCase> cases;
    std::ifstream in(path);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        ReferenceCase entry;
        entry.lineNumber = lineNumber;
        const auto first = line.find('|');
        const auto second = first == std::string::npos ? first : line.find('|', first + 1);
        if (second != std::string::npos && line.size() > second + 1 && line.back() == '|') {
            entry.descriptor = line.substr(0, first);
            entry.valueText = line.substr(first + 1, second - first - 1);
            entry.expected = line.substr(second + 1, line.size() - second - 2);
        }
        cases.push_back(entry);
    }
    return cases;
}

// The value of the descriptor's only value field, read from its text; nullopt when the
// descriptor does not hold exactly one value field or the text does not read as its kind.
std::optional<FieldValue> readValue(std::string_view descriptor, const std::string& text) {
    std::optional<FieldKind> kind;
    int fieldCount = 0;
    const char* fault = walkLayout(descriptor, [&](const LayoutItem& item) {
        if (!isValueField(item.kind)) return;
        kind = fieldKindOf(item.kind);
        ++fieldCount;
    });
    if (fault != nullptr || fieldCount != 1) return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    switch (*kind) {
        case FieldKind::integer: {
            long long value = 0;
            auto [last, ec] = std::from_chars(begin, end, value);
            if (ec != std::errc{} || last != end) return std::nullopt;
            return value;
        }
        case FieldKind::real: {
            double value = 0;
            auto [last, ec] = std::from_chars(begin, end, value);
            if (ec != std::errc{} || last != end) return std::nullopt;
            return value;
        }
        case FieldKind::logical:
            if (text != "T" && text != "F") return std::nullopt;
            return text == "T";
        case FieldKind::text:
            return std::string_view(text);
    }
    return std::nullopt;
}

TEST(FieldFormat, MatchesReferenceTable) {
    const auto cases = readReferenceTable(KESTRO_TEST_DATA_DIR "/report/data/fieldReference.txt");
    ASSERT_FALSE(cases.empty()) << "the reference table cannot be read";
    for (const auto& entry : cases) {
        SCOPED_TRACE("line " + std::to_string(entry.lineNumber) + ": " + entry.descriptor + " of " +
                     entry.valueText);
        const auto value = readValue(entry.descriptor, entry.valueText);
        if (!value) {
            ADD_FAILURE() << "the case does not read as a descriptor with one value";
            continue;
        }
        std::string line;
        formatLayout(line, entry.descriptor, std::span(&*value, 1));
        EXPECT_EQ(line, entry.expected);
    }
}

}  // namespace
}  // namespace kestro::report
