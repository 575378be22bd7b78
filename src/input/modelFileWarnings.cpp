// Warnings that only a model file's problem gets: a deck keeps the bytes of its report.
#include "input/modelFileWarnings.h"

#include <cmath>
#include <cstdio>

#include "input/tieBackStation.h"

namespace kestro::input {
namespace {

constexpr double inchesPerFoot = 12.0;
constexpr double sameLevel = 1.0E-5f;  // two depths closer than this are one level, in or m

// Four significant digits keep a message short, so 239.876 prints as 239.9 and 0.0000123 as
// 1.23e-05; 32 bytes hold any such text.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// A depth held in inches (English) or metres, as the model file shows it: in or m.
std::string length(double value, bool english) { return number(value) + (english ? " in" : " m"); }

}  // namespace

std::vector<InputWarning> modelFileWarnings(const CheckedRecords& records) {
    std::vector<InputWarning> warnings;
    // Every unit flag other than 2 counts as English, so lengths print in inches and tie-back
    // depths in feet.
    const bool english = records.control.unitFlag != 2;
    const ControlParameters& control = records.control;
    // The free height and the soil layers are compared only when the wall has sections and the
    // control asks for earth pressures or p-y curves. Otherwise those records are not read and
    // hold nothing to check.
    const bool soilRead = control.wallSectionCount > 0 && (control.generatesEarthPressure() || control.generatesPyCurves());
    const EarthPressureSetting& ep = records.earthPressure;
    // Levels closer than sameLevel count as one, so 240 in against 239.5 in warns, while a
    // rounding gap below 1e-5 does not.
    if (soilRead && std::abs(ep.freeHeight - records.wall.excavationDepth) >= sameLevel) {
        warnings.push_back({0, "the excavation level is given twice: wall.excavationDepth is " +
                                   length(records.wall.excavationDepth, english) + " and earthPressure.freeHeight " +
                                   length(ep.freeHeight, english) +
                                   "; the driving pressure takes the free height, the soil resistance the excavation "
                                   "depth. Give the level once, as wall.excavationDepth"});
    }
    if (soilRead && control.generatesEarthPressure()) {
        for (std::size_t i = 0; i < records.soilLayers.size(); ++i) {
            const SoilLayerInput& layer = records.soilLayers[i];
            // Only clays left to drain by their type qualify; an explicit "drained" or "undrained"
            // has already settled the question.
            if (!isClay(layer.soilType) || layer.drainage != Drainage::byType) continue;
            // The layer needs a positive friction angle at its top or bottom and a bottom deeper
            // than the backfill water table. A NaN angle fails the positive test and is skipped.
            if (!(layer.top.phi > 0.0 || layer.bottom.phi > 0.0) || !(layer.bottomDepth > ep.waterTableBackfill)) continue;
            // Layers are numbered from 1 in input order.
            warnings.push_back({0, "soil layer " + std::to_string(i + 1) +
                                       " is a clay below the water table with a friction angle of " +
                                       number(layer.top.phi) +
                                       " deg but no drainage: it is taken as undrained, its water part of its total "
                                       "stress. Say drainage = \"drained\" to carry its pore water in full with "
                                       "effective stress, or \"undrained\" to keep this"});
        }
    }
    return warnings;
}

std::vector<InputWarning> tieBackStationNotes(const CheckedRecords& records) {
    std::vector<InputWarning> warnings;
    const bool english = records.control.unitFlag != 2;
    const ControlParameters& control = records.control;
    if (control.wallSectionCount > 0) {
        const UnitSystem units = control.unitSystem();
        const double h = records.wall.incrementLength;
        for (std::size_t i = 0; i < records.tieBacks.size(); ++i) {
            const TieBack& t = records.tieBacks[i];
            const double station = stationAtDepth(t.depth, h, units);
            // Depths of tie-backs are in feet in English problems, stations in inches.
            const double stationDepth = english ? station * h / inchesPerFoot : station * h;
            // No note when the station's depth matches the given depth within sameLevel. For
            // example, station 20 with h = 6 in lies at 20*6/12 = 10 ft, so a tie-back at 10.2 ft
            // gets a note while one at 10 ft gets none.
            if (std::abs(stationDepth - t.depth) < sameLevel) continue;
            warnings.push_back({0, "tie-back " + std::to_string(i + 1) + " at a depth of " + number(t.depth) +
                                       (english ? " ft" : " m") + " acts at station " +
                                       std::to_string(static_cast<long long>(station)) + ", " + number(stationDepth) +
                                       (english ? " ft" : " m") + ", the station nearest to it"});
        }
    }
    return warnings;
}

std::vector<InputWarning> loadOnlySoilWarnings(int earthPressureOption, std::span<const TieBackOutcomeForWarning> tieBacks,
                                               UnitSystem units) {
    std::vector<InputWarning> warnings;
    // Options 0, 1 and 4 give no warnings, and every other option from 2 up gives them.
    if (earthPressureOption < 2 || earthPressureOption == 4) return warnings;
    // SI problems print forces in kN; every other unit system prints them in lb.
    const char* force = units == UnitSystem::si ? " kN" : " lb";
    for (const TieBackOutcomeForWarning& t : tieBacks) {
        // An anchor that keeps its prestress or gains load has nothing to be warned of.
        if (!(t.prestress > 0.0) || !(t.anchorForce < t.prestress)) continue;
        // A tie-back with 100 kN of prestress that ends at 80 kN is warned of. One that ends at
        // 100 or 120 kN, or one with no prestress, is not.
        warnings.push_back({0, "tie-back " + std::to_string(t.number) + " is prestressed to " + number(t.prestress) +
                                   force + " and keeps " + number(t.anchorForce) + force +
                                   ": with earthPressure = " + std::to_string(earthPressureOption) +
                                   " the retained soil above the excavation is a load only and cannot push back; "
                                   "earthPressure = 4 holds it with pressure-displacement curves"});
    }
    return warnings;
}

}  // namespace kestro::input
