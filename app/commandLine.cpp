// The command line of the kestro program.
#include "commandLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace kestro::app {
namespace fs = std::filesystem;

const char* const usageText =
    "usage: kestro [options] INPUT\n"
    "       kestro --names\n"
    "\n"
    "Analyses the retaining wall problems of INPUT and writes the report STEM.out, the plot\n"
    "file STEM.plt and the iteration log STEM.log beside INPUT.\n"
    "\n"
    "options:\n"
    "  --out-dir DIR   write the three files in DIR instead\n"
    "  --at YYYY-MM-DDTHH:MM:SS\n"
    "                  show this date and time in the report header\n"
    "  --names         read the file names from NAMES.dat in the current folder, as the\n"
    "                  library entry does\n"
    "  --version       print the version and stop\n"
    "  --help          print this text and stop\n"
    "\n"
    "exit status: 0 every problem solved, 1 a problem ended without solution,\n"
    "             2 the run stopped (bad input, a stop, a missing file), 64 usage error\n";

namespace {

// A private folder for the scratch files of one run, removed when the run ends.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string& error) {
#if defined(_WIN32)
        std::error_code failure;
        const auto base = fs::temp_directory_path(failure);
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto candidate = base / ("kestro-" + std::to_string(std::rand()));
            if (fs::create_directory(candidate, failure)) path_ = candidate;
        }
#else
        std::error_code failure;
        std::string pattern = (fs::temp_directory_path(failure) / "kestro-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // created with mode 0700
#endif
        if (path_.empty()) error = "cannot create a folder for the scratch files";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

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

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
    CommandLine command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        } else if (argument == "--names") {
            command.names = true;
        } else if (argument == "--out-dir") {
            const std::string* directory = value("--out-dir");
            if (directory == nullptr) return std::nullopt;
            command.outputDirectory = *directory;
        } else if (argument == "--at") {
            const std::string* text = value("--at");
            if (text == nullptr) return std::nullopt;
            command.fixedTime = parseDateTime(*text);
            if (!command.fixedTime) {
                error = "--at expects YYYY-MM-DDTHH:MM:SS, found '" + *text + "'";
                return std::nullopt;
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        } else if (command.inputPath.empty()) {
            command.inputPath = argument;
        } else {
            error = "more than one input file: '" + command.inputPath + "' and '" + argument + "'";
            return std::nullopt;
        }
    }
    if (command.help || command.version) return command;
    if (command.names && !command.inputPath.empty()) {
        error = "--names takes the input file from NAMES.dat, not from the command line";
        return std::nullopt;
    }
    if (!command.names && command.inputPath.empty()) {
        error = "no input file";
        return std::nullopt;
    }
    return command;
}

int exitStatusOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::solved: return exitSolved;
        case RunOutcome::noSolution: return exitNoSolution;
        default: return exitStopped;
    }
}

int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err) {
    if (command.help) {
        out << usageText;
        return exitSolved;
    }
    if (command.version) {
        out << "kestro " << KESTRO_VERSION << '\n';
        return exitSolved;
    }
    std::error_code failure;
    RunEnvironment environment{fs::current_path(failure), systemLocalTime, &err};
    if (command.fixedTime) {
        const LocalDateTime fixed = *command.fixedTime;
        environment.clock = [fixed] { return fixed; };
    }
    Engine engine;
    if (command.names) return exitStatusOf(engine.runHandOff(environment));

    const fs::path input(command.inputPath);
    if (!fs::is_regular_file(input, failure)) {
        err << "kestro: cannot read the input file '" << command.inputPath << "': "
            << (fs::exists(input, failure) ? "not a regular file" : "no such file") << '\n';
        return exitStopped;
    }
    const fs::path directory = command.outputDirectory.empty() ? input.parent_path()
                                                               : fs::path(command.outputDirectory);
    if (!directory.empty() && !fs::is_directory(directory, failure)) {
        err << "kestro: the output folder '" << directory.string() << "' does not exist\n";
        return exitStopped;
    }
    std::string scratchError;
    ScratchFolder scratch(scratchError);
    if (!scratchError.empty()) {
        err << "kestro: " << scratchError << '\n';
        return exitStopped;
    }
    const std::string stem = input.stem().string();
    RunFiles files;
    files.versionText = KESTRO_VERSION;
    files.inputPath = input.string();
    files.reportPath = (directory / (stem + ".out")).string();
    files.plotPath = (directory / (stem + ".plt")).string();
    files.iterationLogPath = (directory / (stem + ".log")).string();
    files.pyScratchPath = (scratch.path() / "pycurves.tmp").string();
    files.pressureScratchPath = (scratch.path() / "pressure.tmp").string();
    return exitStatusOf(engine.run(files, environment));
}

}  // namespace kestro::app
