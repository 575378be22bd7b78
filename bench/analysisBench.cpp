// Cost of whole analyses: each example in-process, the share of each step, and the floor of a plain
// formatter writing the same bytes.
#include "analysisBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <string>
#include <vector>

#include "benchRun.h"
#include "engine/stepTimes.h"

namespace kestro::bench {
namespace {
namespace fs = std::filesystem;

// A blank-delimited token that reads whole as a number becomes a number piece.
Piece numberPiece(std::string_view token) {
    Piece piece;
    if (token.empty() || token.find_first_of("0123456789") == std::string_view::npos) return piece;
    std::string text(token);
    std::replace(text.begin(), text.end(), 'D', 'E');
    double value = 0.0;
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return piece;
    piece.value = value;
    piece.width = static_cast<int>(token.size());
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find('E');
    if (exponent != std::string::npos) {
        piece.kind = Piece::exponent;
        piece.precision = point == std::string::npos ? 0 : static_cast<int>(exponent - point - 1);
    } else if (point != std::string::npos) {
        piece.kind = Piece::fixed;
        piece.precision = static_cast<int>(text.size() - point - 1);
    } else {
        piece.kind = Piece::integer;
    }
    return piece;
}

std::vector<Piece> splitIntoPieces(std::string_view content) {
    std::vector<Piece> pieces;
    std::size_t literalStart = 0;
    std::size_t at = 0;
    while (at < content.size()) {
        if (content[at] == ' ' || content[at] == '\n') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(content.find_first_of(" \n", at), content.size());
        Piece piece = numberPiece(content.substr(at, end - at));
        if (piece.kind != Piece::none) {
            pieces.push_back(Piece{content.substr(literalStart, at - literalStart)});
            piece.text = {};
            pieces.push_back(piece);
            literalStart = end;
        }
        at = end;
    }
    pieces.push_back(Piece{content.substr(literalStart)});
    return pieces;
}

void appendNumber(std::string& buffer, const Piece& piece) {
    char digits[64];
    std::to_chars_result written{};
    switch (piece.kind) {
        case Piece::integer:
            written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(piece.value));
            break;
        case Piece::fixed:
            written = std::to_chars(digits, digits + sizeof digits, piece.value, std::chars_format::fixed, piece.precision);
            break;
        case Piece::exponent:
            written = std::to_chars(digits, digits + sizeof digits, piece.value, std::chars_format::scientific,
                                    std::max(0, piece.precision - 1));
            break;
        case Piece::none: return;
    }
    const auto length = static_cast<int>(written.ptr - digits);
    if (length < piece.width) buffer.append(static_cast<std::size_t>(piece.width - length), ' ');
    buffer.append(digits, written.ptr);
}

}  // namespace

PlainFloor::PlainFloor(const std::vector<std::pair<fs::path, std::string>>& outputs) {
    for (const auto& [path, content] : outputs) {
        files_.push_back({path, content, {}});
        bytes_ += content.size();
    }
    for (File& file : files_) file.pieces = splitIntoPieces(file.content);
}

PlainFloor::~PlainFloor() = default;

std::size_t PlainFloor::write() const {
    std::size_t written = 0;
    for (const File& file : files_) {
        buffer_.clear();
        for (const Piece& piece : file.pieces) {
            buffer_.append(piece.text);
            appendNumber(buffer_, piece);
        }
        std::FILE* out = std::fopen(file.path.string().c_str(), "wb");
        if (out == nullptr) throw std::runtime_error("cannot write " + file.path.string());
        written += std::fwrite(buffer_.data(), 1, buffer_.size(), out);
        std::fclose(out);
    }
    return written;
}

void PlainFloor::removeFiles() const {
    std::error_code ignored;
    for (const File& file : files_) fs::remove(file.path, ignored);
}

double PlainFloor::secondsPerWrite() const {
    std::vector<double> times;
    for (int i = 0; i < 51; ++i) {
        removeFiles();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(write());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 25, times.end());
    return times[25];
}

namespace {

// The report, plot file and log of one run of `input` in `folder`, to be written again by the floor
// under other names.
std::vector<std::pair<fs::path, std::string>> outputsOf(const fs::path& input, const ScratchFolder& folder) {
    Engine engine;
    const RunFiles files = runFilesIn(input, folder.path());
    runFiles(engine, files);
    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const std::string& path : {files.reportPath, files.plotPath, files.iterationLogPath}) {
        outputs.emplace_back(fs::path(path + ".floor"), readWholeFile(path));
    }
    return outputs;
}

// One whole analysis of an example on a fresh engine, with the time of each step per run and the
// ratio to the plain-formatter floor for the same output bytes.
void wholeAnalysis(benchmark::State& state, const fs::path& input) {
    const ScratchFolder folder;
    const PlainFloor floor(outputsOf(input, folder));
    const double floorSeconds = floor.secondsPerWrite();
    const RunFiles files = runFilesIn(input, folder.path());
    engine::StepTimes times;
    engine::attachStepTimes(&times);
    for (auto _ : state) {
        state.PauseTiming();
        removeRunFiles(files);
        state.ResumeTiming();
        Engine engine;
        benchmark::DoNotOptimize(runFiles(engine, files));
    }
    engine::attachStepTimes(nullptr);
    const double runs = std::max(1, times.runCount);
    const auto perRun = [&](double seconds) { return benchmark::Counter(seconds / runs * 1.0e6); };
    state.counters["read_us"] = perRun(times.reading());
    state.counters["pressure_us"] = perRun(times.pressure);
    state.counters["py_us"] = perRun(times.pyGeneration);
    state.counters["iter_us"] = perRun(times.iteration);
    state.counters["write_us"] = perRun(times.writing);
    state.counters["floor_us"] = benchmark::Counter(floorSeconds * 1.0e6);
    state.counters["xFloor"] = benchmark::Counter(times.total / runs / floorSeconds);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(floor.byteCount()));
}

// The plain formatter alone: the same bytes, formatted with std::to_chars and written at once.
void plainFloor(benchmark::State& state, const fs::path& input) {
    const ScratchFolder folder;
    const PlainFloor floor(outputsOf(input, folder));
    for (auto _ : state) {
        state.PauseTiming();
        floor.removeFiles();
        state.ResumeTiming();
        benchmark::DoNotOptimize(floor.write());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(floor.byteCount()));
}

}  // namespace

void registerExampleBenchmarks() {
    for (const fs::path& input : exampleInputs()) {
        const std::string name = input.stem().string();
        benchmark::RegisterBenchmark(("analysis/" + name).c_str(), wholeAnalysis, input)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), plainFloor, input)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace kestro::bench
