// Model files in the program: analysing a .toml, converting between deck and model, the generated documents.
#include "modelFiles.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "commandLine.h"
#include "engine/outputFile.h"
#include "input/deckDocument.h"
#include "input/modelFile.h"

namespace kestro::app {
namespace fs = std::filesystem;

namespace {

// Reads the whole file at `path`, with the path also as the name in messages; on failure prints
// "kestro: " and the reason on `err` and returns nothing.
std::optional<std::string> readWhole(const fs::path& path, std::ostream& err) {
    std::string text;
    std::string failure;
    if (!engine::readWholeFile(path, path.string(), text, failure)) {
        err << "kestro: " << failure << '\n';
        return std::nullopt;
    }
    return text;
}

}  // namespace

// The extension is lowercased byte by byte, so ".TOML" and ".Toml" both count; the cast to
// unsigned char keeps std::tolower defined for bytes above 127. A path without an extension is a
// deck.
bool isModelFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".toml";
}

std::optional<std::string> deckOfModelFile(const fs::path& path, std::ostream& console,
                                           std::vector<GivenCapacities>& capacities) {
    const auto text = readWhole(path, console);
    if (!text) return std::nullopt;
    // The model text is read with the path as its name, so every error the reader reports names
    // the file.
    const input::ModelReadResult model = input::readModel(*text, path.string());
    if (!model.errors.empty()) {
        console << input::formatModelErrors(model.errors, path.string());
        return std::nullopt;
    }
    // `capacities` is assigned only after the model read cleanly; on any fault the caller's vector
    // keeps what it held.
    capacities = input::givenCapacities(model.run);
    return input::writeDeck(model.run);
}

int runConversion(const std::string& input, const std::string& output, std::ostream& err) {
    const fs::path from(input);
    const fs::path to(output);
    // Two model files or two decks are a usage fault (64), found before either file is touched.
    // Example: "convert a.dat b.txt" gives two decks.
    if (isModelFile(from) == isModelFile(to)) {
        err << "kestro: convert takes a deck and a model file (.toml), one of each: kestro convert IN OUT\n";
        return exitUsage;
    }
    std::error_code failure;
    // fs::equivalent needs both paths to exist, so it is asked only when the output exists; the
    // error_code overloads report a failure through `failure` instead of throwing.
    if (fs::exists(to, failure) && fs::equivalent(from, to, failure)) {
        err << "kestro: convert would overwrite its input '" << input << "'\n";
        return exitStopped;
    }
    const auto text = readWhole(from, err);
    if (!text) return exitStopped;
    std::string converted;
    // Model to deck: the model must read without a single error before any deck text is made.
    if (isModelFile(from)) {
        const input::ModelReadResult model = input::readModel(*text, input);
        if (!model.errors.empty()) {
            err << input::formatModelErrors(model.errors, input);
            return exitStopped;
        }
        converted = input::writeDeck(model.run);
        // The deck has no field for the capacities of the checks: say so rather than drop them unseen.
        const auto given = input::givenCapacities(model.run);
        // True where any cross section of any problem has one of its four capacity fields, or any
        // tie-back has a capacity.
        const bool anyCapacity = std::any_of(given.begin(), given.end(), [](const GivenCapacities& g) {
            return std::any_of(g.crossSections.begin(), g.crossSections.end(),
                               [](const SectionCapacityInput& c) {
                                   return c.designStrength || c.partialFactor || c.sectionModulus || c.momentCapacity;
                               }) ||
                   std::any_of(g.tieBacks.begin(), g.tieBacks.end(),
                               [](const std::optional<double>& c) { return c.has_value(); });
        });
        // These notes go to `err` but do not change the status: the conversion still writes its
        // deck and returns exitSolved.
        if (anyCapacity) {
            err << "kestro: note: the deck has no field for the capacities of cross sections and tie-backs; '"
                << output << "' leaves them out\n";
        }
        const bool anyChoice = std::any_of(given.begin(), given.end(), [](const GivenCapacities& g) {
            return g.curves.has_value() || g.softClayJ.has_value();
        });
        if (anyChoice) {
            err << "kestro: note: the deck has no field for the options curves and softClayJ; '" << output
                << "' leaves them out (a run of it takes per-layer curves, or --curves every-station, and J = 0.5)\n";
        }
        const bool cumulative = std::any_of(given.begin(), given.end(), [](const GivenCapacities& g) {
            return g.staging == Staging::cumulative;
        });
        if (cumulative) {
            err << "kestro: note: the deck has no field for the option staging; '" << output
                << "' analyses its stages independently (a run of it takes --staging cumulative to carry them)\n";
        }
    } else {
        // Deck to model: the deck reader is given the file name only, which is what its messages
        // show; a failed read prints its message and stops with 2.
        auto run = input::readDeck(*text, from.filename().string());
        if (!run) {
            err << run.error().message() << '\n';
            return exitStopped;
        }
        converted = input::writeModel(*run);
        // A model file is UTF-8 text; a deck's texts may hold bytes of another code page, which
        // the model reader refuses. Nothing is written that the program cannot read back.
        const input::ModelReadResult back = input::readModel(converted, to.filename().string());
        if (!back.errors.empty()) {
            err << "kestro: convert: the model file of '" << input << "' would not read back, so it is not written: "
                << input::formatModelError(back.errors.front(), to.filename().string()) << '\n';
            return exitStopped;
        }
    }
    std::string writeFailure;
    // Reached only after every check passed, so a fault of the input leaves any existing output
    // file as it was.
    if (!engine::writeWholeFile(to, converted, writeFailure)) {
        err << "kestro: " << writeFailure << '\n';
        return exitStopped;
    }
    return exitSolved;
}

}  // namespace kestro::app
