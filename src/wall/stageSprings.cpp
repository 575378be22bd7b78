// Soil springs and supports of a stage that starts from the state the stage before it left.
#include "wall/stageSprings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kestro {
namespace {

// A deflection small enough to lie on the first segment of every curve on its side, and to leave
// the segment's stiffness as it is.
constexpr double justOffZero = 1.0e-300;

// Two resistances are the same point of a curve when they differ by less than this share of the
// spring's resistances: the end of a stage tells a spring on its curve from one on its line.
constexpr double sameResistance = 1.0e-9;

// The curve of each station at the same deflection everywhere, or at the deflections of a column:
// the resistance per station, and the stiffness and the line's value at zero of its segment.
struct CurveValues {
    std::vector<double> p;
    std::vector<double> k;
    std::vector<double> q;
};

CurveValues curveValues(const StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk, double h,
                        const std::vector<double>* deflections, double everywhere) {
    StationTable scratch = table;
    if (deflections != nullptr) {
        scratch.y = *deflections;
    } else {
        std::fill(scratch.y.begin(), scratch.y.end(), everywhere);
    }
    assignSoilSprings(scratch, curves, walk, h);
    CurveValues values;
    const std::size_t size = scratch.y.size();
    values.p.resize(size);
    values.k.resize(size);
    values.q.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        values.p[i] = scratch.soilReaction[i] * h;
        values.k[i] = scratch.Stotal[i] - scratch.S[i];
        values.q[i] = scratch.Qtotal[i] - scratch.Q[i];
    }
    return values;
}

void addPart(std::vector<double>& signature, const PyCurveTableEntry& a, const PyCurveTableEntry& b, double ratio,
             double weight) {
    signature.push_back(weight);
    signature.push_back(ratio);
    for (const PyCurveTableEntry* curve : {&a, &b}) {
        signature.push_back(static_cast<double>(curve->points.size()));
        for (const PyPoint& point : curve->points) {
            signature.push_back(point.y);
            signature.push_back(point.p);
        }
    }
}

// The curve of every station as the walk makes it: the pairs, ratios and weights that
// assignSoilSprings adds there, with the points of their curves. Empty where no curve acts.
std::vector<std::vector<double>> stationCurves(const StationTable& table, const PyCurveTable& curves,
                                               const SoilSpringWalk& walk) {
    const int N = table.incrementCount;
    std::vector<std::vector<double>> signatures(table.y.size());
    auto add = [&](const PyCurveTableEntry& a, const PyCurveTableEntry& b, long long station, double ratio,
                   double weight) {
        if (!table.holds(static_cast<int>(station))) return;
        addPart(signatures[StationTable::position(static_cast<int>(station))], a, b, ratio, weight);
    };
    for (const SpringPair& pair : walk.pairs) {
        const PyCurveTableEntry& a = curves.curves[pair.first];
        const PyCurveTableEntry& b = curves.curves[pair.second];
        const long long s0 = pair.start;
        const long long D = pair.span;
        if (D == 0) {
            if (s0 <= N) add(a, b, s0, 0.0, 1.0);
        } else if (s0 < N) {
            const long long s1 = std::min<long long>(b.lastStation, N);
            const auto ratio = [&](long long s) { return static_cast<double>(s - s0) / static_cast<double>(D); };
            for (long long s = std::max<long long>(s0, table.firstStation()); s <= s1; ++s) add(a, b, s, ratio(s), 1.0);
            if (s0 >= table.firstStation()) add(a, b, s0, 0.0, -0.5);
            add(a, b, s1, ratio(s1), -0.5);
        }
    }
    return signatures;
}

// How a spring with memory acts at a deflection: on its curve, on its unloading line, or beyond
// the point where the line has given back all the resistance the spring gained (the curve's value at
// zero deflection): there the soil on the other side takes its own curve from that point, which is
// the curve shifted to start there.
struct Branch {
    enum class Kind { curve, line, shifted } kind = Kind::curve;
    double k = 0.0;      // the line's stiffness
    double q = 0.0;      // its value at zero deflection
    double p = 0.0;      // the resistance on the line
    double shift = 0.0;  // shifted: where the curve starts
};

