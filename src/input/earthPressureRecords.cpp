// The earth pressure, surcharge and soil layer records of a problem.
#include "input/earthPressureRecords.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "input/recordFault.h"
#include "model/problemData.h"

namespace kestro::input {
namespace {

// Layer depths are read in inches in English units, so a depth divided by this gives feet.
constexpr double inchesPerFoot = 12.0;
// One foot in metres: twelve inches of 0.0254 m, the inch taken in single precision.
constexpr double metresPerFoot = inchesPerFoot * 0.0254f;
// Surcharge distances are given in millimetres in SI and are divided by this to give metres.
constexpr double millimetresPerMetre = 1000.0;

// A negative count passes here; the reader later treats it as none. For example, with a capacity
// of 10, a count of 11 reports value 1 of the record as found 11 and expects "at most 10 soil
// layers".
std::optional<InputError> countFault(const FreeFieldReader& reader, const char* record, int count, int capacity,
                                     const char* what) {
    if (count <= capacity) return std::nullopt;
    return recordFault(reader, record, 1, foundText(count), "at most " + std::to_string(capacity) + " " + what);
}

// Builds names such as "surcharge 2 of 3". The word before " i of n" must equal the item given to
// noteCount, or a later step note cannot tie the record to its count.
std::string numbered(const char* record, int i, int count) {
    return std::string(record) + " " + std::to_string(i) + " of " + std::to_string(count);
}

// A soil layer depth as given (in or m), with feet beside inches.
std::string layerDepthText(double depth, bool si) {
    // With %.4g, a depth of 30 in reads "30 in (2.5 ft)" and 9.144 m reads "9.144 m".
    char text[64];
    if (si) {
        std::snprintf(text, sizeof text, "%.4g m", depth);
    } else {
        std::snprintf(text, sizeof text, "%.4g in (%.4g ft)", depth, depth / inchesPerFoot);
    }
    return text;
}

// The top and bottom records of a layer share this layout of six values.
std::optional<InputError> readLayerValues(FreeFieldReader& reader, const std::string& record, SoilLayerValues& v) {
    return reader.read(record, v.unitWeight, v.strength, v.phi, v.e50, v.KPY, v.sixthValue);
}

}  // namespace

ReadResult<EarthPressureRecords> readEarthPressureRecords(FreeFieldReader& reader, const ControlParameters& control,
                                                          EarthPressureRecords previous) {
    // Starting from the last problem's records makes an empty value, or one left out by a slash,
    // keep the value held before.
    EarthPressureRecords data = std::move(previous);
    EarthPressureSetting& e = data.setting;
    // Any unit flag other than 2 is treated as English.
    const bool si = control.unitFlag == 2;
    if (auto fault = reader.read("first earth pressure record", e.freeHeight, e.WA, e.WP, e.waterTableBackfill,
                                 e.waterTableExcavation, e.modFactor, e.waterFlag, e.backfillSlope,
                                 e.excavationSlope)) {
        return *fault;
    }
    // Taken after the read, so an omitted WA leaves the previous width in place.
    data.currentWidth = e.WA;
    data.unitWidth = si ? metresPerFoot : inchesPerFoot;
    if (auto fault = reader.read("second earth pressure record", e.uniformPressure, e.surchargeHorizontalDistance,
                                 e.surchargePointLoad, e.surchargeLineLoad, e.surchargeStripLoad,
                                 e.surchargeStripWidth)) {
        return *fault;
    }

    // The default is the previous number of surcharges, so an empty count value keeps it.
    int surchargeCount = static_cast<int>(data.surcharges.size());
    if (auto fault = reader.read("surcharge count record", surchargeCount)) return *fault;
    // The count is noted so a misread list can later be blamed on it.
    reader.noteCount("surcharge", surchargeCount, "the surcharge count record", 1, reader.recordLine());
    // Checked before the resize, so the list never grows past its capacity.
    if (auto fault = countFault(reader, "surcharge count record", surchargeCount, surchargeCapacity, "surcharges")) {
        return *fault;
    }
    // A negative count leaves no surcharges, and the loop below does not run.
    data.surcharges.resize(static_cast<std::size_t>(std::max(surchargeCount, 0)));
    for (int i = 1; i <= surchargeCount; ++i) {
        SurchargeLoad& s = data.surcharges[static_cast<std::size_t>(i - 1)];
        if (auto fault = reader.read(numbered("surcharge", i, surchargeCount), s.kind, s.load,
                                     s.horizontalDistance, s.stripWidth, s.verticalDistance, s.factor)) {
            return *fault;
        }
        // Only the three lengths are converted: 1500 mm becomes 1.5 m. The load and factor are
        // left unchanged.
        if (si) {
            s.horizontalDistance /= millimetresPerMetre;
            s.stripWidth /= millimetresPerMetre;
            s.verticalDistance /= millimetresPerMetre;
        }
    }

    SoilProfileInput& profile = data.soilProfile;
    if (auto fault = reader.read("soil count record", profile.layerCount, profile.loadingFlag, profile.cycleCount)) {
        return *fault;
    }
    reader.noteCount("soil layer", profile.layerCount, "the soil count record", 1, reader.recordLine());
    if (auto fault = countFault(reader, "soil count record", profile.layerCount, soilLayerCapacity, "soil layers")) {
        return *fault;
    }
    // profile.layerCount keeps the value as read; only the list size and the loop use the clamped
    // count.
    const int layerCount = std::max(profile.layerCount, 0);
    data.soilLayers.resize(static_cast<std::size_t>(layerCount));
    // Depth 0 stands for the top of the wall. A layer whose bottom equals the one above is
    // accepted with zero thickness.
    double previousBottom = 0.0;
    for (int i = 1; i <= layerCount; ++i) {
        SoilLayerInput& layer = data.soilLayers[static_cast<std::size_t>(i - 1)];
        const std::string number = std::to_string(i) + " of " + std::to_string(layerCount);
        // The bottom depth is read first so it can be checked before the layer's two value
        // records.
        if (auto fault = reader.read("soil layer " + number, layer.soilType, layer.bottomDepth)) return *fault;
        // Each layer lies below the one before: a bottom above the bottom of the layer before would
        // give the layer a negative thickness, which the pressure and p-y profiles cannot hold.
        if (!(layer.bottomDepth >= previousBottom)) {
            // For example, "the bottom of soil layer 1 at 120 in (10 ft)".
            const std::string above = i == 1 ? "the top of the wall"
                                             : "the bottom of soil layer " + std::to_string(i - 1) + " at " +
                                                   layerDepthText(previousBottom, si);
            // Value 2 of the record is the bottom depth.
            return recordFault(reader, "soil layer " + number, 2, foundText(layer.bottomDepth),
                               "a bottom depth not above " + above);
        }
        if (auto fault = readLayerValues(reader, "top record of soil layer " + number, layer.top)) return *fault;
        if (auto fault = readLayerValues(reader, "bottom record of soil layer " + number, layer.bottom)) return *fault;
        // Bottoms at 120 and 300 give the second layer a thickness of 180.
        layer.thickness = layer.bottomDepth - previousBottom;
        previousBottom = layer.bottomDepth;
    }
    // The earth pressure is generated layer by layer from the excavation level down: layers that
    // end above it leave the excavation side without soil, and the generation could not start.
    if (control.generatesEarthPressure() && layerCount > 0 && previousBottom < e.freeHeight) {
        const std::string number = std::to_string(layerCount) + " of " + std::to_string(layerCount);
        // With an excavation at 240 in and a last bottom of 30, 30 × 12 = 360 reaches 240, so the
        // inches hint is added. The fault points at the line where the last layer record began.
        return recordFault(reader, "soil layer " + number, 2, foundText(previousBottom),
                           "the soil layers to reach the excavation level of the first earth pressure record at " +
                               layerDepthText(e.freeHeight, si) +
                               (!si && previousBottom * inchesPerFoot >= e.freeHeight ? " (layer depths are in inches, not feet)" : ""),
                           reader.recordLineOf("soil layer " + number));
    }
    return data;
}

}  // namespace kestro::input
