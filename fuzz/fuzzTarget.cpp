// The fuzz target: arbitrary bytes as the input data file of a run, as a model file, and as a hand-off file.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/handOffFile.h"
#include "resultDocuments.h"
#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"

namespace {

namespace fs = std::filesystem;

// Swallows the console stream: messages are the engine's business, not the fuzzer's.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// One private folder for the whole fuzzing process; each input empties it before use, and the
// folder goes when the process ends.
class WorkFolder {
public:
    WorkFolder() {
        std::error_code ignored;
        const char* base = std::getenv("KESTRO_FUZZ_DIR");
        const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path(ignored);
        path_ = root / ("kestro-fuzz-" + std::to_string(static_cast<long>(::getpid())));
        fs::create_directories(path_, ignored);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& workFolder() {
    static const WorkFolder folder;
    return folder.path();
}

void emptyFolder(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
}

void writeBytes(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A path from a fuzzed hand-off file is used only when it names a plain file inside the work
// folder: otherwise the run could write anywhere on the machine.
bool staysInFolder(const std::string& path) {
    if (path.empty() || path == "." || path == ".." || path.size() > 200) return false;
    return path.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The files of a run must never show NaN or infinity as a number. An input that itself holds such
// text may have it echoed, so the check is left out for it.
bool mentionsNonFinite(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkFiniteOutput(const std::string& input, const std::vector<fs::path>& files) {
    if (mentionsNonFinite(input)) return;
    for (const fs::path& file : files) {
        const std::string text = readWhole(file);
        for (const char* word : {" NaN", " Infinity", " -Infinity", " Inf", " -Inf"}) {
            if (text.find(word) != std::string::npos) {
                std::fprintf(stderr, "%s shows%s as a number\n", file.filename().string().c_str(), word);
                std::abort();
            }
        }
    }
}

// The numbers the JSON and CSV documents are drawn from must be finite: the JSON writer would
// show a NaN as null, where a reader takes it for a value left out.
void checkFiniteResults(const std::string& input, const kestro::RunSummary& summary) {
    if (mentionsNonFinite(input)) return;
    auto check = [](double value, const char* what) {
        if (!std::isfinite(value)) {
            std::fprintf(stderr, "the results hold a %s that is not finite\n", what);
            std::abort();
        }
    };
    for (const kestro::ProblemResults& r : summary.results) {
        check(r.excavationDepth, "excavation depth");
        for (const kestro::StationResult& s : r.stations) {
            for (double v : {s.depth, s.deflection, s.slope, s.moment, s.shear, s.soilReaction, s.netForce, s.EI}) {
                check(v, "station result");
            }
        }
        for (const kestro::TieBackOutcome& t : r.tieBacks) {
            for (double v : {t.horizontalForce, t.tendonForce, t.anchorForce}) check(v, "tie-back force");
        }
        for (const kestro::RestraintOutcome& t : r.restraints) {
            for (double v : {t.force, t.moment}) check(v, "restraint force");
        }
        for (const kestro::NodeReaction& t : r.nodeReactions) check(t.force, "node reaction");
        for (const kestro::PressureAtStation& p : r.drivingPressure) {
            for (double v : {p.total, p.earth, p.water, p.uniformSurcharge, p.listSurcharges, p.apparent}) {
                check(v, "driving pressure");
            }
        }
        for (const kestro::SpringAtStation& s : r.springs) {
            for (double v : {s.secantStiffness, s.resistance, s.mobilisation}) check(v, "soil spring");
        }
    }
    // A CSV field or a JSON value that spells a non-finite number.
    auto spellsNonFinite = [](std::string field) {
        for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.erase(0, 1);
        return field == "nan" || field == "inf" || field == "infinity";
    };
    for (const std::string& csv : {kestro::app::csvResults(summary.results), kestro::app::csvEnvelopes(summary.results)}) {
        std::string field;
        for (const char c : csv + "\n") {
            if (c != ',' && c != '\n') {
                field += c;
                continue;
            }
            if (spellsNonFinite(field)) {
                std::fprintf(stderr, "a CSV document shows %s as a number\n", field.c_str());
                std::abort();
            }
            field.clear();
        }
    }
    const std::string json = kestro::app::jsonResults("walls", summary.results);
    for (const char* word : {": NaN", ": Infinity", ": -Infinity"}) {
        if (json.find(word) != std::string::npos) {
            std::fprintf(stderr, "the JSON document shows%s\n", word + 1);
            std::abort();
        }
    }
}

kestro::LocalDateTime fixedTime() { return {2001, 2, 1, 13, 45, 30}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NullBuffer nullBuffer;
    static std::ostream console(&nullBuffer);
    const fs::path& folder = workFolder();
    const kestro::RunEnvironment environment{folder, fixedTime, &console};

    // The bytes as the input data file.
    emptyFolder(folder);
    writeBytes(folder / "walls.dat", data, size);
    {
        const kestro::RunFiles files{"2.0",
                                     (folder / "walls.dat").string(),
                                     (folder / "walls.out").string(),
                                     (folder / "walls.plt").string(),
                                     (folder / "walls.log").string(),
                                     (folder / "py.tmp").string(),
                                     (folder / "pressure.tmp").string()};
        kestro::Engine engine;
        engine.run(files, environment);
        const std::string input(reinterpret_cast<const char*>(data), size);
        checkFiniteOutput(input, {folder / "walls.out", folder / "walls.plt", folder / "walls.log"});
        checkFiniteResults(input, engine.lastRunSummary());
        // The same engine again: every run starts from the same state.
        const std::string first = readWhole(folder / "walls.out") + readWhole(folder / "walls.plt") +
                                  readWhole(folder / "walls.log");
        engine.run(files, environment);
        if (readWhole(folder / "walls.out") + readWhole(folder / "walls.plt") + readWhole(folder / "walls.log") != first) {
            std::fprintf(stderr, "the second run of one engine wrote other bytes\n");
            std::abort();
        }
    }
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The bytes as a model file: read, converted to its deck and analysed from memory. A deck
    // that reads as values converts to a model that reads back to the same values.
    const kestro::input::ModelReadResult model = kestro::input::readModel(input, "walls.toml");
    if (model.errors.empty()) {
        emptyFolder(folder);
        kestro::RunFiles files{"2.0",
                               (folder / "walls.toml").string(),
                               (folder / "walls.out").string(),
                               (folder / "walls.plt").string(),
                               (folder / "walls.log").string(),
                               (folder / "py.tmp").string(),
                               (folder / "pressure.tmp").string()};
        files.inputText = kestro::input::writeDeck(model.run);
        kestro::Engine engine;
        engine.run(files, environment);
    }
    if (auto deck = kestro::input::readDeck(input, "walls.dat")) {
        const kestro::input::ModelReadResult back = kestro::input::readModel(kestro::input::writeModel(*deck), "m.toml");
        if (back.errors.empty() && kestro::input::writeDeck(back.run) != kestro::input::writeDeck(*deck)) {
            std::fprintf(stderr, "the model of the deck does not read back to its values\n");
            std::abort();
        }
    }

    // The bytes as the hand-off file; the run goes ahead only on names inside the work folder.
    emptyFolder(folder);
    writeBytes(folder / "NAMES.dat", data, size);
    const auto files = kestro::engine::readHandOffFile(folder);
    if (files && staysInFolder(files->inputPath) && staysInFolder(files->reportPath) &&
        staysInFolder(files->plotPath) && staysInFolder(files->iterationLogPath) &&
        (files->pyScratchPath.empty() || staysInFolder(files->pyScratchPath)) &&
        (files->pressureScratchPath.empty() || staysInFolder(files->pressureScratchPath))) {
        kestro::Engine engine;
        engine.run(*files, environment);
    }
    emptyFolder(folder);
    return 0;
}
