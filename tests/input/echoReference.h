// The echo lines that the Fortran run-time library wrote from the same layouts and values
// (tests/input/data/echoReference.f90), as a check of the echoes that the formatter did not write.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestro::testing {

// Lines `first` to `first + count - 1` (from 1) of the reference file.
inline std::vector<std::string> echoReferenceLines(int first, int count) {
    std::ifstream file(KESTRO_TEST_DATA_DIR "/input/data/echoReference.txt");
    std::vector<std::string> lines;
    std::string line;
    for (int number = 1; std::getline(file, line) && number < first + count; ++number) {
        if (number >= first) lines.push_back(line);
    }
    return lines;
}

// Every line appears in the report as a whole line, in the given order.
inline void expectLinesInOrder(const std::string& report, const std::vector<std::string>& lines) {
    ASSERT_FALSE(lines.empty()) << "the reference file was not found";
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = report.find("\n" + line + "\n", from);
        ASSERT_NE(at, std::string::npos) << "missing in order: '" << line << "'";
        from = at + line.size() + 1;
    }
}

}  // namespace kestro::testing
