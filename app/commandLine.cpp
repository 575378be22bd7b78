// The command line of the kestro program.
#include "commandLine.h"

#include <charconv>

namespace kestro::app {

// A literal that --help prints as it stands. Any change to the parsed options must be mirrored
// here by hand.
const char* const usageText =
    "usage: kestro [options] INPUT...\n"
    "       kestro --names\n"
    "       kestro check INPUT...\n"
    "       kestro verify [DIR]\n"
    "       kestro html PLOTFILE REPORTFILE\n"
    "       kestro convert IN OUT\n"
    "       kestro study STUDY.toml [--workers N] [--scheduler ADDRESS] [--output FILE]\n"
    "       kestro serve [--port P] [--host ADDRESS] [--open]\n"
    "       kestro model-reference | model-schema | input-reference\n"
    "\n"
    "Analyses the retaining wall problems of each INPUT and writes the report STEM.out, the\n"
    "plot file STEM.plt and the iteration log STEM.log beside it. An INPUT that is a folder\n"
    "stands for the .dat files in it; a .toml INPUT is a model file. Every file gets one verdict\n"
    "line on standard output; several inputs are analysed in parallel.\n"
    "\n"
    "options:\n"
    "  --out-dir DIR   write the three files in DIR instead\n"
    "  -j N            analyse N files at once (default: one per core)\n"
    "  --at YYYY-MM-DDTHH:MM:SS\n"
    "                  show this date and time in the report header\n"
    "  --names         read the file names from NAMES.dat in the current folder, as the\n"
    "                  library entry does\n"
    "  --html          also write the page STEM.html: summary, diagrams and the report\n"
    "  --svg           also write the diagrams as STEM-*.svg\n"
    "  --csv           also write the station results as STEM.csv, the envelopes as STEM-envelopes.csv\n"
    "  --json          also write the results as STEM.json\n"
    "  --pdf           also write the printed report as STEM.pdf: A4 in SI units, Letter in English units\n"
    "  --pdf-appendix  with --pdf: the full report text as an appendix\n"
    "  --summary       after each file's verdict line, its results in short: largest\n"
    "                  deflection and moment with their depths, anchor forces\n"
    "  --curves every-station\n"
    "                  generate the p-y curves at every station below the excavation, with\n"
    "                  the equivalent depth and the driving pressure integrated finely, so that\n"
    "                  results converge as the increments shrink (default: per-layer, five\n"
    "                  curves per soil layer, as the input data file has always been analysed);\n"
    "                  a model file's [options] curves chooses per problem, and every-station\n"
    "                  here sets every problem to every station whatever the model says\n"
    "  --time-limit S  stop the analysis of a file that takes longer than S seconds; its\n"
    "                  report ends with ANALYSIS STOPPED -- THE TIME LIMIT WAS REACHED\n"
    "  --staging cumulative\n"
    "                  analyse each stage of a staged run from the state the stage before it\n"
    "                  left (deflection, soil springs that remember how far they were loaded,\n"
    "                  supports installed on the deflected wall); default: independent, every\n"
    "                  stage from the undeflected wall, as the input data file has always been\n"
    "                  analysed; a model file's [options] staging chooses for its stages, and\n"
    "                  cumulative here sets every stage whatever the model says\n"
    "  --version       print the version and stop\n"
    "  --help          print this text and stop\n"
    "\n"
    "kestro check reads and checks every problem and stage of each INPUT without analysing\n"
    "it and writes no file: errors and warnings go to standard error, one line per file to\n"
    "standard output; exit status 0 without errors (warnings allowed), 2 with.\n"
    "\n"
    "kestro verify runs the verification cases of DIR (default: ./verification, else those\n"
    "of the source tree) and compares each computed value with its known answer.\n"
    "\n"
    "kestro convert IN OUT converts a deck into a model file (OUT ending in .toml) or a model\n"
    "file into a deck (IN ending in .toml); both analyse alike, but for the capacities of\n"
    "the checks, which a deck cannot hold. kestro model-reference and kestro model-schema\n"
    "print the reference and the JSON Schema of the model file; kestro input-reference\n"
    "prints the reference of the input data file (docs/input-reference.md).\n"
    "\n"
    "exit status: 0 every problem solved, 1 a problem ended without solution,\n"
    "             2 the run stopped (bad input, a stop, a missing file), 64 usage error\n";

namespace {

// Reads exactly `digits` ASCII digits starting at `at`, so "0042" gives 42. A sign, a space or
// text that is too short fails. On failure `value` may hold a partial number.
bool readNumber(const std::string& text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// Accepts only the 19-character form with separators at offsets 4, 7, 10, 13 and 16. Each field is
// checked against a fixed range only: month 1 to 12, day 1 to 31 whatever the month, hour to 23,
// minute to 59 and second to 60. Any four-digit year is accepted.
std::optional<LocalDateTime> parseDateTime(const std::string& text) {
    LocalDateTime t;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    if (!readNumber(text, 0, 4, t.year) || !readNumber(text, 5, 2, t.month) ||
        !readNumber(text, 8, 2, t.day) || !readNumber(text, 11, 2, t.hour) ||
        !readNumber(text, 14, 2, t.minute) || !readNumber(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60) {
        return std::nullopt;
    }
    return t;
}

// The subcommand words count only as the first argument. verify, check, html and convert return at
// once, so anything after them is not read as an option; "kestro check --html x" checks a file
// named "--html". The reference words count only when they stand alone. Every nullopt return sets
// `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
    CommandLine command;
    if (!arguments.empty() && arguments.front() == "verify") {
        command.verify = true;
        // rfind at position 0 is a starts-with test, so a folder whose name begins with '-' is
        // refused here.
        if (arguments.size() > 2 || (arguments.size() == 2 && arguments[1].rfind('-', 0) == 0)) {
            error = "verify takes at most one folder of verification cases";
            return std::nullopt;
        }
        if (arguments.size() == 2) command.verificationDirectory = arguments[1];
        return command;
    }
    if (!arguments.empty() && arguments.front() == "check") {
        command.check = true;
        command.inputs.assign(arguments.begin() + 1, arguments.end());
        if (command.inputs.empty()) {
            error = "check takes one or more input files or folders: kestro check INPUT...";
            return std::nullopt;
        }
        return command;
    }
    if (!arguments.empty() && arguments.front() == "html") {
        if (arguments.size() != 3) {
            error = "html takes a plot file and its report: kestro html PLOTFILE REPORTFILE";
            return std::nullopt;
        }
        command.htmlFromFiles = true;
        command.plotFile = arguments[1];
        command.reportFile = arguments[2];
        return command;
    }
    if (!arguments.empty() && arguments.front() == "convert") {
        if (arguments.size() != 3) {
            error = "convert takes an input and an output file: kestro convert IN OUT";
            return std::nullopt;
        }
        command.convert = true;
        command.convertInput = arguments[1];
        command.convertOutput = arguments[2];
        return command;
    }
    if (arguments.size() == 1 && arguments.front() == "input-reference") {
        command.inputReference = true;
        return command;
    }
    if (arguments.size() == 1 && (arguments.front() == "model-reference" || arguments.front() == "model-schema")) {
        command.modelReference = arguments.front() == "model-reference";
        command.modelSchema = !command.modelReference;
        return command;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the following argument and advances i past it, so a value is never read again as
        // an option or an input. When the option is the last argument it sets the error and
        // returns null.
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (argument == "--html") {
            command.html = true;
        } else if (argument == "--svg") {
            command.svg = true;
        } else if (argument == "--csv") {
            command.csv = true;
        } else if (argument == "--json") {
            command.json = true;
        } else if (argument == "--pdf") {
            command.pdf = true;
        } else if (argument == "--pdf-appendix") {
            command.pdf = true;
            command.pdfAppendix = true;
        } else if (argument == "--summary") {
            command.summary = true;
        } else if (argument == "--names") {
            command.names = true;
        } else if (argument == "-j" || argument == "--jobs") {
            // The option's own spelling goes into the messages, so they name -j or --jobs as
            // typed.
            const std::string* text = value(argument.c_str());
            if (text == nullptr) return std::nullopt;
            int jobs = 0;
            // The whole text must be a number: from_chars rejects a leading '+' or space, and
            // trailing text like "4x" leaves end short. An out-of-range value sets ec. "-4" parses
            // but fails the range test.
            const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), jobs);
            if (ec != std::errc{} || end != text->data() + text->size() || jobs < 1 || jobs > 1024) {
                error = argument + " expects a number of analyses from 1 to 1024, found '" + *text + "'";
                return std::nullopt;
            }
            command.jobs = jobs;
        } else if (argument == "--curves") {
            const std::string* text = value("--curves");
            if (text == nullptr) return std::nullopt;
            // A repeated option overwrites the earlier value, so the last one wins.
            if (*text == "every-station") {
                command.analysis.curves = CurveDensity::everyStation;
            } else if (*text == "per-layer") {
                command.analysis.curves = CurveDensity::perLayer;
            } else {
                error = "--curves expects every-station or per-layer, found '" + *text + "'";
                return std::nullopt;
            }
        } else if (argument == "--time-limit") {
            const std::string* text = value("--time-limit");
            if (text == nullptr) return std::nullopt;
            int seconds = 0;
            const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
            if (ec != std::errc{} || end != text->data() + text->size() || seconds < 1 || seconds > 1'000'000) {
                error = "--time-limit expects a number of seconds from 1 to 1000000, found '" + *text + "'";
                return std::nullopt;
            }
            command.analysis.timeLimit = std::chrono::seconds(seconds);
        } else if (argument == "--staging") {
            const std::string* text = value("--staging");
            if (text == nullptr) return std::nullopt;
            if (*text == "cumulative") {
                command.analysis.staging = Staging::cumulative;
            } else if (*text == "independent") {
                command.analysis.staging = Staging::independent;
            } else {
                error = "--staging expects cumulative or independent, found '" + *text + "'";
                return std::nullopt;
            }
        } else if (argument == "--out-dir") {
            const std::string* directory = value("--out-dir");
            if (directory == nullptr) return std::nullopt;
            command.outputDirectory = *directory;
        } else if (argument == "--at") {
            const std::string* text = value("--at");
            if (text == nullptr) return std::nullopt;
            // An invalid time leaves fixedTime empty, and the parse fails with the message below.
            command.fixedTime = parseDateTime(*text);
            if (!command.fixedTime) {
                error = "--at expects YYYY-MM-DDTHH:MM:SS, found '" + *text + "'";
                return std::nullopt;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        } else {
            command.inputs.push_back(argument);
        }
    }
    // --help and --version need no input file. An unknown option or a bad value has already failed
    // above, even next to --help.
    if (command.help || command.version) return command;
    // --names and explicit inputs exclude each other. Without --names, at least one input is
    // required.
    if (command.names && !command.inputs.empty()) {
        error = "--names takes the input file from NAMES.dat, not from the command line";
        return std::nullopt;
    }
    if (!command.names && command.inputs.empty()) {
        error = "no input file";
        return std::nullopt;
    }
    return command;
}

// Every outcome other than solved and noSolution, including startUpFailed and writeFailed, maps to
// exitStopped.
int exitStatusOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::solved: return exitSolved;
        case RunOutcome::noSolution: return exitNoSolution;
        default: return exitStopped;
    }
}

}  // namespace kestro::app