Branch branchAt(const SpringMemory& m, double y, double curve, double resting, double stiffnessPlus,
                double stiffnessMinus) {
    // At its furthest point a spring takes the line: a stage that starts there and unloads sees the
    // stiffness it unloads with, and one that loads further moves onto the curve in the next iteration.
    if (y >= 0.0) {
        if (y > m.yPlus || m.yPlus == 0.0) return {Branch::Kind::curve, 0.0, 0.0, curve, 0.0};
        const double k = std::max(stiffnessPlus, (resting - m.pPlus) / m.yPlus);
        const double line = m.pPlus - k * (y - m.yPlus);
        if (std::min(line, resting) < curve) return {Branch::Kind::curve, 0.0, 0.0, curve, 0.0};
        if (line >= resting) {
            return {Branch::Kind::shifted, 0.0, 0.0, resting, k > 0.0 ? m.yPlus - (resting - m.pPlus) / k : 0.0};
        }
        return {Branch::Kind::line, k, m.pPlus + k * m.yPlus, line, 0.0};
    }
    if (y < m.yMinus || m.yMinus == 0.0) return {Branch::Kind::curve, 0.0, 0.0, curve, 0.0};
    const double k = std::max(stiffnessMinus, (m.pMinus - resting) / -m.yMinus);
    const double line = m.pMinus - k * (y - m.yMinus);
    if (std::max(line, resting) > curve) return {Branch::Kind::curve, 0.0, 0.0, curve, 0.0};
    if (line <= resting) {
        return {Branch::Kind::shifted, 0.0, 0.0, resting, k > 0.0 ? m.yMinus + (m.pMinus - resting) / k : 0.0};
    }
    return {Branch::Kind::line, k, m.pMinus + k * m.yMinus, line, 0.0};
}

// The furthest point of a spring that takes a new curve at deflection y, where the curve gives p.
SpringMemory memoryAt(double y, double p, double resting) {
    if (y >= 0.0) return {.yPlus = y, .pPlus = p, .yMinus = 0.0, .pMinus = resting};
    return {.yPlus = 0.0, .pPlus = resting, .yMinus = y, .pMinus = p};
}

}  // namespace

StageSprings prepareStageSprings(const StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                                 double incrementLength, const CarriedState* previous) {
    const double h = incrementLength;
    const std::size_t size = table.y.size();
    StageSprings stage;
    stage.curves = stationCurves(table, curves, walk);
    stage.restingResistance = curveValues(table, curves, walk, h, nullptr, 0.0).p;
    stage.stiffnessPlus = curveValues(table, curves, walk, h, nullptr, justOffZero).k;
    stage.stiffnessMinus = curveValues(table, curves, walk, h, nullptr, -justOffZero).k;
    stage.memory.assign(size, SpringMemory{});
    stage.supportPosition.assign(size, 0.0);
    const bool carried = previous != nullptr && previous->y.size() == size;
    const CurveValues now = curveValues(table, curves, walk, h, &table.y, 0.0);
    for (std::size_t i = 0; i < size; ++i) {
        const double resting = stage.restingResistance[i];
        if (stage.curves[i].empty()) continue;
        if (carried && previous->curves[i] == stage.curves[i]) {
            stage.memory[i] = previous->springs[i];
        } else if (carried) {
            stage.memory[i] = memoryAt(table.y[i], now.p[i], resting);
        } else {
            stage.memory[i] = {.yPlus = 0.0, .pPlus = resting, .yMinus = 0.0, .pMinus = resting};
        }
    }
    if (!carried) return stage;
    for (std::size_t i = 0; i < size; ++i) {
        const double S = table.S[i];
        const double before = previous->supportStiffness[i];
        if (S == 0.0) continue;
        if (before == 0.0) {
            stage.supportPosition[i] = previous->y[i];
        } else if (S > before) {
            stage.supportPosition[i] = (before * previous->supportPosition[i] + (S - before) * previous->y[i]) / S;
        } else {
            stage.supportPosition[i] = previous->supportPosition[i];
        }
    }
    return stage;
}

