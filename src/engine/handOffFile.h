// The hand-off file NAMES.dat, which names every file of a run.
#pragma once

#include <filesystem>
#include <optional>

#include "kestro/runFiles.h"

namespace kestro::engine {

// Reads NAMES.dat in the working directory: the version text (first 12 characters of record 1),
// three reserved records, then the six paths of records 5 to 10 (trailing blanks removed). Each
// record is one line. Returns nothing when the file is missing, ends before record 10, or leaves
// one of the four run-file paths blank; also, with `fault` naming the record and what is wrong,
// when NAMES.dat is not a regular file or a path is longer than handOffPathLimit characters
// (cutting it would send the run's files elsewhere).
std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory, std::string& fault);
std::optional<RunFiles> readHandOffFile(const std::filesystem::path& workingDirectory);

inline constexpr std::size_t handOffPathLimit = 255;

// The two lines written to the console stream when the hand-off file cannot be used.
inline constexpr const char* startUpMessage =
    " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
    " BEFORE COMPUTATION.  TRY IT AGAIN!\n";

}  // namespace kestro::engine
