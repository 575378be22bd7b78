// The verification suite: analyses whose answers are known, rerun and compared by `kestro verify`.
#include "verify.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <system_error>

#include "design/embedment.h"
#include "kestro/engine.h"
#include "output/plotFileReader.h"
#include "privateFolder.h"

namespace kestro::app {
namespace fs = std::filesystem;

namespace {

// A fixed header date, so that a case's report does not depend on the day it is rerun.
LocalDateTime verificationTime() { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<double> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}


// What one analysis of a case's input came to.
struct CaseRun {
    std::string failure;  // empty when the run solved every problem and its files could be read
    RunSummary summary;
    output::PlotFile plot;
    std::vector<std::vector<double>> slopes;  // per solved problem, station I at index I
    std::string report;
};

// The slope column of each results table of the report, in problem order. The row layout is
// I, X, DEFL., SLOPE, MOMENT, SHEAR, SOIL_REACT, NET_FORCE/STA, EI.
std::vector<std::vector<double>> slopesFromReport(const std::string& report) {
    std::vector<std::vector<double>> tables;
    std::istringstream lines(report);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("   STA I      X", 0) == 0) {
            tables.emplace_back();
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string token; fields >> token;) tokens.push_back(token);
        if (tokens.size() == 9 && parseReal(tokens[0]) && parseReal(tokens[3])) {
            tables.back().push_back(*parseReal(tokens[3]));
        } else if (!tables.back().empty()) {
            inTable = false;
        }
    }
    return tables;
}

CaseRun runCase(const fs::path& input) {
    CaseRun run;
    const PrivateFolder folder("kestro-verify");
    if (folder.path().empty()) {
        run.failure = "cannot create a folder for the run";
        return run;
    }
    std::error_code failure;
    if (!fs::is_regular_file(input, failure)) {
        run.failure = "cannot read the input file '" + input.string() + "'";
        return run;
    }
    const fs::path copy = folder.path() / input.filename();
    if (!fs::copy_file(input, copy, failure)) {
        run.failure = "cannot copy the input file '" + input.string() + "'";
        return run;
    }
    const std::string stem = input.stem().string();
    RunFiles files;
    files.versionText = KESTRO_VERSION;
    files.inputPath = copy.string();
    files.reportPath = (folder.path() / (stem + ".out")).string();
    files.plotPath = (folder.path() / (stem + ".plt")).string();
    files.iterationLogPath = (folder.path() / (stem + ".log")).string();
    std::ostringstream console;
    Engine engine;
    const RunOutcome outcome = engine.run(files, RunEnvironment{folder.path(), verificationTime, &console});
    run.summary = engine.lastRunSummary();
    if (outcome != RunOutcome::solved) {
        std::string reason = trimmed(console.str());
        if (const auto end = reason.find('\n'); end != std::string::npos) reason.resize(end);
        run.failure = "the analysis of " + input.filename().string() + " did not solve every problem" +
                      (reason.empty() ? std::string() : ": " + reason);
        return run;
    }
    auto plot = output::readPlotFile(readText(files.plotPath));
    if (const auto* fault = std::get_if<output::PlotFileError>(&plot)) {
        run.failure = "plot file line " + std::to_string(fault->line) + ": " + fault->message;
        return run;
    }
    run.plot = std::get<output::PlotFile>(std::move(plot));
    run.report = readText(files.reportPath);
    run.slopes = slopesFromReport(run.report);
    return run;
}

// The station rows of a problem of the plot file and the slopes of its results table: of
// problem `problem` (counted from 1) when it is given, else of the first solved problem. Nothing
// when that problem holds no station results.
struct ProblemResults {
    const output::PlotResults* results = nullptr;
    const std::vector<double>* slopes = nullptr;
};

bool solved(const output::PlotProblem& problem) {
    return problem.results && problem.results->status != 0 && !problem.results->stations.empty();
}

ProblemResults problemResults(const CaseRun& run, std::optional<int> problem) {
    static const std::vector<double> noSlopes;
    std::size_t table = 0;  // results tables of the report, one per solved problem
    for (std::size_t i = 0; i < run.plot.problems.size(); ++i) {
        const bool selected = problem ? static_cast<int>(i) + 1 == *problem : true;
        if (solved(run.plot.problems[i])) {
            if (selected) {
                return {&*run.plot.problems[i].results, table < run.slopes.size() ? &run.slopes[table] : &noSlopes};
            }
            ++table;
        } else if (problem && selected) {
            break;
        }
    }
    return {};
}

