// What every step of a problem works with: the problem records and the streams of the run.
#pragma once

#include <iosfwd>

namespace kestro::input {
class FreeFieldReader;
}

namespace kestro {

struct ProblemData;
class ScratchFile;

// Steps report bad input and stops by throwing the records of model/runStop.h; the run sequence
// catches them and ends the run.
struct ProblemContext {
    ProblemData& data;
    input::FreeFieldReader& input;  // the input data file, read front to back
    std::ostream& report;
    std::ostream& plot;
    std::ostream& iterationLog;
    std::ostream& console;          // warnings and stop codes
    ScratchFile* pyCurveScratch;    // the scratch files the caller names; null where it names none
    ScratchFile* pressureScratch;
};

}  // namespace kestro