void applyStageSprings(StationTable& table, const StageSprings& stage, const PyCurveTable& curves,
                       const SoilSpringWalk& walk, double incrementLength) {
    const double h = incrementLength;
    std::vector<double> shifts;  // of the stations on a shifted curve, NaN elsewhere
    for (std::size_t i = 0; i < table.y.size(); ++i) {
        if (stage.curves[i].empty()) continue;
        const double curve = table.soilReaction[i] * h;
        const Branch branch = branchAt(stage.memory[i], table.y[i], curve, stage.restingResistance[i],
                                       stage.stiffnessPlus[i], stage.stiffnessMinus[i]);
        if (branch.kind == Branch::Kind::line) {
            table.Qtotal[i] = table.Q[i] + branch.q;
            table.Stotal[i] = table.S[i] + branch.k;
            table.soilReaction[i] = branch.p / h;
        } else if (branch.kind == Branch::Kind::shifted) {
            if (shifts.empty()) shifts.assign(table.y.size(), std::nan(""));
            shifts[i] = branch.shift;
        }
    }
    if (!shifts.empty()) {
        // The curves at the deflections measured from where each shifted curve starts.
        std::vector<double> moved = table.y;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (!std::isnan(shifts[i])) moved[i] -= shifts[i];
        }
        const CurveValues values = curveValues(table, curves, walk, h, &moved, 0.0);
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (std::isnan(shifts[i])) continue;
            table.Qtotal[i] = table.Q[i] + values.q[i] + values.k[i] * shifts[i];
            table.Stotal[i] = table.S[i] + values.k[i];
            table.soilReaction[i] = values.p[i] / h;
        }
    }
    for (std::size_t i = 0; i < table.y.size(); ++i) {
        const double offset = table.S[i] * stage.supportPosition[i];
        if (offset != 0.0) table.Qtotal[i] += offset;
    }
}

StageEnd endStage(const StationTable& table, const PyCurveTable& curves, const SoilSpringWalk& walk,
                  double incrementLength, StageSprings stage) {
    const double h = incrementLength;
    const CurveValues end = curveValues(table, curves, walk, h, &table.y, 0.0);
    StageEnd result;
    result.springStates.assign(static_cast<std::size_t>(table.incrementCount + 1), SpringState::none);
    for (std::size_t i = 0; i < table.y.size(); ++i) {
        if (stage.curves[i].empty()) continue;
        const double y = table.y[i];
        const double resting = stage.restingResistance[i];
        SpringMemory& memory = stage.memory[i];
        const Branch branch =
            branchAt(memory, y, end.p[i], resting, stage.stiffnessPlus[i], stage.stiffnessMinus[i]);
        const double scale = std::max({std::fabs(end.p[i]), std::fabs(resting), std::fabs(memory.pPlus),
                                       std::fabs(memory.pMinus)});
        const bool onCurve = branch.kind == Branch::Kind::curve ||
                             (branch.kind == Branch::Kind::line && std::fabs(branch.p - end.p[i]) <= sameResistance * scale);
        const int station = static_cast<int>(i) - static_cast<int>(StationTable::position(0));
        if (station >= 0 && station <= table.incrementCount) {
            result.springStates[static_cast<std::size_t>(station)] =
                onCurve ? SpringState::loading : SpringState::unloading;
        }
        if (y >= memory.yPlus) memory = {.yPlus = y, .pPlus = end.p[i], .yMinus = memory.yMinus, .pMinus = memory.pMinus};
        if (y <= memory.yMinus) memory = {.yPlus = memory.yPlus, .pPlus = memory.pPlus, .yMinus = y, .pMinus = end.p[i]};
    }
    result.state = {.incrementCount = table.incrementCount,
                    .incrementLength = h,
                    .y = table.y,
                    .supportStiffness = table.S,
                    .supportPosition = std::move(stage.supportPosition),
                    .springs = std::move(stage.memory),
                    .curves = std::move(stage.curves)};
    return result;
}

}  // namespace kestro
