// The hand-off file NAMES.dat, which names every file of a run.
#pragma once

#include <filesystem>
#include <optional>

#include "kestro/runFiles.h"

namespace kestro::engine {

// Reads NAMES.dat in the working directory: the version text (first 12 characters of record 1),
// three reserved records, then the six paths of records 5 to 10 (first 255 characters of each,
// trailing blanks removed). Each record is one line. Returns nothing when the file is missing, ends
// before record 10, or leaves one of the four run-file paths blank.
std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory);

// The two lines written to the console stream when the hand-off file cannot be used.
inline constexpr const char* startUpMessage =
    " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
    " BEFORE COMPUTATION.  TRY IT AGAIN!\n";

}  // namespace kestro::engine
