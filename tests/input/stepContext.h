// A problem in memory for the steps of the input model: its records, an input text and the report.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "input/freeFieldReader.h"
#include "model/problemData.h"
#include "report/unitLabels.h"
#include "wall/prepareStationTable.h"

namespace kestro::testing {

// Problem 1 of "walls.dat" with `incrementCount` increments of `incrementLength`, in English units
// (unit flag 1) or SI (2), its station table prepared; the steps read `input`.
class StepContext {
public:
    StepContext(std::string input, int unitFlag, int incrementCount, double incrementLength)
        : reader(std::move(input), "walls.dat") {
        reader.setProblemNumber(1);
        data.control.unitFlag = unitFlag;
        data.units = unitFlag == 2 ? &report::siUnitLabels : &report::englishUnitLabels;
        WallModel& wall = data.wall;
        wall.incrementCount = incrementCount;
        wall.incrementLength = incrementLength;
        wall.wallLength = incrementLength * incrementCount;
        wall.twoH = 2.0 * incrementLength;
        wall.hSquared = incrementLength * incrementLength;
        wall.hCubed = wall.hSquared * incrementLength;
        prepareStationTable(data.stations, incrementCount, {});
    }

    // The next problem of the same engine reads `input`: the records keep what this one left.
    void nextProblem(std::string input) {
        const int problemNumber = reader.problemNumber() + 1;
        reader = input::FreeFieldReader(std::move(input), "walls.dat");
        reader.setProblemNumber(problemNumber);
        report.str("");
    }

    StepContext(const StepContext&) = delete;
    StepContext& operator=(const StepContext&) = delete;

    ProblemData data;
    input::FreeFieldReader reader;
    std::ostringstream report;
};

}  // namespace kestro::testing
