// The user p-y curves of a problem: where its curves come from, and the curves the input gives.
#include "input/userPyCurves.h"

#include <string>

#include "input/recordFault.h"
#include "model/problemData.h"

namespace kestro::input {
namespace {

constexpr int minimumPointCount = 2;  // a curve needs one segment

// The record of one curve, read into `curve`, and its check.
std::optional<InputError> readCurveRecord(FreeFieldReader& reader, const std::string& record, UserPyCurve& curve) {
    // On a fault the curve keeps whatever values were read before it, and the point count has not
    // yet been checked.
    if (auto fault = reader.read(record, curve.station, curve.pointCount, curve.pMultiplier, curve.yMultiplier)) {
        return fault;
    }
    // The count is checked before the station, so a record wrong in both reports value 2. This
    // bound is also what keeps the resizes in readPoints between 2 and the capacity.
    if (curve.pointCount < minimumPointCount || curve.pointCount > userPyCurvePointCapacity) {
        return recordFault(reader, record, 2, foundText(curve.pointCount),
                           "a point count from 2 to " + std::to_string(userPyCurvePointCapacity));
    }
    // Only a lower bound is checked here, so a station deeper than the wall is not refused at this
    // point.
    if (curve.station < -3) {
        return recordFault(reader, record, 1, foundText(curve.station), "a station of -3 or more");
    }
    return std::nullopt;
}

// Reads the points of a curve in place, multiplied as well; `pointsRead` counts them.
std::optional<InputError> readPoints(FreeFieldReader& reader, const std::string& curveRecord, UserPyCurve& curve,
                                     int& pointsRead) {
    // Resizing keeps entries that already exist, so a point that is not reached after a fault
    // keeps its earlier value.
    curve.given.resize(static_cast<std::size_t>(curve.pointCount));
    curve.multiplied.resize(static_cast<std::size_t>(curve.pointCount));
    pointsRead = 0;
    for (int j = 1; j <= curve.pointCount; ++j) {
        PyPoint& given = curve.given[static_cast<std::size_t>(j - 1)];
        const std::string record =
            curveRecord + ", point " + std::to_string(j) + " of " + std::to_string(curve.pointCount);
        if (auto fault = reader.read(record, given.y, given.p)) return fault;
        // Each point is scaled as soon as it is read: y = 0.5 with a y-multiplier of 2 gives 1.0,
        // and p = 10 with a p-multiplier of 0.5 gives 5.
        curve.multiplied[static_cast<std::size_t>(j - 1)] = PyPoint{given.y * curve.yMultiplier,
                                                                     given.p * curve.pMultiplier};
        // The count is set only after a point reads cleanly, so a fault on point 3 leaves
        // pointsRead at 2.
        pointsRead = j;
    }
    return std::nullopt;
}

std::string curveRecord(int i, int count) {
    return "user p-y curve " + std::to_string(i) + " of " + std::to_string(count);
}

// With generation: the curves join the user part of the p-y curve set.
void readCurvesWithGeneration(FreeFieldReader& reader, int count, UserPyCurvesRead& read) {
    // Resizing keeps the curves handed in, so each record is read over the curve the last problem
    // left in that slot.
    read.userPart.resize(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        UserPyCurve& curve = read.userPart[static_cast<std::size_t>(i - 1)];
        const std::string record = curveRecord(i, count);
        read.fault = readCurveRecord(reader, record, curve);
        if (read.fault) return;
        read.fault = readPoints(reader, record, curve, read.lastCurvePoints);
        // The curve is listed even when its points faulted, so the report shows the partial curve;
        // a fault in the curve record itself returns before this.
        read.shown.push_back(curve);
        read.shownFlags.push_back(1);
        if (read.fault) return;
    }
}

// Without generation: the curves go straight into the solver's table. A curve at or below the
// excavation is interpolated with the next one.
void readCurvesWithoutGeneration(FreeFieldReader& reader, const WallModel& wall, int count, UserPyCurvesRead& read) {
    const double h = wall.incrementLength;
    PyCurveTable& table = read.table.emplace();
    // Every entry is created up front and userCurveCount is set to count, so after a fault the
    // entries not yet reached stay default-built.
    table.curves.assign(static_cast<std::size_t>(count), PyCurveTableEntry{});
    table.userCurveCount = count;
    for (int i = 1; i <= count; ++i) {
        UserPyCurve curve;
        const std::string record = curveRecord(i, count);
        read.fault = readCurveRecord(reader, record, curve);
        if (read.fault) return;
        // The flag is worked out before the points are read. With h = 0.5 and an excavation depth
        // of 3.0, station 6 gives 3.0 >= 3.0, so the flag is 1.
        const int flag = curve.station * h >= wall.excavationDepth ? 1 : 0;
        read.fault = readPoints(reader, record, curve, read.lastCurvePoints);
        read.shown.push_back(curve);
        read.shownFlags.push_back(flag);
        if (read.fault) return;

        PyCurveTableEntry& entry = table.curves[static_cast<std::size_t>(i - 1)];
        entry.firstStation = curve.station;
        entry.lastStation = curve.station;
        entry.interpolateWithNext = flag;
        entry.depth = curve.station * h;
        // plotPoints is copied before points is scaled by h, so it stays per unit length; for
        // example, p = 20 with h = 0.5 gives 10 in points.
        entry.plotPoints = curve.multiplied;
        entry.points = curve.multiplied;
        // The solver's p is a force per station.
        for (PyPoint& point : entry.points) point.p *= h;
    }
}

}  // namespace

PyCurveSource pyCurveSource(int pyOption, int userCurveCount) {
    if (pyOption == 2) {
        if (userCurveCount == 0) return PyCurveSource::generatedOnly;
        // The test for zero comes first, so this branch sends only a negative count to none.
        return userCurveCount > 0 ? PyCurveSource::userAndGenerated : PyCurveSource::none;
    }
    if ((pyOption == 0 || pyOption == 1) && userCurveCount > 0) return PyCurveSource::userOnly;
    return PyCurveSource::none;
}

UserPyCurvesRead readUserPyCurves(FreeFieldReader& reader, const ControlParameters& control, const WallModel& wall,
                                  PyCurveSource source, int userCurveCount, std::vector<UserPyCurve> userPart) {
    UserPyCurvesRead read;
    read.userPart = std::move(userPart);
    // With earth pressure option 4 a userAndGenerated source reads nothing and listed stays false.
    if (source == PyCurveSource::userAndGenerated && control.earthPressureOption != 4) {
        read.listed = true;
        read.withGeneration = true;
        readCurvesWithGeneration(reader, userCurveCount, read);
    } else if (source == PyCurveSource::userOnly) {
        read.listed = true;
        // The capacity is checked before any record is consumed, so the reader is left where it
        // stood.
        if (userCurveCount > userPyCurveCapacity) {
            read.tooMuchData = true;
            return read;
        }
        readCurvesWithoutGeneration(reader, wall, userCurveCount, read);
    }
    return read;
}

}  // namespace kestro::input
