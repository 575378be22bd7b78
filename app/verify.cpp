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
#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"
#include "output/plotFileReader.h"
#include "engine/outputFile.h"

namespace kestro::app {
namespace fs = std::filesystem;

namespace {

// A fixed header date, so that a case's report does not depend on the day it is rerun.
LocalDateTime verificationTime() { return LocalDateTime{2001, 2, 1, 13, 45, 30}; }

// Strips spaces, tabs and carriage returns from both ends, but not newlines. A text of only those
// characters gives the empty string, so " 1.5\r" becomes "1.5" and " \t" becomes "".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A number is accepted only when strtod uses up the whole text and the result is finite. "2.5"
// gives 2.5, while "2.5x", "2.5 " (trailing blank) and "inf" give nothing.
std::optional<double> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the file's bytes unchanged into one string. The refinement study takes an empty result as
// an unreadable file.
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
    // Filled only when the run solved and its plot file parsed. Otherwise it stays empty, so the
    // plot-based checks find no problems.
    output::PlotFile plot;
    std::vector<std::vector<double>> slopes;  // per solved problem, station I at index I
    // The whole report text. Report-value checks search it line by line, and the slope tables are
    // parsed from it.
    std::string report;
};

// The slope column of each results table of the report, in problem order. The row layout is
// I, X, DEFL., SLOPE, MOMENT, SHEAR, SOIL_REACT, NET_FORCE/STA, EI.
std::vector<std::vector<double>> slopesFromReport(const std::string& report) {
    // One vector per results table, in the order the headings appear. A new table is opened by
    // each heading line, and rows are added to the most recent table.
    std::vector<std::vector<double>> tables;
    std::istringstream lines(report);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        // rfind from position 0 is a prefix test: the heading must start the line, leading blanks
        // included.
        if (line.rfind("   STA I      X", 0) == 0) {
            tables.emplace_back();
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string token; fields >> token;) tokens.push_back(token);
        // A data row has exactly nine blank-separated fields, with a numeric station number first
        // and a numeric slope fourth. For example, "1 0.00 0.012 -0.0003 0 0 0 0 1e6" adds
        // -0.0003.
        if (tokens.size() == 9 && parseReal(tokens[0]) && parseReal(tokens[3])) {
            tables.back().push_back(*parseReal(tokens[3]));
        } else if (!tables.back().empty()) {
            inTable = false;
        }
    }
    return tables;
}

// Checks that the file exists, reads it, analyses it in memory with the fixed clock, and then
// parses the returned plot file and the report's slope tables. Each step that fails fills
// `failure` and returns at once, leaving the later fields empty.
CaseRun runCase(const fs::path& input) {
    CaseRun run;
    std::error_code failure;
    // The error_code overload does not throw. A missing path or a filesystem error both give false
    // here.
    if (!fs::is_regular_file(input, failure)) {
        run.failure = "cannot read the input file '" + input.string() + "'";
        return run;
    }
    // The analysis runs in memory: the report and the plot file come back as texts.
    std::string text;
    std::string unreadable;
    if (!engine::readWholeFile(input, input.string(), text, unreadable)) {
        run.failure = unreadable;
        return run;
    }
    Engine engine;
    // keepReport and keepPlotFile make the engine return both texts. The fixed clock keeps the
    // report header identical from run to run.
    RunResult result = engine.run(text, RunOptions{.inputName = input.string(),
                                                   .versionText = KESTRO_VERSION,
                                                   .clock = verificationTime,
                                                   .keepReport = true,
                                                   .keepPlotFile = true});
    // The summary is copied before the outcome is tested. A caller such as checkEquilibrium
    // therefore still sees the solved problems of a run that failed on another problem.
    run.summary.outcome = result.outcome;
    run.summary.problems = std::move(result.problems);
    run.summary.results = std::move(result.results);
    run.summary.messages = std::move(result.messages);
    if (result.outcome != RunOutcome::solved) {
        // Only the first line of the trimmed console text is kept, so the reason fits on one
        // printed row.
        std::string reason = trimmed(result.console);
        if (const auto end = reason.find('\n'); end != std::string::npos) reason.resize(end);
        run.failure = "the analysis of " + input.filename().string() + " did not solve every problem" +
                      (reason.empty() ? std::string() : ": " + reason);
        return run;
    }
    // readPlotFile returns either the parsed file or an error carrying the offending line number,
    // which goes into the message.
    auto plot = output::readPlotFile(result.plotFile);
    if (const auto* fault = std::get_if<output::PlotFileError>(&plot)) {
        run.failure = "plot file line " + std::to_string(fault->line) + ": " + fault->message;
        return run;
    }
    run.plot = std::get<output::PlotFile>(std::move(plot));
    run.report = std::move(result.report);
    // Slopes come from the report tables because columnValue reads the slope column from these
    // vectors, not from the plot file's station rows.
    run.slopes = slopesFromReport(run.report);
    return run;
}

