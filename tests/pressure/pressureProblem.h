// Earth pressure problems for tests: records filled directly, string streams as the run files.
#pragma once

#include <sstream>
#include <string>

#include "input/freeFieldReader.h"
#include "model/problemData.h"
#include "pressure/generateEarthPressure.h"
#include "support/temporaryDirectory.h"

namespace kestro::testing {

// One problem of a single-problem run with earth pressure option 2, modification factor 1, no
// surcharge and no water (both water tables deep below the wall); files lie in a private folder.
// `input` is the text of the input data file, for the records a step reads.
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

    // The earth pressure generation of the problem, as the run calls it.
    pressure::EarthPressureResult generateEarthPressure() const;

    // Its blocks written to the report, the log and the console, as the run writes them.
    void writeEarthPressureBlocks(const pressure::EarthPressureResult& result);

    ProblemData data;
    std::ostringstream report;
    std::ostringstream plot;
    std::ostringstream log;
    std::ostringstream console;
    TemporaryDirectory folder;
    input::FreeFieldReader input;
};

// Sand over stiff clay, water table in the sand at 5 ft, excavation at 10 ft, a uniform pressure,
// a strip load and a point load; a wall of 40 increments of 6 in.
void sandOverClayWithSurcharges(PressureProblem& p);

// Sand under a backfill sloping at 80 degrees, its second layer with a friction angle of 120
// degrees: the sloping-backfill Ka of that layer is not a finite number.
void frictionBeyondNinetyUnderASteepSlope(PressureProblem& p);

}  // namespace kestro::testing
