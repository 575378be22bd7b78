// Ends a run from deep inside a problem: the run sequence catches it and ends the run. Bad input
// ends it through InputStop (input/inputStop.h).
#pragma once

#include <string>

namespace kestro {

// A stop whose report message, if any, has already been written: the run ends through
// "END OF ANALYSIS". The run sequence writes the reason to the console stream as
// "walls.dat: problem 1: <reason>"; an empty reason means the console line is already written.
struct RunStopped {
    std::string reason;  // what was wrong, in lower case
};

// A value that is not a finite number where the analysis needs one: the run sequence writes the
// console message, "walls.dat: problem 1, station 12: the deflection is not a finite number", and the
// report's stop line, then ends the run through "END OF ANALYSIS".
struct NumericStop {
    std::string origin;      // where the value arose: "station 12", "soil layer 2"
    std::string fault;       // what is wrong, in lower case: "the deflection is not a finite number"
    std::string reportLine;  // the report's stop line: five blanks and upper-case wording
};

// A consistency check of the pressure or p-y subsystem: the stop code goes to the console
// stream, followed by "walls.dat: problem 1: stopped: <reason>"; no further line reaches the run
// files, and the call returns.
struct ProcessStop {
    std::string code;    // may be empty
    std::string reason;  // what was wrong, in lower case
};

// The run was asked from outside to end (kestro/cancellation.h): the run sequence writes the
// report's stop line and ends the run through "END OF ANALYSIS".
struct RunCancelled {
    std::string reason;  // in lower case: "the time limit was reached"
};

// The work arrays could not be obtained or released: the call returns at once.
struct WorkArrayFailure {};

}  // namespace kestro
