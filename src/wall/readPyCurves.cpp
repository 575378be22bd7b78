// The p-y curves of a problem: the curve set of the p-y generation as the solver's curve table.
#include "wall/readPyCurves.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "model/runStop.h"

namespace kestro {
namespace {

// Every generated curve has two halves of 17 points.
constexpr int halfPointCount = 17;
constexpr int generatedPointCount = 2 * halfPointCount;

// Depth over h rounded half away from zero, held within the range of station numbers.
int nearestStation(double depth, double h) {
    const double station = std::round(depth / h);
    constexpr double limit = 1.0e9;
    if (!(station > -limit)) return static_cast<int>(-limit);
    if (!(station < limit)) return static_cast<int>(limit);
    return static_cast<int>(station);
}

// A curve whose depth or points are not finite numbers cannot reach the solver.
void requireFinite(const HandedOffPyCurve& curve, int number) {
    bool finite = std::isfinite(curve.depth);
    for (const auto* points : {&curve.points, &curve.excavationTail, &curve.backfillTail}) {
        for (const PyPoint& point : *points) finite = finite && std::isfinite(point.p) && std::isfinite(point.y);
    }
    if (finite) return;
    throw NumericStop{"p-y curve " + std::to_string(number), "a point is not a finite number within 1E+99",
                      "     ERROR STOP -- P-Y CURVE " + std::to_string(number) + " HAS A POINT OUT OF RANGE"};
}

}  // namespace

PyCurveTable buildPyCurveTable(const PyCurveSet& set, double incrementLength, int userCurveCount, int capacity) {
    const double h = incrementLength;
    PyCurveTable table;
    const int count = set.announcedCount;
    if (count < 0 || count > capacity) return table;

    const int userCount = std::clamp(userCurveCount, 0, count);
    const int taken = std::min(count, static_cast<int>(set.curves.size()));
    auto& curves = table.curves;
    curves.reserve(static_cast<std::size_t>(taken));
    for (int i = 1; i <= taken; ++i) {
        const HandedOffPyCurve& given = set.curves[static_cast<std::size_t>(i - 1)];
        const bool user = i <= userCount;
        requireFinite(given, i);

        PyCurveTableEntry curve;
        curve.interpolateWithNext = 1;
        if (user) {
            const double tag = std::round(given.depth);
            curve.firstStation = curve.lastStation = nearestStation(tag, 1.0);
            curve.depth = curve.firstStation * h;
            curve.plotPoints = given.points;
        } else {
            assert(given.points.size() == static_cast<std::size_t>(generatedPointCount));
            const std::vector<PyPoint>& read = given.points;
            curve.firstStation = curve.lastStation = nearestStation(given.depth, h);
            curve.depth = given.depth;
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
        if (!user) {
            // The solver's curve goes on where the model's does: past the backfill end with the
            // backfill tail, farthest first, past the excavation end with the excavation tail.
            std::vector<PyPoint> backfillTail;
            for (auto point = given.backfillTail.rbegin(); point != given.backfillTail.rend(); ++point) {
                backfillTail.push_back({0.0 - point->y, point->p});
            }
            curve.points.insert(curve.points.begin(), backfillTail.begin(), backfillTail.end());
            for (const PyPoint& point : given.excavationTail) curve.points.push_back({point.y, -point.p});
        }
        for (PyPoint& point : curve.points) point.p *= h;
        curves.push_back(std::move(curve));
    }
    table.userCurveCount = std::min(userCount, static_cast<int>(curves.size()));
    return table;
}

PyCurveTableResult readPyCurves(PyCurveSource source, int userCurveCount, PyCurveTable userTable,
                                const PyCurveSet& generated, const WallModel& wall, CurveDensity density) {
    PyCurveTableResult result;
    switch (source) {
        case PyCurveSource::none: return result;
        case PyCurveSource::userOnly:
            result.table = std::move(userTable);
            result.table.userCurveCount = static_cast<int>(result.table.curves.size());
            return result;
        case PyCurveSource::generatedOnly:
        case PyCurveSource::userAndGenerated: break;
    }

    const int userCount = source == PyCurveSource::userAndGenerated ? userCurveCount : 0;
    const int announced = generated.announcedCount;
    // Curves at every station take a curve per station besides the user curves.
    const int capacity = density == CurveDensity::everyStation ? pyCurveTableCapacity + wall.incrementCount + 1
                                                               : pyCurveTableCapacity;
    if (announced > capacity) {
        result.tooMuchData = true;
        result.stop = RunStopped{"too much data for available storage: " + std::to_string(announced) +
                                 " generated p-y curves, at most " + std::to_string(capacity)};
        return result;
    }
    if (announced < 0) {
        result.stop = RunStopped{"the p-y curve generation announced " + std::to_string(announced) + " curves"};
        return result;
    }
    result.noneAnnounced = announced == 0;
    result.table = buildPyCurveTable(generated, wall.incrementLength, userCount, capacity);
    return result;
}

}  // namespace kestro
