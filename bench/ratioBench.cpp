// The paired comparison of whole analyses with their floor: for every example, CPU time of the
// analysis in-process against the plain formatter writing the same bytes in-process, and CPU time
// of a kestro process against a floor process, taken in turn round after round so that both sides
// of each pair meet the same machine.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchRun.h"
#include "plainFloor.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using namespace kestro;

// CPU time (user and system) of one child process that runs `arguments`, in seconds.
double processCpuSeconds(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("lost " + arguments[0]);
    // Exit status 1 is a problem without solution, which some examples show on purpose.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) throw std::runtime_error(arguments[0] + " failed");
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1.0e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Figures {
    std::string name;
    std::size_t bytes = 0;
    double analysis = 0.0;       // in-process, seconds, median of the rounds
    double floor = 0.0;
    double process = 0.0;        // whole process
    double floorProcess = 0.0;
};

Figures measure(const fs::path& input, int rounds) {
    const bench::ScratchFolder folder;
    const bench::PlainFloor floor(bench::floorOutputsOf(input, folder.path()));
    const fs::path pieces = folder.write("floor.pieces", floor.serialize());
    const RunFiles files = bench::runFilesIn(input, folder.path());
    const std::vector<std::string> kestroProcess = {KESTRO_PROGRAM, "--at", "2001-02-01T13:45:30", "--out-dir",
                                                    folder.path().string(), input.string()};
    const std::vector<std::string> floorProcess = {KESTRO_FLOOR_PROGRAM, pieces.string()};
    std::vector<double> analysis;
    std::vector<double> plain;
    std::vector<double> process;
    std::vector<double> plainProcess;
    for (int round = 0; round < rounds; ++round) {
        bench::removeRunFiles(files);
        double start = bench::cpuSeconds();
        {
            Engine engine;
            bench::runFiles(engine, files);
        }
        analysis.push_back(bench::cpuSeconds() - start);

        floor.removeFiles();
        start = bench::cpuSeconds();
        floor.write();
        plain.push_back(bench::cpuSeconds() - start);

        bench::removeRunFiles(files);
        process.push_back(processCpuSeconds(kestroProcess));
        floor.removeFiles();
        plainProcess.push_back(processCpuSeconds(floorProcess));
    }
    return {input.stem().string(), floor.byteCount(), median(analysis), median(plain), median(process),
            median(plainProcess)};
}

// Writes, for every example, the floor's pieces as DIR/STEM.pieces (the floor files go to DIR
// too), for bench/instructions.sh to count the floor program's instructions.
void writePieces(const fs::path& folder) {
    for (const fs::path& input : bench::exampleInputs()) {
        const bench::PlainFloor floor(bench::floorOutputsOf(input, folder));
        std::ofstream out(folder / (input.stem().string() + ".pieces"), std::ios::binary);
        const std::string block = floor.serialize();
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        if (!out) throw std::runtime_error("cannot write the pieces of " + input.stem().string());
    }
}

}  // namespace

// kestro_ratio [ROUNDS]: the paired table. kestro_ratio --pieces DIR: the floor's pieces only.
int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--pieces") {
            writePieces(argv[2]);
            return 0;
        }
        const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
        std::printf("CPU time per run, median of %d paired rounds (us)\n", rounds);
        std::printf("%-30s %8s | %10s %8s %6s | %10s %8s %6s\n", "example", "bytes", "in-process", "floor",
                    "ratio", "process", "floor", "ratio");
        Figures total{"all examples"};
        for (const fs::path& input : bench::exampleInputs()) {
            const Figures f = measure(input, rounds);
            std::printf("%-30s %8zu | %10.1f %8.1f %6.2f | %10.1f %8.1f %6.2f\n", f.name.c_str(), f.bytes,
                        f.analysis * 1e6, f.floor * 1e6, f.analysis / f.floor, f.process * 1e6,
                        f.floorProcess * 1e6, f.process / f.floorProcess);
            std::fflush(stdout);
            total.bytes += f.bytes;
            total.analysis += f.analysis;
            total.floor += f.floor;
            total.process += f.process;
            total.floorProcess += f.floorProcess;
        }
        std::printf("%-30s %8zu | %10.1f %8.1f %6.2f | %10.1f %8.1f %6.2f\n", total.name.c_str(), total.bytes,
                    total.analysis * 1e6, total.floor * 1e6, total.analysis / total.floor, total.process * 1e6,
                    total.floorProcess * 1e6, total.process / total.floorProcess);
        std::printf("targets: in-process <= 2.5 x floor, whole process <= 1.5 x floor (the sums of all examples)\n");
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "kestro_ratio: %s\n", fault.what());
        return 1;
    }
    return 0;
}
