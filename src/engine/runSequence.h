// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#pragma once

#include <iosfwd>

#include "kestro/engine.h"
#include "kestro/runFiles.h"

namespace kestro {
struct ProblemData;
}
namespace kestro::input {
class FreeFieldReader;
}

namespace kestro::engine {

// Where a run reads its input and writes its texts.
struct RunStreams {
    input::FreeFieldReader& input;  // the whole input text, read front to back
    std::ostream& report;
    std::ostream& plot;
    std::ostream& iterationLog;
    std::ostream& console;
    ScratchFile* pyCurveScratch = nullptr;   // the scratch files the caller names, else null
    ScratchFile* pressureScratch = nullptr;
};

// Reads, echoes and analyses every problem of the input in turn and ends the run, on the given
// streams; opens no file. A stop ends the run through "END OF ANALYSIS" with its message in the
// report (and on the console stream); a process stop writes its code to the console stream and
// returns at once; a report, plot or log stream that has gone bad ends the run after the problem in
// hand (writeFailed). `names` gives the names the report header and the messages show.
RunOutcome analyse(ProblemData& data, const RunFiles& names, RunStreams& streams, const RunOptions& options);

}  // namespace kestro::engine
