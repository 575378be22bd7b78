// The embedment of the wall by limit equilibrium, beside the spring solution.
#include "design/embedment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace kestro::design {
namespace {

constexpr double degree = 3.14159265358979323846 / 180.0;
constexpr double extensionFactor = 1.2;  // the customary 20 % added to the embedment of a cantilever

const DescribedPressureLayer& layerAt(const ProblemDescription& p, double z) {
    for (const DescribedPressureLayer& layer : p.pressureLayers) {
        if (z < layer.bottom) return layer;
    }
    return p.pressureLayers.back();  // below the profile the last layer continues
}

// The effective unit weight of the soil at z with a water table at depth w.
double effectiveWeight(const ProblemDescription& p, double z, double waterTable) {
    const double weight = layerAt(p, z).unitWeight;
    return z > waterTable ? weight - p.waterUnitWeight : weight;
}

// The integral of the effective unit weight from a to b (a <= b), with the weight constant
// between layer boundaries and the water table.
double stressIncrement(const ProblemDescription& p, double a, double b, double waterTable) {
    // The embedment scan asks for this at every point it integrates: the cuts of the usual few
    // layers stay on the stack.
    constexpr std::size_t cutsOnStack = 32;
    const std::size_t cutCount = p.pressureLayers.size() + 3;
    std::array<double, cutsOnStack> stackCuts;
    std::vector<double> heapCuts(cutCount > cutsOnStack ? cutCount : 0);
    double* const cuts = cutCount > cutsOnStack ? heapCuts.data() : stackCuts.data();
    std::size_t k = 0;
    cuts[k++] = a;
    cuts[k++] = b;
    for (const DescribedPressureLayer& layer : p.pressureLayers) cuts[k++] = layer.bottom;
    cuts[k++] = waterTable;
    std::sort(cuts, cuts + cutCount);
    double sum = 0.0;
    for (std::size_t i = 1; i < cutCount; ++i) {
        const double from = std::max(a, cuts[i - 1]);
        const double to = std::min(b, cuts[i]);
        if (to > from) sum += effectiveWeight(p, 0.5 * (from + to), waterTable) * (to - from);
    }
    return sum;
}

// Rankine passive coefficient of a layer, for a sloping excavation surface where one is given.
double passiveCoefficient(const ProblemDescription& p, const DescribedPressureLayer& layer) {
    const double beta = p.excavationSlope * degree;
    const double phi = layer.phi * degree;
    if (beta == 0.0 || !(phi > std::fabs(beta))) return layer.KpRankine;
    const double cb = std::cos(beta);
    const double r = std::sqrt(cb * cb - std::cos(phi) * std::cos(phi));
    return cb * (cb + r) / (cb - r);
}

// The net resistance within one piece of the depth axis: the layer is that of the piece's middle,
// so that a value on a layer boundary belongs to the piece being integrated.
double netResistanceIn(const ProblemDescription& p, double z, double middle) {
    const DescribedPressureLayer& layer = layerAt(p, middle);
    const double Kp = passiveCoefficient(p, layer);
    const double excavationSide = stressIncrement(p, p.excavationDepth, z, p.waterTableExcavation);
    const double retainedRise = stressIncrement(p, p.excavationDepth, z, p.waterTableBackfill);
    return p.WP * (Kp * excavationSide + 2.0 * layer.cohesion * std::sqrt(Kp) - layer.Ka * layer.activeFactor * retainedRise);
}

// The driving pressure per unit length of wall at z, linear between stations; below the last
// station it keeps its last value.
double drivingAt(const std::vector<PressureAtStation>& rows, double z) {
    if (rows.empty()) return 0.0;
    if (z <= rows.front().depth) return rows.front().total;
    // The first station at or below z: the stations stand in order of depth.
    const auto below = std::lower_bound(rows.begin() + 1, rows.end(), z,
                                        [](const PressureAtStation& row, double depth) { return row.depth < depth; });
    if (below == rows.end()) return rows.back().total;
    const PressureAtStation& upper = *below;
    const PressureAtStation& lower = *(below - 1);
    const double span = upper.depth - lower.depth;
    const double t = span > 0.0 ? (z - lower.depth) / span : 1.0;
    return lower.total + t * (upper.total - lower.total);
}

// The integral of f over a ... b by Simpson's rule on every piece between the cut depths (sorted):
// the integrands are quadratic within a piece, so the rule is exact there. Only the cuts inside
// a ... b are visited, so that the scan for the embedment stays linear in the number of stations.
double integrate(double a, double b, const std::vector<double>& sortedCuts,
                 const std::function<double(double, double)>& f) {
    if (!(b > a)) return 0.0;
    double sum = 0.0;
    double from = a;
    for (auto cut = std::upper_bound(sortedCuts.begin(), sortedCuts.end(), a); from < b; ++cut) {
        const double to = cut != sortedCuts.end() && *cut < b ? *cut : b;
        if (to > from) {
            const double middle = 0.5 * (from + to);
            sum += (to - from) / 6.0 * (f(from, middle) + 4.0 * f(middle, middle) + f(to, middle));
        }
        from = to;
        if (cut == sortedCuts.end()) break;
    }
    return sum;
}

struct Moments {
    double driving = 0.0;
    double passive = 0.0;
};

// The depths where an integrand changes its form: stations, layer bottoms, water tables and the
// excavation level, sorted.
std::vector<double> cutDepths(const ProblemResults& r) {
    const ProblemDescription& p = r.problem;
    std::vector<double> cuts;
    cuts.reserve(r.drivingPressure.size() + p.pressureLayers.size() + 3);
    for (const PressureAtStation& row : r.drivingPressure) cuts.push_back(row.depth);
    for (const DescribedPressureLayer& layer : p.pressureLayers) cuts.push_back(layer.bottom);
    cuts.push_back(p.waterTableBackfill);
    cuts.push_back(p.waterTableExcavation);
    cuts.push_back(p.excavationDepth);
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// The moments about the pivot of a wall whose tip stands at `tip`; the pivot is the tip itself when
// `aboutTip` is set.
Moments momentsFor(const ProblemResults& r, const std::vector<double>& cuts, double tip, double pivot,
                   bool aboutTip) {
    const ProblemDescription& p = r.problem;
    const double centre = aboutTip ? tip : pivot;
    const double sign = aboutTip ? -1.0 : 1.0;  // arms measured downwards from the pivot
    Moments m;
    m.driving = integrate(0.0, tip, cuts, [&](double z, double) { return drivingAt(r.drivingPressure, z) * sign * (z - centre); });
    m.passive = integrate(p.excavationDepth, tip, cuts,
                          [&](double z, double middle) { return netResistanceIn(p, z, middle) * sign * (z - centre); });
    return m;
}

}  // namespace

double netResistance(const ProblemDescription& problem, double z) {
    return problem.pressureLayers.empty() ? 0.0 : netResistanceIn(problem, z, z);
}

const char* methodName(EmbedmentMethod method) {
    switch (method) {
        case EmbedmentMethod::freeEarthSupport: return "free earth support";
        case EmbedmentMethod::simplifiedFixedEarthSupport: return "simplified fixed earth support";
        case EmbedmentMethod::notApplicable: break;
    }
    return "not applicable";
}

EmbedmentCheck checkEmbedment(const ProblemResults& r) {
    EmbedmentCheck check;
    const ProblemDescription& p = r.problem;
    check.stage = r.problemNumber;
    check.excavationDepth = p.excavationDepth;
    check.tipDepth = p.wallLength;
    if (!p.generatedEarthPressure || p.pressureLayers.empty() || r.drivingPressure.empty()) {
        check.reason = "the driving pressure is not generated from soil layers";
        return check;
    }
    if (p.tieBacks.size() >= 2) {
        check.reason = "two or more tie-backs: the wall is statically indeterminate";
        return check;
    }
    if (!r.restraints.empty() || !r.nodeReactions.empty()) {
        check.reason = "the wall is held by restraints or specified deflections";
        return check;
    }
    if (!(p.wallLength > p.excavationDepth)) {
        check.reason = "the tip does not reach below the excavation level";
        return check;
    }
    const bool anchored = p.tieBacks.size() == 1;
    check.method = anchored ? EmbedmentMethod::freeEarthSupport : EmbedmentMethod::simplifiedFixedEarthSupport;
    check.pivotDepth = anchored ? p.tieBacks.front().depth : p.wallLength;
    const double anchor = anchored ? p.tieBacks.front().depth : 0.0;
    const std::vector<double> cuts = cutDepths(r);
    const Moments m = momentsFor(r, cuts, p.wallLength, anchor, !anchored);
    check.drivingMoment = m.driving;
    check.passiveMoment = m.passive;
    if (!(m.driving > 0.0)) {
        check.method = EmbedmentMethod::notApplicable;
        check.reason = "the driving pressure turns the wall towards the retained side, or is zero";
        return check;
    }
    check.factorOfSafety = m.passive / m.driving;

    // The embedment at F = 1: the first tip depth from which the resistance balances the driving
    // pressure, found by a scan and refined by bisection.
    auto balance = [&](double tip) {
        const Moments t = momentsFor(r, cuts, tip, anchor, !anchored);
        return t.passive - t.driving;
    };
    const double reach = 5.0 * std::max(p.wallLength, p.excavationDepth);
    const double step = std::max(p.incrementLength, reach / 2000.0);
    double low = p.excavationDepth;
    for (double tip = p.excavationDepth + step; tip <= p.excavationDepth + reach; tip += step) {
        if (balance(tip) >= 0.0) {
            double high = tip;
            for (int i = 0; i < 60; ++i) {
                const double middle = 0.5 * (low + high);
                (balance(middle) >= 0.0 ? high : low) = middle;
            }
            check.embedmentForUnitFactor = high - p.excavationDepth;
            if (!anchored) check.extendedEmbedment = extensionFactor * *check.embedmentForUnitFactor;
            break;
        }
        low = tip;
    }
    return check;
}

}  // namespace kestro::design