// The value of a station column by its name in a check; nothing for an unknown name.
std::optional<double> columnValue(const std::string& column, const output::PlotStationRow& row,
                                  const std::vector<double>& slopes, std::size_t station) {
    if (column == "deflection") return row.deflection;
    if (column == "moment") return row.moment;
    if (column == "shear") return row.shear;
    if (column == "net force") return row.netForce;
    if (column == "soil reaction") return row.soilReaction;
    if (column == "slope" && station < slopes.size()) return slopes[station];
    return std::nullopt;
}

// The K-th blank-separated field (from 1) of the N-th line after the J-th line of the report that
// contains TEXT, or a message saying why there is none.
std::variant<double, std::string> reportValue(const std::string& report, const std::string& text,
                                              long occurrence, long lineOffset, long field) {
    std::istringstream lines(report);
    std::string line;
    long found = 0;
    while (found < occurrence && std::getline(lines, line)) {
        if (line.find(text) != std::string::npos) ++found;
    }
    if (found < occurrence) {
        return "the report holds " + std::to_string(found) + " line(s) with '" + text + "'";
    }
    for (long i = 0; i < lineOffset; ++i) {
        if (!std::getline(lines, line)) return std::string("the report ends before that line");
    }
    std::istringstream fields(line);
    std::string token;
    for (long i = 0; i < field; ++i) {
        if (!(fields >> token)) return "no value " + std::to_string(field) + " on the line '" + trimmed(line) + "'";
    }
    const auto value = parseReal(token);
    if (!value) return "value " + std::to_string(field) + " is not a number: '" + token + "'";
    return *value;
}

// The list surcharge pressure of the driving-pressure block at a depth listed in it.
std::variant<double, std::string> surchargePressure(const output::PlotProblem& problem, double depth) {
    if (!problem.pressure) return std::string("the problem has no driving-pressure block");
    constexpr double depthMatch = 1.0e-5;  // the block prints depths to six digits
    for (const auto& row : *problem.pressure) {
        if (std::fabs(row.depth() - depth) <= depthMatch * std::max(1.0, std::fabs(depth))) return row.values[6];
    }
    return "no row at depth " + trimmed(std::to_string(depth)) + " in the driving-pressure block";
}

// The computed value a check names, or a message saying why there is none.
std::variant<double, std::string> computedValue(const std::string& check, const CaseRun& run) {
    static const std::regex reportPattern(R"re(report value (\d{1,6}), line (\d{1,6}) after "(.+)"(, occurrence (\d{1,6}))?)re");
    std::smatch match;
    if (std::regex_match(check, match, reportPattern)) {
        const long occurrence = match[5].matched ? std::stol(match[5].str()) : 1;
        if (occurrence < 1) return std::string("the occurrence counts from 1");
        return reportValue(run.report, match[3].str(), occurrence, std::stol(match[2].str()),
                           std::stol(match[1].str()));
    }

    // A plot file quantity, of the first solved problem or of the one named at the end.
    std::string quantity = check;
    std::optional<int> problem;
    static const std::regex problemPattern(R"((.+) in problem (\d{1,6}))");
    if (std::regex_match(check, match, problemPattern)) {
        quantity = match[1].str();
        problem = std::stoi(match[2].str());
        if (*problem < 1 || static_cast<std::size_t>(*problem) > run.plot.problems.size()) {
            return "the plot file holds no problem " + match[2].str();
        }
    }
    if (quantity == "embedment factor of safety") {
        // From the engine's results: the limit-equilibrium check beside the spring solution.
        for (const kestro::ProblemResults& r : run.summary.results) {
            if (problem ? r.problemNumber != *problem : !r.solved) continue;
            const design::EmbedmentCheck embedment = design::checkEmbedment(r);
            if (embedment.method == design::EmbedmentMethod::notApplicable) {
                return "the embedment check does not apply: " + embedment.reason;
            }
            return embedment.factorOfSafety;
        }
        return std::string("no solved problem");
    }
    static const std::regex pressurePattern(R"(surcharge pressure at depth (\S+))");
    if (std::regex_match(quantity, match, pressurePattern)) {
        const auto depth = parseReal(match[1].str());
        if (!depth) return "the depth '" + match[1].str() + "' is not a number";
        if (run.plot.problems.empty()) return std::string("the plot file holds no problem");
        return surchargePressure(run.plot.problems[problem ? *problem - 1 : 0], *depth);
    }

    const ProblemResults selected = problemResults(run, problem);
    if (selected.results == nullptr) {
        return std::string(problem ? "the problem holds no station results" : "the plot file holds no station results");
    }
    const std::vector<double>& slopes = *selected.slopes;
    const auto& rows = selected.results->stations;

    if (const auto at = quantity.find(" at station "); at != std::string::npos) {
        const std::string column = quantity.substr(0, at);
        const std::string number = quantity.substr(at + 12);
        char* end = nullptr;
        const long station = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0' || station < 0 || static_cast<std::size_t>(station) >= rows.size()) {
            return "no station '" + number + "' in the results";
        }
        const auto index = static_cast<std::size_t>(station);
        const auto value = columnValue(column, rows[index], slopes, index);
        if (!value) return "unknown quantity '" + column + "'";
        return *value;
    }
    const bool depthOf = quantity.rfind("depth of largest ", 0) == 0;
    if (depthOf || quantity.rfind("largest ", 0) == 0) {
        const std::string column = quantity.substr(depthOf ? 17 : 8);
        std::optional<double> largest;
        double depth = 0.0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto value = columnValue(column, rows[i], slopes, i);
            if (!value) return "unknown quantity '" + column + "'";
            if (!largest || std::fabs(*value) > std::fabs(*largest)) {
                largest = *value;
                depth = rows[i].depth;
            }
        }
        return depthOf ? depth : *largest;
    }
    return "unknown quantity '" + quantity + "'";
}

