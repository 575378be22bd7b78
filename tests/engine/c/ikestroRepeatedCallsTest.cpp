// Every example twice through the exported entry in one process: both calls write the same bytes
// (the report's date and time line aside), whatever call came before.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kestro/kestro.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so a
// missing output still takes part in the comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report with its clock line left out: the two calls may fall in different seconds.
std::string withoutClockLine(const std::string& report) {
    std::istringstream in(report);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // A line is dropped only when it holds both "Date:" and "Time:"; a line with just one of
        // them is kept and compared.
        if (line.find("Date:") == std::string::npos || line.find("Time:") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

std::string callOnce() {
    // A non-zero return becomes a fixed message, so two failing calls compare equal; the size
    // check in main turns that case into a failure.
    if (IKESTRO(KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B) != 0) return "IKESTRO did not return 0";
    // The separators join report, plot and log into one string, so a single comparison covers all
    // three outputs.
    return withoutClockLine(readFile("walls.out")) + "\n--plot--\n" + readFile("walls.plt") + "\n--log--\n" +
           readFile("walls.log");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " EXAMPLES_DIR\n";
        return 2;
    }
    std::vector<fs::path> examples;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.path().extension() == ".dat") examples.push_back(fs::absolute(entry.path()));
    }
    std::sort(examples.begin(), examples.end());
    // mkdtemp rewrites the XXXXXX in place, so pattern afterwards names the folder that is removed
    // at the end.
    char pattern[] = "/tmp/kestro-ikestro-XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) return 2;
    int failures = 0;
    for (const fs::path& example : examples) {
        fs::copy_file(example, "walls.dat", fs::copy_options::overwrite_existing);
        // Rewritten for each example so that the hand-off file names walls.dat and the three
        // outputs that callOnce reads.
        std::ofstream("NAMES.dat") << "2.0\n\n\n\nwalls.dat\nwalls.out\nwalls.plt\nwalls.log\npy.tmp\npressure.tmp\n";
        const std::string first = callOnce();
        const std::string second = callOnce();
        // Fewer than 1000 bytes also counts as failure, which catches two identical error
        // messages.
        if (first != second || first.size() < 1000) {
            std::cerr << "FAILED: " << example.filename().string() << ": the second call wrote other bytes\n";
            ++failures;
        }
    }
    std::error_code ignored;
    // Steps out of the folder before removing it; errors from either step are ignored.
    fs::current_path("/", ignored);
    fs::remove_all(pattern, ignored);
    std::cout << examples.size() << " examples called twice, " << failures << " failed\n";
    // An examples folder with no .dat files fails the run.
    return failures == 0 && !examples.empty() ? 0 : 1;
}
