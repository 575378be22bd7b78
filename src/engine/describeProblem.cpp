// The problem's input and derived data, as the design checks and the drawing of the wall take it.
#include "engine/describeProblem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/problemData.h"

namespace kestro {
namespace {

// Only trailing spaces are removed. An empty or all-space name becomes empty.
std::string trimmed(const std::string& text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The capacity of a cross section: given directly, from strength and section modulus, or from a
// nonlinear section's moment-curvature table. Section moduli of the input are in in^3 or mm^3
// (as its moments of inertia); the result is in in^3 or m^3.
void describeCapacity(const CrossSection& c, bool si, DescribedWallSection& section) {
    // Only the section modulus is rescaled; capacities and strengths pass through unchanged.
    const double modulusScale = si ? 1e-9 : 1.0;  // mm^3 -> m^3
    const SectionCapacityInput& given = c.capacity;
    // A given positive modulus wins. Otherwise a linear section derives it as I / (depth / 2): I =
    // 1000 with depth 10 gives 200.
    if (given.sectionModulus && *given.sectionModulus > 0.0) {
        section.sectionModulus = *given.sectionModulus * modulusScale;
    } else if (!c.isNonlinear() && c.momentOfInertia > 0.0) {
        // The extreme fibre lies half the section's depth (or diameter) from its axis.
        const ElasticDimensions& d = c.elastic.top;
        // The external depth is preferred, then the equivalent diameter. With neither positive, no
        // modulus is derived.
        const double depth = d.externalDepth > 0.0 ? d.externalDepth : d.equivalentDiameter;
        if (depth > 0.0) section.sectionModulus = c.momentOfInertia / (depth / 2.0) * modulusScale;
    }
    // The partial factor falls back to 1 when absent or non-positive.
    const double factor = given.partialFactor && *given.partialFactor > 0.0 ? *given.partialFactor : 1.0;
    // The capacity comes from the first available source: the given capacity (not divided by the
    // factor), then strength times modulus, then the moment-curvature table.
    if (given.momentCapacity && *given.momentCapacity > 0.0) {
        section.momentCapacity = *given.momentCapacity;
        section.capacitySource = "given moment capacity";
    } else if (given.designStrength && *given.designStrength > 0.0 && section.sectionModulus) {
        // For example, strength 50, modulus 200 and factor 1.25 give 8000.
        section.momentCapacity = *given.designStrength * *section.sectionModulus / factor;
        section.capacitySource = "design strength x section modulus / partial factor";
    } else if (c.isNonlinear() && !c.table.points.empty()) {
        double largest = 0.0;
        // The largest magnitude is taken, whatever the sign of the moment.
        for (const MomentCurvaturePoint& p : c.table.points) largest = std::max(largest, std::fabs(p.moment));
        if (largest > 0.0) {
            section.momentCapacity = largest / factor;
            section.capacitySource = "largest moment of the moment-curvature table";
        }
    }
}

}  // namespace

ProblemDescription describeProblem(const ProblemData& data) {
    ProblemDescription d;
    const ControlParameters& control = data.control;
    // A unit flag of 2 means SI; any other value is treated as US units.
    const bool si = control.unitFlag == 2;
    // In US units, depths in feet become inches by a factor of 12. SI depths pass unchanged.
    const double inputDepthScale = si ? 1.0 : 12.0;  // tie-back and wall-section depths are in ft
    d.unitFlag = control.unitFlag;
    d.incrementCount = data.wall.incrementCount;
    d.incrementLength = data.wall.incrementLength;
    d.wallLength = data.wall.incrementLength * data.wall.incrementCount;
    d.excavationDepth = data.wall.excavationDepth;
    d.analysisWidth = data.wall.analysisWidth;
    // With no wall sections declared, the description stops here, leaving tie-backs, soil and
    // pressure layers at their defaults.
    if (control.wallSectionCount <= 0) return d;

    for (const WallSection& s : data.wallSections) {
        DescribedWallSection section;
        section.top = s.top * inputDepthScale;
        section.bottom = s.bottom * inputDepthScale;
        section.crossSection = s.crossSection;
        // Cross sections are numbered from 1. An out-of-range number leaves the section with its
        // depths only, without name, stiffness or capacity.
        if (s.crossSection >= 1 && s.crossSection <= static_cast<int>(data.crossSections.size())) {
            const CrossSection& c = data.crossSections[static_cast<std::size_t>(s.crossSection - 1)];
            section.name = trimmed(c.name);
            section.nonlinear = c.isNonlinear();
            section.EI = c.EItop;
            describeCapacity(c, si, section);
        }
        d.wallSections.push_back(section);
    }

    int number = 0;
    for (const TieBack& t : data.tieBacks) {
        // Only the first tieBackCount entries are taken, numbered from 1 in input order.
        if (number >= control.tieBackCount) break;
        d.tieBacks.push_back({.number = ++number,
                              .depth = t.depth * inputDepthScale,
                              .station = t.station,
                              .stationDepth = t.station * data.wall.incrementLength,
                              .angle = t.angle,
                              .spacing = t.spacing * inputDepthScale,
                              .unbondedLength = t.unbondedLength * inputDepthScale,
                              .prestress = t.prestress,
                              .capacity = t.capacity});
    }

    // Soil data is described only when earth pressure or p-y curves are generated.
    if (!(control.generatesEarthPressure() || control.generatesPyCurves())) return d;
    const EarthPressureSetting& setting = data.earthPressure;
    d.WA = setting.WA;
    d.WP = setting.WP;
    d.waterTableBackfill = setting.waterTableBackfill;
    d.waterTableExcavation = setting.waterTableExcavation;
    // 9.81 kN/m^3 in SI; 0.036 is about 62.4 lb/ft^3 divided by 1728, per cubic inch.
    d.waterUnitWeight = si ? 9.81 : 0.036;
    d.backfillSlope = setting.backfillSlope;
    d.excavationSlope = setting.excavationSlope;
    d.uniformPressure = setting.uniformPressure;
    for (const SurchargeLoad& s : data.surcharges) {
        d.surcharges.push_back({s.kind, s.load, s.horizontalDistance, s.stripWidth, s.verticalDistance});
    }
    double top = 0.0;
    // The layer count is capped by both the declared count and the layers actually stored.
    const int layerCount = std::min(data.soilProfile.layerCount, static_cast<int>(data.soilLayers.size()));
    for (int i = 0; i < layerCount; ++i) {
        const SoilLayerInput& layer = data.soilLayers[static_cast<std::size_t>(i)];
        // Each layer starts at the previous layer's bottom, the first at 0, and takes the property
        // values given at its top.
        d.soilLayers.push_back({layer.soilType, top, layer.bottomDepth, layer.top.unitWeight, layer.top.strength,
                                layer.top.phi});
        top = layer.bottomDepth;
    }
    // With p-y curves alone, generatedEarthPressure stays false and no pressure layers exist, so
    // the embedment check declines the problem.
    if (!control.generatesEarthPressure()) return d;
    d.generatedEarthPressure = true;
    const EarthPressureLayers& layers = data.earthPressureLayers;
    // Pressure layers are numbered from 1. The bottom of layer k is the top of layer k + 1, and
    // the count is capped by both the declared and the stored layers.
    for (int k = 1; k <= layers.layerCount && k <= static_cast<int>(layers.layers.size()); ++k) {
        const EarthPressureLayer& layer = layers.layer(k);
        d.pressureLayers.push_back({.top = layer.ZTOP,
                                    .bottom = layers.top(k + 1),
                                    .unitWeight = layer.unitWeight,
                                    .cohesion = layer.cohesion,
                                    .phi = layer.phi,
                                    .drained = layer.drained,
                                    .Ka = layer.Ka,
                                    .activeFactor = layer.modFactor,
                                    .KpRankine = layer.Kp});
    }
    return d;
}

}  // namespace kestro
