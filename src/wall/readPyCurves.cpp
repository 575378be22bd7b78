// The p-y curves of a problem: read back from the scratch p-y file into the solver's curve table.
#include "wall/readPyCurves.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "input/freeFieldReader.h"
#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "output/writePyCurvesToPlot.h"
#include "report/lineWriter.h"

namespace kestro {
namespace {

// Every generated curve has two halves of 17 points.
constexpr int halfPointCount = 17;
constexpr int generatedPointCount = 2 * halfPointCount;

std::string numbered(const char* what, int number, int count) {
    return std::string(what) + " " + std::to_string(number) + " of " + std::to_string(count);
}

// Depth over h rounded half away from zero, held within the range of station numbers.
int nearestStation(double depth, double h) {
    const double station = std::round(depth / h);
    constexpr double limit = 1.0e9;
    if (!(station > -limit)) return static_cast<int>(-limit);
    if (!(station < limit)) return static_cast<int>(limit);
    return static_cast<int>(station);
}

input::InputError countFault(const input::FreeFieldReader& reader, std::string record, int found,
                             std::string expected) {
    return {.fileName = reader.fileName(),
            .line = reader.lineNumber(),
            .problemNumber = reader.problemNumber(),
            .record = std::move(record),
            .valueNumber = 2,
            .found = std::to_string(found),
            .expected = std::move(expected)};
}

std::string readFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

input::ReadResult<ScratchPyCurves> readScratchPyCurves(std::string text, const std::string& fileName,
                                                       int problemNumber, double incrementLength,
                                                       int userCurveCount) {
    const double h = incrementLength;
    input::FreeFieldReader reader(std::move(text), fileName);
    reader.setProblemNumber(problemNumber);

    ScratchPyCurves result;
    int& count = result.announced;
    if (auto fault = reader.read("p-y curve count", count)) return *fault;
    if (count < 0 || count > pyCurveTableCapacity) return result;

    const int userCount = std::clamp(userCurveCount, 0, count);
    auto& curves = result.table.curves;
    curves.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const bool user = i <= userCount;
        const std::string curveRecord = numbered(user ? "user p-y curve" : "p-y curve", i, count);
        double depth = 0.0;  // X of a generated curve; the station tag of a user curve
        int pointCount = 0;
        if (auto fault = reader.read(curveRecord, depth, pointCount)) {
            // The count announces five curves for every p-y layer, also for a layer that got none.
            if (fault->endsEarly && fault->missingCount == 0) break;
            return *fault;
        }
        if (user && (pointCount < 0 || pointCount > userPyCurvePointCapacity)) {
            return countFault(reader, curveRecord, pointCount, "at most 34 points");
        }
        if (!user && pointCount != generatedPointCount) {
            return countFault(reader, curveRecord, pointCount, "34 points");
        }

        std::vector<PyPoint> read(static_cast<std::size_t>(pointCount));
        for (int j = 1; j <= pointCount; ++j) {
            int number = 0;
            PyPoint& point = read[static_cast<std::size_t>(j - 1)];
            if (auto fault = reader.read("point " + std::to_string(j) + " of " + curveRecord, number, point.p,
                                         point.y)) {
                return *fault;
            }
        }

        PyCurveTableEntry curve;
        curve.interpolateWithNext = 1;
        if (user) {
            const double tag = std::round(depth);
            curve.firstStation = curve.lastStation = nearestStation(tag, 1.0);
            curve.depth = curve.firstStation * h;
            curve.plotPoints = std::move(read);
        } else {
            curve.firstStation = curve.lastStation = nearestStation(depth, h);
            curve.depth = depth;
            // The backfill half, reversed and turned negative, comes first: its origin (record 18)
            // is point 16. The excavation half follows without its origin, with p turned negative,
            // so that a deflection towards the excavation meets a negative resistance.
            curve.plotPoints.reserve(generatedPointCount - 1);
            for (int record = generatedPointCount; record > halfPointCount; --record) {
                const PyPoint& backfill = read[static_cast<std::size_t>(record - 1)];
                curve.plotPoints.push_back({0.0 - backfill.y, backfill.p});  // the origin stays +0
            }
            for (int record = 2; record <= halfPointCount; ++record) {
                const PyPoint& excavation = read[static_cast<std::size_t>(record - 1)];
                curve.plotPoints.push_back({excavation.y, -excavation.p});
            }
        }
        curve.points = curve.plotPoints;
        for (PyPoint& point : curve.points) point.p *= h;
        curves.push_back(std::move(curve));
    }
    result.table.userCurveCount = std::min(userCount, static_cast<int>(curves.size()));
    return result;
}

void readPyCurves(ProblemContext& context, PyCurveSource source, int userCurveCount) {
    ProblemData& data = context.data;
    const ControlParameters& control = data.control;
    const bool noCurvesRecord = control.pyOption == 0 && userCurveCount == 0;
    const bool leaveOutUserCurves = control.earthPressureOption == 4;

    switch (source) {
        case PyCurveSource::none:
            data.pyCurves = PyCurveTable{};
            writePyCurvesToPlot(context.plot, control.unitFlag, source, data.pyCurves, noCurvesRecord, false);
            return;
        case PyCurveSource::userOnly:
            data.pyCurves.userCurveCount = static_cast<int>(data.pyCurves.curves.size());
            writePyCurvesToPlot(context.plot, control.unitFlag, source, data.pyCurves, false, false);
            return;
        case PyCurveSource::generatedOnly:
        case PyCurveSource::userAndGenerated: break;
    }

    const int userCount = source == PyCurveSource::userAndGenerated ? userCurveCount : 0;
    auto read = readScratchPyCurves(readFileText(context.pyScratchPath()), context.files.pyScratchPath,
                                    data.runState.problemNumber, data.wall.incrementLength, userCount);
    if (!read) throw InputStop{read.error()};
    const int announced = read->announced;
    if (announced > pyCurveTableCapacity) {
        data.pyCurves = PyCurveTable{};
        report::writeLine(context.report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
        throw RunStopped{};
    }
    if (announced < 0) {
        data.pyCurves = PyCurveTable{};
        throw RunStopped{};
    }
    if (announced == 0) report::writeLine(context.report, "/,20X");
    data.pyCurves = std::move(read->table);
    writePyCurvesToPlot(context.plot, control.unitFlag, source, data.pyCurves, false, leaveOutUserCurves);
}

}  // namespace kestro
