// The command line of the kestro program.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "kestro/engine.h"

namespace kestro::app {

inline constexpr int exitSolved = 0;
inline constexpr int exitNoSolution = 1;
inline constexpr int exitStopped = 2;
inline constexpr int exitUsage = 64;

struct CommandLine {
    std::string inputPath;                  // the input data file
    std::string outputDirectory;            // --out-dir; empty: beside the input
    std::optional<LocalDateTime> fixedTime; // --at: the date and time the report header shows
    bool names = false;                     // --names: read NAMES.dat as the library does
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. Returns nothing, with `error` set, on a usage fault.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

// Parses YYYY-MM-DDTHH:MM:SS with every field in its range.
std::optional<LocalDateTime> parseDateTime(const std::string& text);

// Runs what the command line asks for and returns the exit status.
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);

int exitStatusOf(RunOutcome outcome);

extern const char* const usageText;

}  // namespace kestro::app
