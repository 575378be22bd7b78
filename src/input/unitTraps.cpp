// Bare numbers of a model file that no real wall or soil has in the field's default unit.
#include "input/unitTraps.h"

#include <cmath>
#include <vector>

namespace kestro::input {
namespace {

// Another unit of the same kind, and how many default units one of it is.
struct OtherUnit {
    const char* name;
    double inDefaultUnits;
};

// The magnitudes of real walls and soils in a field's default unit, wide enough that a number
// outside them is off by orders, not merely unusual: sections from a small sheet pile to a large
// bored pile, moduli of wall sections from timber to steel, unit weights of soils, strengths from the
// softest clay to rock, surcharges from a few cm to hundreds of m from the wall.
struct FieldBounds {
    std::vector<std::string_view> keys;
    UnitSystem system;
    const char* unit;  // the default unit of a bare number
    const char* what;  // "section", "modulus", ...
    double low;
    double high;
    std::vector<OtherUnit> others;
};

const std::vector<FieldBounds>& fieldBounds() {
    static const std::vector<FieldBounds> bounds = {
        {{"I", "IBottom"}, UnitSystem::si, "mm4", "section", 1.0e4, 1.0e13, {{"m4", 1.0e12}, {"cm4", 1.0e4}}},
        {{"I", "IBottom"}, UnitSystem::english, "in4", "section", 1.0e-2, 3.0e7, {{"ft4", 20736.0}}},
        {{"E", "EBottom"}, UnitSystem::si, "kN/m2", "modulus", 1.0e5, 1.0e10,
         {{"GPa", 1.0e6}, {"MPa", 1.0e3}, {"N/m2", 1.0e-3}}},
        {{"E", "EBottom"}, UnitSystem::english, "lb/in2", "modulus", 1.0e5, 1.0e9,
         {{"ksi", 1.0e3}, {"lb/ft2", 1.0 / 144.0}}},
        {{"unitWeight"}, UnitSystem::si, "kN/m3", "unit weight", 3.0, 35.0, {{"N/m3", 1.0e-3}}},
        {{"unitWeight"}, UnitSystem::english, "lb/in3", "unit weight", 0.015, 0.1, {{"lb/ft3", 1.0 / 1728.0}}},
        {{"strength"}, UnitSystem::si, "kN/m2", "strength", 0.1, 1.0e6, {{"MPa", 1.0e3}, {"N/m2", 1.0e-3}}},
        {{"strength"}, UnitSystem::english, "lb/in2", "strength", 0.01, 1.0e5, {{"lb/ft2", 1.0 / 144.0}}},
        {{"horizontalDistance", "stripWidth", "verticalDistance"}, UnitSystem::si, "mm", "distance", 20.0, 1.0e6,
         {{"m", 1.0e3}}},
    };
    return bounds;
}

}  // namespace

std::optional<std::string> unitTrap(std::string_view key, UnitSystem system, double value, std::string_view written) {
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return std::nullopt;
    for (const FieldBounds& field : fieldBounds()) {
        if (field.system != system) continue;
        bool named = false;
        for (std::string_view k : field.keys) named = named || k == key;
        if (!named || (magnitude >= field.low && magnitude <= field.high)) continue;
        // The other unit that puts the number nearest the middle of the bounds, on a log scale.
        const double middle = 0.5 * (std::log10(field.low) + std::log10(field.high));
        const OtherUnit* best = nullptr;
        double bestDistance = 0.0;
        for (const OtherUnit& other : field.others) {
            const double converted = magnitude * other.inDefaultUnits;
            if (converted < field.low || converted > field.high) continue;
            const double distance = std::fabs(std::log10(converted) - middle);
            if (best == nullptr || distance < bestDistance) {
                best = &other;
                bestDistance = distance;
            }
        }
        if (best == nullptr) return std::nullopt;
        return std::string(key) + " = " + std::string(written) + ": as " + field.unit + " this is no real " + field.what +
               "; did you mean \"" + std::string(written) + " " + best->name + "\"?";
    }
    return std::nullopt;
}

}  // namespace kestro::input
