// The readable model file (TOML): read into the records of a run, written from them, described for people and editors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/problemInput.h"

namespace kestro::input {

// A fault of a model file: the field path as the user reads it ("stages[2].tieBacks[1].depth",
// arrays counted from 1), the line of the file (0 when the field has no line of its own) and what
// is wrong, with the value read.
struct ModelError {
    std::string path;
    int line = 0;
    std::string message;
};

struct ModelReadResult {
    RunInput run;                    // complete only when there are no errors
    std::vector<ModelError> errors;  // in file order; empty when the model was read
};

// Reads a model file. Every quantity may be a number in the field's default unit for the unit
// system of its problem, or a text "number unit" in any unit of the same kind, converted. Fields
// left out take their documented default; a field without default must be given. Never throws
// for bad input: every fault comes back as an error.
ModelReadResult readModel(std::string_view text, std::string_view fileName);

// The line of the first character beyond ASCII outside comments and single-line strings, or 0.
// The TOML reader's white-space test reaches an undefined branch for some such characters, so a
// text with one is refused before it is parsed; TOML allows none there anyway.
int lineOfStrayNonAscii(std::string_view text);

// "FILE: PATH, line N: MESSAGE", one line.
std::string formatModelError(const ModelError& error, std::string_view fileName);
// Every error on a line of its own.
std::string formatModelErrors(const std::vector<ModelError>& errors, std::string_view fileName = "model");

// The capacities of the model's cross sections and tie-backs and the analysis choices of its
// [options] (curves, softClayJ), by problem, which the deck written from the same run cannot hold:
// a run of that deck takes them in AnalysisOptions::capacities.
std::vector<GivenCapacities> givenCapacities(const RunInput& run);

// The model file of a run: every value in the unit the deck gives it (the default unit of its
// field), written so that it reads back to the same double; fields at their default are left out.
std::string writeModel(const RunInput& run);

// The reference of the model file in Markdown: every section and field with its meaning, unit in
// each unit system, limits and default. Generated from the same table the reader uses.
std::string modelReference();

// The JSON Schema of the model file, generated from the same table.
std::string modelJsonSchema();

}  // namespace kestro::input