// The station rows of a problem of the plot file and the slopes of its results table: of
// problem `problem` (counted from 1) when it is given, else of the first solved problem. Nothing
// when that problem holds no station results.
struct ProblemResults {
    // Both pointers refer into the CaseRun passed to problemResults and are valid only while that
    // run lives. A null `results` means nothing was found.
    const output::PlotResults* results = nullptr;
    const std::vector<double>* slopes = nullptr;
};

// A problem counts as solved when it has a results block, a non-zero status and at least one
// station. This count must match the report's one-table-per-solved-problem layout.
bool solved(const output::PlotProblem& problem) {
    return problem.results && problem.results->status != 0 && !problem.results->stations.empty();
}

// Walks the plot problems in order, counting solved ones to find which report table belongs to the
// chosen problem. For example, with problem 1 unsolved and problems 2 and 3 solved, asking for
// problem 3 returns plot problem index 2 with slope table index 1.
ProblemResults problemResults(const CaseRun& run, std::optional<int> problem) {
    // Static, so the pointer returned when the report holds fewer tables than solved problems
    // stays valid after the call. Slope checks then find no value.
    static const std::vector<double> noSlopes;
    std::size_t table = 0;  // results tables of the report, one per solved problem
    for (std::size_t i = 0; i < run.plot.problems.size(); ++i) {
        // With no problem number given, every problem is a candidate, and the first solved one
        // wins.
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
    // The slope is available only when the report table has a row at this station index. Otherwise
    // the caller reports the name as unknown.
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
    // Example: text "TOTAL", occurrence 2, lineOffset 1, field 3 skips to the second line
    // containing "TOTAL", reads one line further and returns the third field. An offset of 0 takes
    // the matching line itself.
    std::istringstream lines(report);
    std::string line;
    long found = 0;
    // The loop stops right after the occurrence-th match, leaving the stream there so the offset
    // counts from that line.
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
    // Fields count from 1. A field of 0 reads no token, and the empty token then fails as not a
    // number.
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
    // The match is relative for depths above 1 and absolute below. Depth 12.5 matches any row from
    // about 12.499875 to 12.500125, and depth 0.3 matches within 1e-5.
    constexpr double depthMatch = 1.0e-5;  // the block prints depths to six digits
    for (const auto& row : *problem.pressure) {
        // The first matching row wins, and its seventh value is returned.
        if (std::fabs(row.depth() - depth) <= depthMatch * std::max(1.0, std::fabs(depth))) return row.values[6];
    }
    return "no row at depth " + trimmed(std::to_string(depth)) + " in the driving-pressure block";
}

// The computed value a check names, or a message saying why there is none.
std::variant<double, std::string> computedValue(const std::string& check, const CaseRun& run) {
    static const std::regex reportPattern(R"re(report value (\d{1,6}), line (\d{1,6}) after "(.+)"(, occurrence (\d{1,6}))?)re");
    std::smatch match;
    if (std::regex_match(check, match, reportPattern)) {
        // Group 5 holds the digits inside the optional occurrence clause. Group 4 is the whole
        // clause.
        const long occurrence = match[5].matched ? std::stol(match[5].str()) : 1;
        if (occurrence < 1) return std::string("the occurrence counts from 1");
        return reportValue(run.report, match[3].str(), occurrence, std::stol(match[2].str()),
                           std::stol(match[1].str()));
    }

    // A plot file quantity, of the first solved problem or of the one named at the end.
    std::string quantity = check;
    std::optional<int> problem;
    // "largest moment in problem 2" becomes quantity "largest moment" with problem 2. The range
    // check below guarantees that problem - 1 is a valid plot problem index later on.
    static const std::regex problemPattern(R"((.+) in problem (\d{1,6}))");
    if (std::regex_match(check, match, problemPattern)) {
        quantity = match[1].str();
        problem = std::stoi(match[2].str());
        if (*problem < 1 || static_cast<std::size_t>(*problem) > run.plot.problems.size()) {
            return "the plot file holds no problem " + match[2].str();
        }
    }
    // Reads the engine's per-problem results rather than the plot file. Without a number, the
    // first solved problem is used. With a number, the problem of that number is used whether it
    // solved or not.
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
    // Reads the named problem's pressure block whether or not that problem solved. Without a
    // number, problem 1 is used.
    if (std::regex_match(quantity, match, pressurePattern)) {
        const auto depth = parseReal(match[1].str());
        if (!depth) return "the depth '" + match[1].str() + "' is not a number";
        // This guard keeps the default index 0 valid.
        if (run.plot.problems.empty()) return std::string("the plot file holds no problem");
        return surchargePressure(run.plot.problems[problem ? *problem - 1 : 0], *depth);
    }

    const ProblemResults selected = problemResults(run, problem);
    if (selected.results == nullptr) {
        return std::string(problem ? "the problem holds no station results" : "the plot file holds no station results");
    }
    const std::vector<double>& slopes = *selected.slopes;
    const auto& rows = selected.results->stations;

    // "moment at station 4" gives column "moment" and station 4. The station is a position in the
    // plot's station list, counted from 0, and 12 is the length of " at station ".
    if (const auto at = quantity.find(" at station "); at != std::string::npos) {
        const std::string column = quantity.substr(0, at);
        const std::string number = quantity.substr(at + 12);
        char* end = nullptr;
        const long station = std::strtol(number.c_str(), &end, 10);
        // strtol turns an empty text into 0 with `end` at its terminator, so the empty case is
        // rejected separately. Trailing characters such as "4a" fail the *end test.
        if (number.empty() || *end != '\0' || station < 0 || static_cast<std::size_t>(station) >= rows.size()) {
            return "no station '" + number + "' in the results";
        }
        const auto index = static_cast<std::size_t>(station);
        const auto value = columnValue(column, rows[index], slopes, index);
        if (!value) return "unknown quantity '" + column + "'";
        return *value;
    }
    // The prefixes "depth of largest " and "largest " are 17 and 8 characters long, which gives
    // the substr offsets below.
    const bool depthOf = quantity.rfind("depth of largest ", 0) == 0;
    if (depthOf || quantity.rfind("largest ", 0) == 0) {
        const std::string column = quantity.substr(depthOf ? 17 : 8);
        std::optional<double> largest;
        double depth = 0.0;
        // Picks the value of largest magnitude but keeps its sign, so values -3 and 2.5 give -3.
        // On a tie the first station is kept. `largest` is always set, because solved problems
        // have at least one station.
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

// Counts printed rows by verdict. runVerification also counts each unreadable case file as one
// failure.
struct Tally {
    int passed = 0;
    int failed = 0;
};

// One printed line: case, quantity, expected with its source, computed, difference, tolerance, verdict.
void printRow(std::ostream& out, const std::string& caseName, const std::string& quantity,
              double expected, const std::string& formula, std::optional<double> computed,
              double tolerance, const std::string& note, Tally& tally) {
    // A missing computed value always fails. A tolerance of 0 passes only when the difference is
    // exactly zero.
    const bool pass = computed && difference(*computed, expected) <= tolerance;
    // The row is formatted into a fixed buffer, so snprintf cuts a row longer than 511 characters.
    // The same column widths as the heading printed by runVerification keep the table aligned.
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
    // Picks the counter by reference and increments it.
    ++(pass ? tally.passed : tally.failed);
}

// The equilibrium of every solved problem of every example: the applied loads against the soil,
// anchor, restraint and support forces of the solution.
void checkEquilibrium(const VerificationCase& verification, const VerificationCheck& check,
                      const fs::path& folder, std::ostream& out, Tally& tally) {
    // With the error_code overload, a missing or unreadable folder yields no entries and is
    // reported below as having no .dat file.
    std::error_code failure;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
    // Sorting fixes the order of rows, since directory order is unspecified.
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
            // The resisting force is the negated sum of the spring, soil and reaction forces.
            // Applied 100 against spring -30, soil -65 and reaction -5 gives 100, a difference of
            // 0.
            const double resisting = -(problem.springForce + problem.soilForce + problem.reactionForce);
            printRow(out, verification.name,
                     input.stem().string() + " problem " + std::to_string(problem.problemNumber),
                     problem.appliedForce, check.formula, resisting, check.tolerance, "", tally);
        }
        // A file with no solved problem still prints one failing row, carrying runCase's message
        // when there is one.
        if (!any) {
            printRow(out, verification.name, input.stem().string(), 0.0, check.formula, std::nullopt,
                     check.tolerance, run.failure.empty() ? "no solved problem" : run.failure, tally);
        }
    }
}

// The input of a refinement study at N increments: the template with its placeholders replaced.
std::string refinedInput(const std::string& pattern, int N, double length) {
    // Replaces {N} with the count, {h} with length / N and {h*F} with h times F. For length 10 and
    // N 40, h is 0.25 and "{h*3}" becomes 0.75.
    const double h = length / N;
    auto number = [](double value) {
        char text[32];
        // %.17g writes enough digits for the double to read back unchanged.
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    // Group 1 is the text inside the braces, and group 2 is the factor after "h*" when present.
    static const std::regex placeholder(R"(\{(N|h|h\*([^}]+))\})");
    std::string result;
    auto from = pattern.cbegin();
    for (std::sregex_iterator it(pattern.begin(), pattern.end(), placeholder), end; it != end; ++it) {
        const std::smatch& match = *it;
        // Copies the template text between the previous match and this one, and `from` then moves
        // past the placeholder.
        result.append(from, match[0].first);
        if (match[1] == "N") {
            result += std::to_string(N);
        } else if (match[1] == "h") {
            result += number(h);
        } else {
            // The factor is trimmed before parsing. A factor that does not parse gives NaN, which
            // is written into the input as such.
            result += number(h * parseReal(trimmed(match[2].str())).value_or(std::nan("")));
        }
        from = match[0].second;
    }
    result.append(from, pattern.cend());
    return result;
}

// A refinement study: the wall analysed at each increment count, a quantity's error (against the
// reference) or its change (between successive counts) compared per halving of h; for a scheme of
// the second order each halving divides it by 4. Then the count the solver must refuse.
void runRefinementStudy(const VerificationCase& verification, const fs::path& folder, std::ostream& out,
                        Tally& tally) {
    // An empty template, whether unreadable or truly empty, fails the whole study with a single
    // row.
    const std::string pattern = readText(folder / verification.refinement);
    if (pattern.empty()) {
        printRow(out, verification.name, "input template", 0.0, "", std::nullopt, 0.0,
                 "cannot read '" + verification.refinement + "'", tally);
        return;
    }
    struct Run {
        int N = 0;
        RunResult result;
    };
    std::vector<Run> runs;
    // Each count gets a fresh Engine. Only the structured results are used, so neither the report
    // nor the plot file is kept.
    for (int N : verification.increments) {
        Engine engine;
        runs.push_back({N, engine.run(refinedInput(pattern, N, verification.length),
                                      {.inputName = verification.name + ".dat", .clock = verificationTime})});
    }
    for (const auto& check : verification.checks) {
        const std::string& shown = check.label.empty() ? check.quantity : check.label;
        // The quantity at each count, or the reason there is none.
        std::vector<double> values;
        std::string missing;
        for (const Run& run : runs) {
            const std::string at = " at station ";
            const auto split = check.quantity.find(at);
            const std::string column = check.quantity.substr(0, split);
            // A check with no " at station " part gets station -1 and fails below as having no
            // station. The column and station are the same for every run.
            const long station = split == std::string::npos ? -1 : std::strtol(check.quantity.c_str() + split + at.size(), nullptr, 10);
            if (run.result.outcome != RunOutcome::solved || run.result.results.empty()) {
                missing = "N = " + std::to_string(run.N) + " did not solve: " + trimmed(run.result.console);
                break;
            }
            // Only the first problem of each run is read.
            const auto& stations = run.result.results.front().stations;
            if (station < 0 || static_cast<std::size_t>(station) >= stations.size()) {
                missing = "no station in '" + check.quantity + "'";
                break;
            }
            const StationResult& row = stations[static_cast<std::size_t>(station)];
            if (column == "deflection") values.push_back(row.deflection);
            else if (column == "slope") values.push_back(row.slope);
            else if (column == "moment") values.push_back(row.moment);
            else {
                missing = "unknown quantity '" + column + "'";
                break;
            }
        }
        // Any missing value for any count fails the check with one row, and no ratios are printed.
        if (!missing.empty()) {
            printRow(out, verification.name, shown, check.expected, check.formula, std::nullopt, check.tolerance,
                     missing, tally);
            continue;
        }
        // Errors against the reference, or changes from one count to the next.
        std::vector<double> errors;
        // With a reference there is one error per count. Without one there is one change per
        // adjacent pair, so there is one fewer.
        for (std::size_t i = 0; i + (check.reference ? 0 : 1) < values.size(); ++i) {
            errors.push_back(check.reference ? values[i] - *check.reference : values[i] - values[i + 1]);
        }
        // Each row compares two adjacent errors. With a reference and counts 10, 20, 40, this
        // gives rows 10/20 and 20/40. Without a reference it gives a single row, "10-20/20-40",
        // and two counts produce no row at all.
        for (std::size_t i = 0; i + 1 < errors.size(); ++i) {
            const std::string counts = check.reference
                                           ? std::to_string(runs[i].N) + "/" + std::to_string(runs[i + 1].N)
                                           : std::to_string(runs[i].N) + "-" + std::to_string(runs[i + 1].N) + "/" +
                                                 std::to_string(runs[i + 1].N) + "-" + std::to_string(runs[i + 2].N);
            char note[96];
            std::snprintf(note, sizeof note, "%s %.3e, %.3e", check.reference ? "errors" : "changes", errors[i],
                          errors[i + 1]);
            std::optional<double> ratio;
            // A zero second error leaves no ratio, so the row fails instead of dividing by zero.
            if (errors[i + 1] != 0.0) ratio = errors[i] / errors[i + 1];
            printRow(out, verification.name, shown + ", N " + counts, check.expected, check.formula, ratio,
                     check.tolerance, note, tally);
        }
    }
    // Passes only when the engine reports noSolution with the exact rounding message for this
    // count. The check is encoded as computed 1 against expected 1 with tolerance 0.
    if (verification.refusedIncrements > 0) {
        Engine engine;
        const int N = verification.refusedIncrements;
        const RunResult result = engine.run(refinedInput(pattern, N, verification.length),
                                            {.inputName = verification.name + ".dat", .clock = verificationTime});
        const std::string expected = "rounding swamps the solution with " + std::to_string(N) + " increments";
        const bool refused =
            result.outcome == RunOutcome::noSolution && result.console.find(expected) != std::string::npos;
        printRow(out, verification.name, "refused at N = " + std::to_string(N), 1.0, "no solution", refused ? 1.0 : 0.0,
                 0.0, trimmed(result.console), tally);
    }
}

// A model file of stages analysed with its stages carried: the first stage against the same
// stage analysed from the undeflected wall, and the last stage repeated, which must leave the
// state as it was. The computed value is the largest difference of deflection, moment and
// anchor force over the largest of each, or 1 where a spring's state differs.
void runStagingStudy(const VerificationCase& verification, const fs::path& folder, std::ostream& out, Tally& tally) {
    // The model is read and rewritten as a deck for every analysis. The capacities it gives and
    // the staging mode go through the run options.
    const std::string model = readText(folder / verification.staging);
    auto analyse = [&](const std::string& text, Staging staging) {
        const input::ModelReadResult read = input::readModel(text, verification.staging);
        RunOptions options{.inputName = verification.staging, .clock = verificationTime};
        // A model with read errors yields an empty RunResult, and both checks below treat its
        // missing results as a failure to solve.
        if (!read.errors.empty()) return RunResult{};
        options.analysis.capacities = input::givenCapacities(read.run);
        options.analysis.staging = staging;
        Engine engine;
        return engine.run(input::writeDeck(read.run), options);
    };
    // For deflection and moment, takes the largest station difference divided by the largest
    // magnitude in either run. Deflections {0.10, 0.20} against {0.10, 0.21} give 0.01 / 0.21,
    // about 0.048. A zero scale keeps the raw difference.
    auto differenceOf = [](const kestro::ProblemResults& a, const kestro::ProblemResults& b) {
        double largest = 0.0;
        auto compare = [&](auto value) {
            double difference = 0.0;
            double scale = 0.0;
            for (std::size_t i = 0; i < a.stations.size() && i < b.stations.size(); ++i) {
                difference = std::max(difference, std::fabs(value(a.stations[i]) - value(b.stations[i])));
                scale = std::max({scale, std::fabs(value(a.stations[i])), std::fabs(value(b.stations[i]))});
            }
            largest = std::max(largest, scale == 0.0 ? difference : difference / scale);
        };
        compare([](const StationResult& s) { return s.deflection; });
        compare([](const StationResult& s) { return s.moment; });
        // The station comparison only covers shared stations, so differing station or anchor
        // counts are reported as the full difference 1.
        if (a.stations.size() != b.stations.size() || a.tieBacks.size() != b.tieBacks.size()) return 1.0;
        for (std::size_t i = 0; i < a.tieBacks.size(); ++i) {
            const double scale = std::max(std::fabs(a.tieBacks[i].anchorForce), std::fabs(b.tieBacks[i].anchorForce));
            // Each anchor force is compared relative to the larger of its two values. Pairs where
            // both are zero are skipped.
            if (scale > 0.0) largest = std::max(largest, std::fabs(a.tieBacks[i].anchorForce - b.tieBacks[i].anchorForce) / scale);
        }
        return largest;
    };
    for (const auto& check : verification.checks) {
        const std::string& shown = check.label.empty() ? check.quantity : check.label;
        std::optional<double> computed;
        std::string note;
        if (check.quantity == "first stage") {
            const RunResult independent = analyse(model, Staging::independent);
            const RunResult cumulative = analyse(model, Staging::cumulative);
            // The first stage solved from the undeflected wall must match the first stage of the
            // cumulative analysis. Only the cumulative run's solved flag is tested.
            if (independent.results.empty() || cumulative.results.empty() || !cumulative.results.front().solved) {
                note = "the first stage did not solve: " + trimmed(cumulative.console);
            } else {
                computed = differenceOf(independent.results.front(), cumulative.results.front());
            }
        } else if (check.quantity == "unchanged stage") {
            // Appends a copy of the text from the last "[[stages]]" marker to the end, so the last
            // stage is analysed twice in a row. Without a marker, the model is analysed unchanged.
            const std::size_t last = model.rfind("[[stages]]");
            const RunResult run = analyse(last == std::string::npos ? model : model + "\n" + model.substr(last),
                                          Staging::cumulative);
            if (run.outcome != RunOutcome::solved || run.results.size() < 2) {
                note = "the repeated stage did not solve: " + trimmed(run.console);
            } else {
                const kestro::ProblemResults& before = run.results[run.results.size() - 2];
                const kestro::ProblemResults& after = run.results.back();
                computed = differenceOf(before, after);
                // Any spring whose state differs between the two runs forces the result to 1,
                // whatever the numeric differences.
                for (std::size_t i = 0; i < before.springs.size() && i < after.springs.size(); ++i) {
                    if (before.springs[i].state != after.springs[i].state) computed = 1.0;
                }
            }
        } else {
            note = "unknown check '" + check.quantity + "'";
        }
        printRow(out, verification.name, shown, check.expected, check.formula, computed, check.tolerance, note, tally);
    }
}

}  // namespace

// Reads "key = value" lines, skipping blank lines and lines starting with '#'. "check" starts a
// new check, and expected, tolerance, formula, label and reference apply to the latest one. A
// repeated key other than method, check or increments overwrites the earlier value.
std::variant<VerificationCase, std::string> readVerificationCase(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return file.string() + ": cannot be read";
    VerificationCase verification;
    verification.name = file.stem().string();
    std::string line;
    int number = 0;
    // A fault of the whole file (number 0) names no line.
    auto fault = [&](const std::string& what) {
        // Gives "path:12: message" for a line and "path: message" when `number` is 0.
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
        } else if (key == "refinement") {
            verification.refinement = value;
        } else if (key == "staging") {
            verification.staging = value;
        } else if (key == "length" || key == "refused") {
            const auto real = parseReal(value);
            // "refused" must be a positive whole number no larger than 1e9 so it fits an int.
            // "length" may be any positive finite real.
            if (!real || *real <= 0.0 || (key == "refused" && (*real != std::floor(*real) || *real > 1.0e9))) {
                return fault("'" + key + "' expects a positive " + (key == "refused" ? "whole" : "real") +
                             " number, found '" + value + "'");
            }
            if (key == "length") {
                verification.length = *real;
            } else {
                verification.refusedIncrements = static_cast<int>(*real);
            }
        } else if (key == "increments") {
            std::istringstream counts(value);
            // Several counts may share a line, and repeated "increments" lines append to the list.
            // Each count must be a whole number from 1 to 1e9.
            for (std::string count; counts >> count;) {
                const auto real = parseReal(count);
                if (!real || *real < 1.0 || *real != std::floor(*real) || *real > 1.0e9) {
                    return fault("'increments' expects whole numbers, found '" + count + "'");
                }
                verification.increments.push_back(static_cast<int>(*real));
            }
        } else if (key == "source") {
            verification.source = value;
        } else if (key == "method") {
            // Repeated "method" lines are joined with single spaces.
            verification.method += (verification.method.empty() ? "" : " ") + value;
        } else if (key == "check") {
            VerificationCheck check;
            check.line = number;
            check.quantity = value;
            // -1 marks a tolerance not yet given. It is caught after the whole file is read.
            check.tolerance = -1.0;
            verification.checks.push_back(check);
        } else if (key == "expected" || key == "tolerance" || key == "formula" || key == "label" ||
                   key == "reference") {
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
            if (key == "reference") {
                check.reference = *real;
                continue;
            }
            (key == "expected" ? check.expected : check.tolerance) = *real;
        } else {
            return fault("unknown key '" + key + "'");
        }
    }
    // From here on, faults concern the whole file, except for a missing tolerance, which names its
    // check's line.
    number = 0;
    // Each non-empty path adds 1, so exactly one of the four kinds must be given.
    const int inputs = !verification.input.empty() + !verification.examples.empty() +
                       !verification.refinement.empty() + !verification.staging.empty();
    if (inputs != 1) return fault("expected either 'input', 'examples', 'refinement' or 'staging'");
    if (!verification.refinement.empty() && (verification.length <= 0.0 || verification.increments.size() < 2)) {
        return fault("a refinement study needs 'length' and at least two 'increments'");
    }
    if (verification.source.empty()) return fault("no 'source'");
    if (verification.checks.empty()) return fault("no 'check'");
    for (const auto& check : verification.checks) {
        number = check.line;
        if (check.tolerance < 0.0) return fault("check '" + check.quantity + "' has no 'tolerance'");
    }
    return verification;
}

// Lists the .case files in sorted order, prints the heading and dispatches each case by kind.
// Returns 2 when there are no cases, 1 when any row or case file failed, and 0 otherwise.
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
            // A case file that cannot be read prints its message as a row and counts as one
            // failure. The other cases still run.
            out << file.stem().string() << ": " << *message << '\n';
            ++tally.failed;
            continue;
        }
        const auto& verification = std::get<VerificationCase>(read);
        if (!verification.refinement.empty()) {
            runRefinementStudy(verification, file.parent_path(), out, tally);
            continue;
        }
        if (!verification.staging.empty()) {
            runStagingStudy(verification, file.parent_path(), out, tally);
            continue;
        }
        if (!verification.examples.empty()) {
            // checkEquilibrium reruns every example for each check, so two checks analyse each
            // example twice.
            for (const auto& check : verification.checks) {
                checkEquilibrium(verification, check, file.parent_path() / verification.examples, out, tally);
            }
            continue;
        }
        // A single-input case is analysed once, and all of its checks read the same run.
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
    // A "verification" folder in the current working directory takes precedence over the built-in
    // directory.
    if (fs::is_directory("verification", failure)) return "verification";
    return KESTRO_VERIFICATION_DIR;
}

}  // namespace kestro::app
