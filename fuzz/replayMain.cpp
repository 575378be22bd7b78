// Replays files through the fuzz target where the fuzzer run-time is absent: each argument is a
// file or a folder whose files are replayed in name order.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// The fuzz target's entry point, linked in from its own source where no fuzzer run-time supplies a
// driver.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary so the target sees its bytes unchanged.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path argument(argv[i]);
        std::vector<std::filesystem::path> paths;
        if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(argument)) {
                if (entry.is_regular_file()) paths.push_back(entry.path());
            }
            // Directory iteration order is unspecified, so sorting gives every run the same replay
            // order.
            std::sort(paths.begin(), paths.end());
        } else if (std::filesystem::is_regular_file(argument)) {
            paths.push_back(argument);
        } else {
            std::cerr << argument.string() << ": no such file or folder\n";
            // A missing argument ends the program at once with 1, even after earlier files were
            // replayed.
            return 1;
        }
        for (const auto& path : paths) {
            replay(path);
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed\n";
    // Exits with 1 when nothing was replayed, for example only empty folders.
    return replayed > 0 ? 0 : 1;
}