// Relative difference, or the absolute one when the expected value is zero.
double difference(double computed, double expected) {
    return expected == 0.0 ? std::fabs(computed) : std::fabs(computed - expected) / std::fabs(expected);
}

struct Tally {
    int passed = 0;
    int failed = 0;
};

// One printed line: case, quantity, expected with its source, computed, difference, tolerance, verdict.
void printRow(std::ostream& out, const std::string& caseName, const std::string& quantity,
              double expected, const std::string& formula, std::optional<double> computed,
              double tolerance, const std::string& note, Tally& tally) {
    const bool pass = computed && difference(*computed, expected) <= tolerance;
    char line[512];
    if (computed) {
        std::snprintf(line, sizeof line, "%-30s %-34s %12.5g  %-22s %12.5g %10.2e %10.2e  %s", caseName.c_str(),
                      quantity.c_str(), expected, formula.c_str(), *computed, difference(*computed, expected),
                      tolerance, pass ? "pass" : "FAIL");
    } else {
        std::snprintf(line, sizeof line, "%-30s %-34s %12.5g  %-22s %12s %10s %10.2e  FAIL", caseName.c_str(),
                      quantity.c_str(), expected, formula.c_str(), "-", "-", tolerance);
    }
    out << line;
    if (!note.empty()) out << "  " << note;
    out << '\n';
    ++(pass ? tally.passed : tally.failed);
}

// The equilibrium of every solved problem of every example: the applied loads against the soil,
// anchor, restraint and support forces of the solution.
void checkEquilibrium(const VerificationCase& verification, const VerificationCheck& check,
                      const fs::path& folder, std::ostream& out, Tally& tally) {
    std::error_code failure;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        printRow(out, verification.name, "equilibrium", 0.0, check.formula, std::nullopt, check.tolerance,
                 "no .dat file in '" + folder.string() + "'", tally);
        return;
    }
    for (const auto& input : inputs) {
        const CaseRun run = runCase(input);
        bool any = false;
        for (const ProblemSummary& problem : run.summary.problems) {
            if (!problem.solved) continue;
            any = true;
            const double resisting = -(problem.springForce + problem.soilForce + problem.reactionForce);
            printRow(out, verification.name,
                     input.stem().string() + " problem " + std::to_string(problem.problemNumber),
                     problem.appliedForce, check.formula, resisting, check.tolerance, "", tally);
        }
        if (!any) {
            printRow(out, verification.name, input.stem().string(), 0.0, check.formula, std::nullopt,
                     check.tolerance, run.failure.empty() ? "no solved problem" : run.failure, tally);
        }
    }
}

}  // namespace

