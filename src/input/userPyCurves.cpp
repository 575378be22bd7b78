// The user p-y curves of a problem: where its curves come from, and the curves the input gives.
#include "input/inputStop.h"
#include "input/userPyCurves.h"

#include <ostream>
#include <string>

#include "input/recordFault.h"
#include "model/problemContext.h"
#include "model/problemData.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro::input {
namespace {

using report::writeLine;

constexpr int minimumPointCount = 2;  // a curve needs one segment

// The row of a curve: station(s), the interpolation flag under CONTD, the two multipliers and the
// point count. Without generation the layout follows the flag c of the curve and c' of the curve
// before it.
// clang-format off
constexpr auto rowAboveLayout      = "5X,2I4,I3,5X,2E14.3,8X,I4";        // c = 0 after c' = 0
constexpr auto rowFirstBelowLayout = "5X,I4,4X,I3,5X,1P,2E14.3,10X,I3";  // c = 1 after c' = 0
constexpr auto rowLayout           = "9X,I4,I3,5X,1P,2E14.3,10X,I3";     // after c' = 1; with generation
// clang-format on

// The record of one curve, read into `curve`, and its check.
void readCurveRecord(FreeFieldReader& reader, const std::string& record, UserPyCurve& curve) {
    stopOnFault(reader.read(record, curve.station, curve.pointCount, curve.pMultiplier, curve.yMultiplier));
    if (curve.pointCount < minimumPointCount || curve.pointCount > userPyCurvePointCapacity) {
        throw InputStop{recordFault(reader, record, 2, foundText(curve.pointCount),
                                    "a point count from 2 to " + std::to_string(userPyCurvePointCapacity))};
    }
    if (curve.station < -3) {
        throw InputStop{recordFault(reader, record, 1, foundText(curve.station), "a station of -3 or more")};
    }
}

void printBanner(std::ostream& report) {
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *'");
    writeLine(report, "6X,50('*'),/");
}

void printCurveHeading(std::ostream& report) {
    writeLine(report, "//,'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     '");
}

void printPointHeading(std::ostream& report, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "/,18X,'    Y    ',12X,'   P    '");
    writeLine(report, "18X,2X,A3,16X,A4,A1,A2", u.length3, u.force4, u.slash, u.length2);
    writeLine(report, "18X,'---------',12X,'--------'");
    // clang-format on
}

// Reads the points of a curve, echoing each one multiplied; `given` receives them as read.
void readPoints(ProblemContext& context, const std::string& curveRecord, UserPyCurve& curve) {
    curve.given.resize(static_cast<std::size_t>(curve.pointCount));
    curve.multiplied.resize(static_cast<std::size_t>(curve.pointCount));
    for (int j = 1; j <= curve.pointCount; ++j) {
        PyPoint& given = curve.given[static_cast<std::size_t>(j - 1)];
        const std::string record =
            curveRecord + ", point " + std::to_string(j) + " of " + std::to_string(curve.pointCount);
        stopOnFault(context.input.read(record, given.y, given.p));
        PyPoint& multiplied = curve.multiplied[static_cast<std::size_t>(j - 1)];
        multiplied = PyPoint{given.y * curve.yMultiplier, given.p * curve.pMultiplier};
        writeLine(context.report, "17X,1PE10.3,10X,1PE10.3", multiplied.y, multiplied.p);
    }
}

std::string curveRecord(int i, int count) {
    return "user p-y curve " + std::to_string(i) + " of " + std::to_string(count);
}

// With generation: the curves join the user part of the p-y curve set. The CONTD column shows 1,
// the interpolation with the next curve that the curves get when they are read back.
void readCurvesWithGeneration(ProblemContext& context, int count) {
    ProblemData& data = context.data;
    data.userPyCurves.resize(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        UserPyCurve& curve = data.userPyCurves[static_cast<std::size_t>(i - 1)];
        const std::string record = curveRecord(i, count);
        readCurveRecord(context.input, record, curve);
        printCurveHeading(context.report);
        writeLine(context.report, rowLayout,
                  curve.station,
                  1,
                  curve.pMultiplier,
                  curve.yMultiplier,
                  curve.pointCount);
        printPointHeading(context.report, *data.units);
        readPoints(context, record, curve);
    }
}

// Without generation: the curves go straight into the solver's table. A curve at or below the
// excavation is interpolated with the next one; its row layout depends on that flag and the flag
// of the curve before it.
void readCurvesWithoutGeneration(ProblemContext& context, int count) {
    ProblemData& data = context.data;
    const double h = data.wall.incrementLength;
    PyCurveTable& table = data.pyCurves;
    table.curves.assign(static_cast<std::size_t>(count), PyCurveTableEntry{});
    table.userCurveCount = count;
    int previousFlag = 0;
    for (int i = 1; i <= count; ++i) {
        UserPyCurve curve;
        const std::string record = curveRecord(i, count);
        readCurveRecord(context.input, record, curve);
        const int flag = curve.station * h >= data.wall.excavationDepth ? 1 : 0;
        printCurveHeading(context.report);
        if (previousFlag == 1) {
            writeLine(context.report, rowLayout,
                      curve.station,
                      flag,
                      curve.pMultiplier,
                      curve.yMultiplier,
                      curve.pointCount);
        } else if (flag == 1) {
            writeLine(context.report, rowFirstBelowLayout,
                      curve.station,
                      flag,
                      curve.pMultiplier,
                      curve.yMultiplier,
                      curve.pointCount);
        } else {
            writeLine(context.report, rowAboveLayout,
                      curve.station,
                      curve.station,
                      flag,
                      curve.pMultiplier,
                      curve.yMultiplier,
                      curve.pointCount);
        }
        printPointHeading(context.report, *data.units);
        readPoints(context, record, curve);

        PyCurveTableEntry& entry = table.curves[static_cast<std::size_t>(i - 1)];
        entry.firstStation = curve.station;
        entry.lastStation = curve.station;
        entry.interpolateWithNext = flag;
        entry.depth = curve.station * h;
        entry.plotPoints = curve.multiplied;
        entry.points = curve.multiplied;
        // The solver's p is a force per station.
        for (PyPoint& point : entry.points) point.p *= h;
        previousFlag = flag;
    }
}

}  // namespace

PyCurveSource pyCurveSource(int pyOption, int userCurveCount) {
    if (pyOption == 2) {
        if (userCurveCount == 0) return PyCurveSource::generatedOnly;
        return userCurveCount > 0 ? PyCurveSource::userAndGenerated : PyCurveSource::none;
    }
    if ((pyOption == 0 || pyOption == 1) && userCurveCount > 0) return PyCurveSource::userOnly;
    return PyCurveSource::none;
}

void readUserPyCurves(ProblemContext& context, PyCurveSource source, int userCurveCount) {
    const ControlParameters& control = context.data.control;
    if (source == PyCurveSource::userAndGenerated && control.earthPressureOption != 4) {
        printBanner(context.report);
        readCurvesWithGeneration(context, userCurveCount);
    } else if (source == PyCurveSource::userOnly) {
        printBanner(context.report);
        if (userCurveCount > userPyCurveCapacity) {
            writeLine(context.report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
            throw RunStopped{"too much data for available storage: " + std::to_string(userCurveCount) +
                             " user p-y curves, at most " + std::to_string(userPyCurveCapacity)};
        }
        readCurvesWithoutGeneration(context, userCurveCount);
    }
}

}  // namespace kestro::input
