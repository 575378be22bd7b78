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
    std::vector<std::string> inputs;        // input data files, or folders whose .dat files are analysed
    std::string outputDirectory;            // --out-dir; empty: beside the input
    std::optional<LocalDateTime> fixedTime; // --at: the date and time the report header shows
    int jobs = 0;                           // -j: analyses run at once; 0: one per core
    bool names = false;                     // --names: read NAMES.dat as the library does
    bool check = false;                     // check INPUT...: read and check every problem, solve none
    bool verify = false;                    // verify: run the verification cases
    std::string verificationDirectory;      // verify DIR; empty: the default folder
    bool html = false;                      // --html: the page STEM.html beside the report
    bool svg = false;                       // --svg: the diagrams as STEM-*.svg
    bool csv = false;                       // --csv: the station results as STEM.csv
    bool json = false;                      // --json: the results as STEM.json
    bool pdf = false;                       // --pdf: the printed report STEM.pdf
    bool pdfAppendix = false;               // --pdf-appendix: with the report text as its appendix
    bool summary = false;                   // --summary: a short results summary after each verdict line
    bool htmlFromFiles = false;             // html PLOTFILE REPORTFILE: the page of a finished run
    std::string plotFile;                   // html PLOTFILE REPORTFILE
    std::string reportFile;
    bool convert = false;                   // convert IN OUT: deck <-> model file
    std::string convertInput;
    std::string convertOutput;
    bool modelReference = false;            // model-reference: print the model file reference
    bool modelSchema = false;               // model-schema: print the JSON Schema of the model file
    bool inputReference = false;            // input-reference: print the input data file reference
    AnalysisOptions analysis;               // --curves every-station, --time-limit S
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. Returns nothing, with `error` set, on a usage fault.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

// Parses YYYY-MM-DDTHH:MM:SS with every field in its range.
std::optional<LocalDateTime> parseDateTime(const std::string& text);


int exitStatusOf(RunOutcome outcome);

extern const char* const usageText;

}  // namespace kestro::app
