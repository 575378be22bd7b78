// Model files in the program: analysing a .toml, converting between deck and model, the generated documents.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "kestro/problemDescription.h"

namespace kestro::app {

// True for a model file (.toml, any case); every other input is a deck.
bool isModelFile(const std::filesystem::path& path);

// The deck text of a model file, to be analysed in its place; nothing, with every fault of the
// model on `console` ("FILE: PATH, line N: MESSAGE"), when it cannot be read. The capacities the
// deck cannot hold go to `capacities`, for the run's AnalysisOptions.
std::optional<std::string> deckOfModelFile(const std::filesystem::path& path, std::ostream& console,
                                           std::vector<GivenCapacities>& capacities);

// kestro convert IN OUT: a deck into a model file or a model file into a deck, by the extension of
// each (one of them .toml). Returns the exit status: 0 written, 2 a fault of the input or of
// writing, 64 two files of the same kind.
int runConversion(const std::string& input, const std::string& output, std::ostream& err);

}  // namespace kestro::app
