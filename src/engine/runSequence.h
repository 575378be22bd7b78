// The run over the problems of one input data file: from the first title to "END OF ANALYSIS".
#pragma once

#include "kestro/engine.h"
#include "kestro/runFiles.h"

namespace kestro {
struct ProblemData;
}

namespace kestro::engine {

// Opens the run files, reads, echoes and analyses every problem of the input data file in turn,
// ends the run and closes the files. A stop ends the run through "END OF ANALYSIS" with its message
// in the report (and, for bad input, on the console stream); a process stop writes its code to the
// console stream and returns at once; the run files are closed in every case.
RunOutcome runAnalysis(ProblemData& data, const RunFiles& files, const RunEnvironment& environment);

}  // namespace kestro::engine
