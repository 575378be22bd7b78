// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#pragma once

#include <functional>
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

// Where a run reads its input and writes its report, plot file and iteration log.
struct RunStreams {
    input::FreeFieldReader& input;  // the whole input text, read front to back
    bool inputMissing = false;      // the input data file the run names does not exist
    std::ostream& report;
    std::ostream& plot;
    std::ostream& iterationLog;
    std::function<bool()> writeFailed;  // true once a write to the three has failed; may be empty
};

// Reads, echoes and analyses every problem of the input in turn and ends the run, on the given
// streams; opens nothing but the scratch files `files` names. A stop ends the run through "END OF
// ANALYSIS" with its message in the report (and on the console stream); a process stop writes its
// code to the console stream and returns at once. `files` gives the names the report header shows.
RunOutcome analyse(ProblemData& data, const RunFiles& files, RunStreams& streams, const RunEnvironment& environment);

// Opens the run files, analyses the input on them as analyse() does, and closes the files in every
// case. A write that fails keeps the old files and returns writeFailed.
RunOutcome runAnalysis(ProblemData& data, const RunFiles& files, const RunEnvironment& environment);

}  // namespace kestro::engine