std::variant<VerificationCase, std::string> readVerificationCase(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return file.string() + ": cannot be read";
    VerificationCase verification;
    verification.name = file.stem().string();
    std::string line;
    int number = 0;
    // A fault of the whole file (number 0) names no line.
    auto fault = [&](const std::string& what) {
        return file.string() + (number > 0 ? ":" + std::to_string(number) : std::string()) + ": " + what;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos) return fault("expected 'key = value', found '" + text + "'");
        const std::string key = trimmed(text.substr(0, equals));
        const std::string value = trimmed(text.substr(equals + 1));
        if (key == "title") {
            verification.title = value;
        } else if (key == "input") {
            verification.input = value;
        } else if (key == "examples") {
            verification.examples = value;
        } else if (key == "source") {
            verification.source = value;
        } else if (key == "method") {
            verification.method += (verification.method.empty() ? "" : " ") + value;
        } else if (key == "check") {
            VerificationCheck check;
            check.line = number;
            check.quantity = value;
            check.tolerance = -1.0;
            verification.checks.push_back(check);
        } else if (key == "expected" || key == "tolerance" || key == "formula" || key == "label") {
            if (verification.checks.empty()) return fault("'" + key + "' before the first 'check'");
            VerificationCheck& check = verification.checks.back();
            if (key == "formula" || key == "label") {
                (key == "formula" ? check.formula : check.label) = value;
                continue;
            }
            const auto real = parseReal(value);
            if (!real || (key == "tolerance" && *real < 0.0)) {
                return fault("'" + key + "' expects a " + (key == "tolerance" ? "non-negative " : "") +
                             "real number, found '" + value + "'");
            }
            (key == "expected" ? check.expected : check.tolerance) = *real;
        } else {
            return fault("unknown key '" + key + "'");
        }
    }
    number = 0;
    if (verification.input.empty() == verification.examples.empty()) {
        return fault("expected either 'input' or 'examples'");
    }
    if (verification.source.empty()) return fault("no 'source'");
    if (verification.checks.empty()) return fault("no 'check'");
    for (const auto& check : verification.checks) {
        number = check.line;
        if (check.tolerance < 0.0) return fault("check '" + check.quantity + "' has no 'tolerance'");
    }
    return verification;
}

int runVerification(const fs::path& directory, std::ostream& out, std::ostream& err) {
    std::error_code failure;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory, failure)) {
        if (entry.path().extension() == ".case") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        err << "kestro: no verification case (.case file) in '" << directory.string() << "'\n";
        return 2;
    }
    char heading[512];
    std::snprintf(heading, sizeof heading, "%-30s %-34s %12s  %-22s %12s %10s %10s", "case", "quantity", "expected",
                  "source", "computed", "rel. diff", "tolerance");
    out << heading << '\n';
    Tally tally;
    for (const auto& file : files) {
        auto read = readVerificationCase(file);
        if (const auto* message = std::get_if<std::string>(&read)) {
            out << file.stem().string() << ": " << *message << '\n';
            ++tally.failed;
            continue;
        }
        const auto& verification = std::get<VerificationCase>(read);
        if (!verification.examples.empty()) {
            for (const auto& check : verification.checks) {
                checkEquilibrium(verification, check, file.parent_path() / verification.examples, out, tally);
            }
            continue;
        }
        const CaseRun run = runCase(file.parent_path() / verification.input);
        for (const auto& check : verification.checks) {
            const std::string& shown = check.label.empty() ? check.quantity : check.label;
            if (!run.failure.empty()) {
                printRow(out, verification.name, shown, check.expected, check.formula, std::nullopt,
                         check.tolerance, run.failure, tally);
                continue;
            }
            const auto computed = computedValue(check.quantity, run);
            if (const auto* why = std::get_if<std::string>(&computed)) {
                printRow(out, verification.name, shown, check.expected, check.formula, std::nullopt,
                         check.tolerance, *why, tally);
            } else {
                printRow(out, verification.name, shown, check.expected, check.formula,
                         std::get<double>(computed), check.tolerance, "", tally);
            }
        }
    }
    out << tally.passed << " passed, " << tally.failed << " failed\n";
    return tally.failed == 0 ? 0 : 1;
}

fs::path defaultVerificationDirectory() {
    std::error_code failure;
    if (fs::is_directory("verification", failure)) return "verification";
    return KESTRO_VERIFICATION_DIR;
}

}  // namespace kestro::app
