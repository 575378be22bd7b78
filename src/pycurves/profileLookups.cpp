// Depth lookups in the p-y soil profile: strength, friction angle, e50, averages, vertical stress.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "model/runStop.h"
#include "pycurves/pySoilProfile.h"

namespace kestro::pycurves {
namespace {

// A depth as the console line of a stop shows it.
std::string shownNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The stop of a depth below a profile, for the stops that carry no layer.
[[noreturn]] void stopBeyond(PyGenerationStop::Kind kind, double depth, std::string code, const char* curve) {
    throw PyGenerationStop{.kind = kind,
                           .layer = 0,
                           .depth = depth,
                           .reason = {},
                           .end = ProcessStop{std::move(code), "the depth " + shownNumber(depth) +
                                                                   " is beyond the extent of the input " + curve}};
}

constexpr double nonZero = 1.0e-20f;  // values below it count as not given

// What a lookup takes at an interface, where two points stand at the same depth.
enum class InterfaceRule {
    lowerLayer,  // the lower layer's value, unless it is zero
    mean,        // the mean of both, or the one that is not zero
};

double atInterface(double upper, double lower, InterfaceRule rule) {
    if (rule == InterfaceRule::lowerLayer) return lower >= nonZero ? lower : upper;
    if (upper >= nonZero && lower >= nonZero) return 0.5 * (upper + lower);
    if (lower >= nonZero && upper < nonZero) return lower;
    return upper;
}

// The value of one column of the strength profile at z, linear between points; nothing when z
// lies below the profile.
template <class Column>
std::optional<double> profileValueAt(const PySoilProfile& profile, double z, Column column,
                                     InterfaceRule rule) {
    const int NP = static_cast<int>(profile.strengths.size());
    for (int j = 2; j <= NP; ++j) {
        const StrengthPoint& point = profile.strength(j);
        if (z > point.z) continue;
        if (z == profile.strength(NP).z) return column(point);
        if (z == point.z) {
            if (profile.strength(j + 1).z == point.z) {
                return atInterface(column(point), column(profile.strength(j + 1)), rule);
            }
            return column(point);
        }
        const StrengthPoint& above = profile.strength(j - 1);
        if (point.z <= above.z) return column(point);  // z above a first layer without thickness
        return column(above) + (column(point) - column(above)) * (z - above.z) / (point.z - above.z);
    }
    return std::nullopt;
}

double S(const StrengthPoint& point) { return point.S; }
double phi(const StrengthPoint& point) { return point.phi; }
double e50(const StrengthPoint& point) { return point.e50; }
double sixth(const StrengthPoint& point) { return point.sixthValue; }

}  // namespace

double strengthAt(const PySoilProfile& profile, double z) {
    if (auto value = profileValueAt(profile, z, S, InterfaceRule::lowerLayer)) return *value;
    stopBeyond(PyGenerationStop::Kind::strengthBeyondProfile, z, "1", "strength curve");
}

double frictionAngleAt(const PySoilProfile& profile, double z) {
    if (auto value = profileValueAt(profile, z, phi, InterfaceRule::mean)) return *value;
    stopBeyond(PyGenerationStop::Kind::frictionAngleBeyondProfile, z, "", "friction angle curve");
}

double e50At(const PySoilProfile& profile, double z) {
    if (auto value = profileValueAt(profile, z, e50, InterfaceRule::mean)) return *value;
    return profile.strengths.empty() ? 0.0 : profile.strengths.back().e50;
}

double sixthValueAt(const PySoilProfile& profile, double z) {
    if (auto value = profileValueAt(profile, z, sixth, InterfaceRule::mean)) return *value;
    return profile.strengths.empty() ? 0.0 : profile.strengths.back().sixthValue;
}

double averageStrengthInLayer(const PySoilProfile& profile, double z, int k, std::vector<double>& beyondProfile) {
    if (profile.layers.empty() || z < profile.layer(1).ZTOP) return 0.0;
    const StrengthPoint& top = profile.strength(2 * k - 1);
    const StrengthPoint& bottom = profile.strength(2 * k);
    if (z - top.z < 1.0e-5f) return strengthAt(profile, z);
    const bool belowProfile = z > profile.strengths.back().z;
    if (z < bottom.z || belowProfile) {
        if (belowProfile) beyondProfile.push_back(z);
        if (bottom.z - top.z < 1.0e-6f) return 0.0;
        return (2.0 * top.S + (z - top.z) * (bottom.S - top.S) / (bottom.z - top.z)) / 2.0;
    }
    return 0.0;
}

double averageUnitWeight(const PySoilProfile& profile, double z) {
    const auto& points = profile.unitWeights;
    if (points.empty() || z < points.front().z) return 0.0;
    const double z0 = points.front().z;
    if (z - z0 < 1.0e-6f) {
        for (const UnitWeightPoint& point : points) {
            if (point.weight > 0.0) return point.weight;
        }
        return points.back().weight;
    }
    if (z > points.back().z) {
        stopBeyond(PyGenerationStop::Kind::unitWeightBeyondProfile, z, "4", "unit weight curve");
    }

    // Trapezoidal mean over the segments down to z.
    double mean = 0.0;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const UnitWeightPoint& upper = points[j - 1];
        const UnitWeightPoint& lower = points[j];
        if (lower.z <= z) {
            mean += 0.5 * (upper.weight + lower.weight) * (lower.z - upper.z) / (z - z0);
            continue;
        }
        if (upper.z < z && lower.z - upper.z >= 1.0e-6f) {
            const double weightAtZ =
                upper.weight + (lower.weight - upper.weight) * (z - upper.z) / (lower.z - upper.z);
            mean += 0.5 * (upper.weight + weightAtZ) * (z - upper.z) / (z - z0);
        }
        break;
    }
    return mean;
}

double backfillVerticalStress(const PyGenerationInput& input, const PySoilProfile& profile, double X) {
    const double XW = input.earthPressure.waterTableBackfill;
    const double HW = profile.waterUnitWeight;
    double stress = input.earthPressure.uniformPressure;
    double top = 0.0;
    bool buoyantSandMet = false;
    for (const SoilLayerInput& layer : input.soilLayers) {
        const double bottom = layer.bottomDepth;
        const bool holdsX = X <= bottom;
        const double depthInLayer = holdsX ? X - top : bottom - top;
        stress += layer.top.unitWeight * depthInLayer;
        // Sand below the water table drains: it weighs its buoyant weight. Clay, silt and rock
        // count with their total weight.
        if (layer.soilType == static_cast<int>(SoilType::sand) && bottom > XW) {
            if (!buoyantSandMet) {
                // Above the water table no buoyancy acts, even within this layer.
                stress -= HW * std::max(0.0, (holdsX ? X : bottom) - XW);
                buoyantSandMet = true;
            } else {
                stress -= HW * depthInLayer;
            }
        }
        if (holdsX) return stress;
        top = bottom;
    }
    stopBeyond(PyGenerationStop::Kind::unitWeightBeyondLayers, X, "4", "unit weight curve");
}

}  // namespace kestro::pycurves
