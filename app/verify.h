// The verification suite: analyses whose answers are known, rerun and compared by `kestro verify`.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestro::app {

// One compared quantity of a case.
struct VerificationCheck {
    int line = 0;              // of its `check` line in the description file
    std::string quantity;      // "deflection at station 0", "largest moment", "report value 2, line 1 after \"...\"", ...
    std::string label;         // printed in place of the quantity when given
    std::string formula;       // where the expected value comes from, in a few words
    double expected = 0.0;
    double tolerance = 0.0;    // on the relative difference; on the absolute one when expected is 0
    std::optional<double> reference;  // refinement study: the exact value the errors are taken from;
                                      // without it the differences of successive counts are compared
};

// A case as its description file gives it.
struct VerificationCase {
    std::string name;          // file name without .case
    std::string title;
    std::string input;         // input data file, relative to the description file
    std::string examples;      // folder whose .dat files the equilibrium check runs over
    std::string refinement;    // input template of a refinement study: {N}, {h} and {h*VALUE} are
                               // replaced by the increment count, the increment length and h x VALUE
    double length = 0.0;       // refinement study: the wall length that N increments divide
    std::vector<int> increments;  // refinement study: the increment counts, each twice the one before
    int refusedIncrements = 0;    // refinement study: a count the solver must refuse, 0 for none
    std::string staging;       // a model file of stages whose cumulative staging is checked: "first
                               // stage" against its independent analysis, "unchanged stage" with
                               // its last stage repeated
    std::string source;        // where the expected values come from
    std::string method;        // how they were computed
    std::vector<VerificationCheck> checks;
};

// Reads one description file of `key = value` lines. Returns the message
// "FILE:LINE: what was wrong" on a fault.
std::variant<VerificationCase, std::string> readVerificationCase(const std::filesystem::path& file);

// Runs every .case file of `directory` in name order and prints one line per check, then
// "N passed, M failed". Returns 0 when every check passed, 1 otherwise, 2 when the folder holds
// no case.
int runVerification(const std::filesystem::path& directory, std::ostream& out, std::ostream& err);

// The folder `kestro verify` uses when none is given: ./verification when it exists, otherwise
// the one of the source tree the program was built from.
std::filesystem::path defaultVerificationDirectory();

}  // namespace kestro::app
