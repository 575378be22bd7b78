// Soil springs of one iteration: the p-y curves linearised at the current deflections.
#include "wall/assignSoilSprings.h"

#include <algorithm>
#include <vector>

namespace kestro {

PySegment evaluatePyCurve(const PyCurveTableEntry& curve, double y) {
    const auto& points = curve.points;
    const std::size_t n = points.size();
    if (n < 2) return {};
    std::size_t i = n - 1;
    if (n > 2) {
        for (std::size_t j = 1; j < n; ++j) {
            if (y <= points[j].y) {
                i = j;
                break;
            }
        }
    }
    const PyPoint& lower = points[i - 1];
    const PyPoint& upper = points[i];
    const double dy = upper.y - lower.y;
    if (dy == 0.0) return {};
    PySegment segment;
    segment.k = -(upper.p - lower.p) / dy;
    segment.q = lower.p + segment.k * lower.y;
    segment.r = lower.p - (y - lower.y) * segment.k;
    return segment;
}

namespace {

// Adds the curves of one pair at one station: prev at ratio 0, cur at ratio 1.
void addPairAt(StationTable& table, const PyCurveTableEntry& prev, const PyCurveTableEntry& cur,
               int station, double ratio, double weight, double h) {
    if (!table.holds(station)) return;
    const double y = table.at(table.y, station);
    const PySegment a = evaluatePyCurve(prev, y);
    const PySegment b = &prev == &cur ? a : evaluatePyCurve(cur, y);
    const double k = a.k + ratio * (b.k - a.k);
    const double q = a.q + ratio * (b.q - a.q);
    const double r = a.r + ratio * (b.r - a.r);
    table.at(table.Qtotal, station) += weight * q;
    table.at(table.Stotal, station) += weight * k;
    table.at(table.soilReaction, station) += weight * r / h;
}

}  // namespace

SoilSpringWalk walkSoilSprings(const PyCurveTable& curves) {
    SoilSpringWalk walk;
    const auto& list = curves.curves;
    const int count = static_cast<int>(list.size());
    auto curve = [&](int number) -> const PyCurveTableEntry& { return list[static_cast<std::size_t>(number - 1)]; };
    // The walk's start station of each curve: an interpolated curve that ends a pair starts the next
    // pair at its last station.
    std::vector<long long> start(list.size());
    for (std::size_t c = 0; c < list.size(); ++c) start[c] = list[c].firstStation;
    auto startOf = [&](int number) -> long long& { return start[static_cast<std::size_t>(number - 1)]; };

    int cur = 1;
    while (cur <= count) {
        int prev = cur;
        if (curve(cur).interpolateWithNext != 0) {
            ++cur;
            if (cur > count) break;
        }
        // A pair that meets at one station keeps its first curve: the later ones there are skipped.
        const long long s0 = startOf(prev);
        long long D = curve(cur).lastStation - s0;
        while (D == 0 && cur > prev) {
            ++cur;
            if (cur > count) return walk;
            D = curve(cur).lastStation - s0;
        }
        if (D < 0) {
            walk.stationsNotInOrder = true;
            return walk;
        }
        walk.pairs.push_back({static_cast<std::size_t>(prev - 1), static_cast<std::size_t>(cur - 1), s0, D});

        if (curve(cur).interpolateWithNext == 1) {
            startOf(cur) = curve(cur).lastStation;
        } else {
            ++cur;
        }
    }
    return walk;
}

void assignSoilSprings(StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                       double incrementLength) {
    const int N = table.incrementCount;
    const double h = incrementLength;
    for (int s = -1; s <= N + 1; ++s) {
        table.at(table.Qtotal, s) = table.at(table.Q, s);
        table.at(table.Stotal, s) = table.at(table.S, s);
        table.at(table.soilReaction, s) = 0.0;
    }

    for (const SpringPair& pair : walk.pairs) {
        const PyCurveTableEntry& a = curves.curves[pair.first];
        const PyCurveTableEntry& b = curves.curves[pair.second];
        const long long s0 = pair.start;
        const long long D = pair.span;
        if (D == 0) {
            if (s0 <= N) addPairAt(table, a, b, static_cast<int>(s0), 0.0, 1.0, h);
        } else if (s0 < N) {
            const long long s1 = std::min<long long>(b.lastStation, N);
            const auto ratio = [&](long long s) { return static_cast<double>(s - s0) / static_cast<double>(D); };
            // Stations above the table take nothing, so the walk starts at the first one it holds.
            for (long long s = std::max<long long>(s0, table.firstStation()); s <= s1; ++s) {
                addPairAt(table, a, b, static_cast<int>(s), ratio(s), 1.0, h);
            }
            // The first and last stations of the range take half weight (the trapezoidal share).
            if (s0 >= table.firstStation()) addPairAt(table, a, b, static_cast<int>(s0), 0.0, -0.5, h);
            addPairAt(table, a, b, static_cast<int>(s1), ratio(s1), -0.5, h);
        }
    }
}

}  // namespace kestro
