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

// CPU seconds of each side of the three pairs, medians of the rounds.
struct Figures {
    std::string name;
    std::size_t bytes = 0;
    double analysis = 0.0;       // in-process: the file-based run, its three files written
    double floor = 0.0;          // the floor formatting and writing the same three files
    double process = 0.0;        // a kestro process
    double floorProcess = 0.0;   // a kestro_floor process
    double inMemory = 0.0;       // Engine::run on the text, the three texts kept, no file
    double floorInMemory = 0.0;  // the floor formatting the same bytes, writing nothing

    void add(const Figures& other) {
        bytes += other.bytes;
        analysis += other.analysis;
        floor += other.floor;
        process += other.process;
        floorProcess += other.floorProcess;
        inMemory += other.inMemory;
        floorInMemory += other.floorInMemory;
    }

    void print() const {
        std::printf("%-30s %7zu | %8.1f %7.1f %5.2f | %8.1f %7.1f %5.2f | %8.1f %7.1f %5.2f\n", name.c_str(), bytes,
                    analysis * 1e6, floor * 1e6, analysis / floor, process * 1e6, floorProcess * 1e6,
                    process / floorProcess, inMemory * 1e6, floorInMemory * 1e6, inMemory / floorInMemory);
    }
};

Figures measure(const fs::path& input, int rounds) {
    const bench::ScratchFolder folder;
    const bench::PlainFloor floor(bench::floorOutputsOf(input, folder.path()));
    const fs::path pieces = folder.write("floor.pieces", floor.serialize());
    const RunFiles files = bench::runFilesIn(input, folder.path());
    const std::vector<std::string> kestroProcess = {KESTRO_PROGRAM, "--at", "2001-02-01T13:45:30", "--out-dir",
                                                    folder.path().string(), input.string()};
    const std::vector<std::string> floorProcess = {KESTRO_FLOOR_PROGRAM, pieces.string()};
    const std::string inputText = bench::readWholeFile(input);
    RunOptions options;
    // The names the file-based run shows in its header, so that both give the same bytes.
    options.inputName = files.inputPath;
    options.reportName = files.reportPath;
    options.plotName = files.plotPath;
    options.versionText = KESTRO_VERSION;
    options.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; };
    options.keepReport = options.keepPlotFile = options.keepIterationLog = true;
    std::vector<double> analysis;
    std::vector<double> plain;
    std::vector<double> process;
    std::vector<double> plainProcess;
    std::vector<double> inMemory;
    std::vector<double> plainInMemory;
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

        start = bench::cpuSeconds();
        {
            Engine engine;
            const RunResult result = engine.run(inputText, options);
            if (result.report.size() + result.plotFile.size() + result.iterationLog.size() != floor.byteCount()) {
                throw std::runtime_error(input.stem().string() + ": the in-memory run gives other bytes than the files");
            }
        }
        inMemory.push_back(bench::cpuSeconds() - start);

        start = bench::cpuSeconds();
        if (floor.format() == 0) throw std::runtime_error("the floor formats nothing");
        plainInMemory.push_back(bench::cpuSeconds() - start);
    }
    return {input.stem().string(), floor.byteCount(), median(analysis), median(plain), median(process),
            median(plainProcess), median(inMemory), median(plainInMemory)};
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

// Writes the floor's pieces of every example as the C++ source the fair floor program is compiled
// with (compiledFloor.h).
void writeCompiledSource(const fs::path& file) {
    const bench::ScratchFolder folder;
    std::ofstream out(file, std::ios::binary);
    out << "// The output files of the examples, written by kestro_ratio --floor-source.\n"
           "#include <iterator>\n\n#include \"compiledFloor.h\"\n\nnamespace kestro::bench {\nnamespace {\n\n";
    const std::vector<fs::path> inputs = bench::exampleInputs();
    for (std::size_t e = 0; e < inputs.size(); ++e) {
        bench::PlainFloor(bench::floorOutputsOf(inputs[e], folder.path()))
            .writeCompiledSource(out, inputs[e].stem().string(), static_cast<int>(e));
    }
    out << "}  // namespace\n\nconst CompiledExample* const compiledExamples[] = {";
    for (std::size_t e = 0; e < inputs.size(); ++e) out << (e > 0 ? ", " : "") << "&example" << e;
    out << "};\nconst std::size_t compiledExampleCount = " << inputs.size() << ";\n\n}  // namespace kestro::bench\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// kestro_ratio [ROUNDS]: the paired table. kestro_ratio --pieces DIR: the floor's pieces only.
// kestro_ratio --floor-source FILE: the fair floor's source.
int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--pieces") {
            writePieces(argv[2]);
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--floor-source") {
            writeCompiledSource(argv[2]);
            return 0;
        }
        const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
        std::printf("CPU time per run in microseconds, median of %d paired rounds; ratio = kestro / floor\n", rounds);
        std::printf("%-30s %7s | %-22s | %-22s | %-22s\n", "", "", "in-process, files", "whole process",
                    "in memory, no files");
        std::printf("%-30s %7s | %8s %7s %5s | %8s %7s %5s | %8s %7s %5s\n", "example", "bytes", "kestro", "floor",
                    "ratio", "kestro", "floor", "ratio", "kestro", "floor", "ratio");
        Figures total{"all examples"};
        for (const fs::path& input : bench::exampleInputs()) {
            const Figures figures = measure(input, rounds);
            figures.print();
            std::fflush(stdout);
            total.add(figures);
        }
        total.print();
        std::printf("targets (all examples): in-process <= 2.5 x floor, whole process <= 1.5 x floor\n");
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "kestro_ratio: %s\n", fault.what());
        return 1;
    }
    return 0;
}
