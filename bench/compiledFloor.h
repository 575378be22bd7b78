// The fair floor's work compiled into its program: the output files of every example as constants.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plainFloor.h"

namespace kestro::bench {

// A piece of an output file: literal text (a stretch of its file's text), then a number, if any.
struct CompiledPiece {
    std::uint32_t textStart;
    std::uint32_t textLength;
    double value;
    int kind;  // Piece::Kind
    int precision;
    int width;
};

struct CompiledFile {
    const char* name;  // in the output folder, as the kestro program names it
    const char* text;  // the text the pieces' literal stretches lie in
    const CompiledPiece* pieces;
    std::size_t pieceCount;
};

struct CompiledExample {
    const char* stem;  // of the example's input file
    CompiledFile files[3];  // report, plot file, iteration log
};

// Written by `kestro_ratio --floor-source FILE` when the benchmarks are built.
extern const CompiledExample* const compiledExamples[];
extern const std::size_t compiledExampleCount;

}  // namespace kestro::bench
