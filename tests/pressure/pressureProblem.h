// Earth pressure problems for tests: records filled directly, string streams as the run files.
#pragma once

#include <sstream>
#include <string>

#include "input/freeFieldReader.h"
#include "kestro/runFiles.h"
#include "model/problemContext.h"
#include "model/problemData.h"
#include "support/temporaryDirectory.h"

namespace kestro::testing {

// One problem of a single-problem run with earth pressure option 2, modification factor 1, no
// surcharge and no water (both water tables deep below the wall); the scratch pressure file lies
// in a private folder. `input` is the text of the input data file, for the records a step reads.
class PressureProblem {
public:
    explicit PressureProblem(int unitFlag = 1, std::string input = "");
    PressureProblem(const PressureProblem&) = delete;
    PressureProblem& operator=(const PressureProblem&) = delete;

    // The wall of N increments of length h, its station table prepared.
    void setWall(int incrementCount, double incrementLength);

    // A soil layer of the input with its values at the top.
    void addSoilLayer(int soilType, double bottomDepth, double unitWeight, double strength, double phi,
                      double optionalK = 0.0, double KPY = 0.0);

    double Q(int station) const { return data.stations.at(data.stations.Q, station); }

    ProblemData data;
    std::ostringstream report;
    std::ostringstream plot;
    std::ostringstream log;
    std::ostringstream console;
    TemporaryDirectory folder;
    RunFiles files;
    input::FreeFieldReader input;
    ProblemContext context;
};

}  // namespace kestro::testing
