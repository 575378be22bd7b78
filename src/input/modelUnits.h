// Quantities of the model file and their units: the default unit of each quantity in each unit
// system, and the units a value may be written in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/problemInput.h"

namespace kestro::input::modelfile {

enum class Quantity {
    none, length, depth, sectionLength, surchargeLength, area, inertia, stress, force, forcePerLength,
    moment, rotationalStiffness, unitWeight, curvature, angle, slope, surchargeLoad, sectionModulus
};

struct QuantityUnits {
    Quantity quantity;
    const char* english;  // default unit of a bare number in English problems
    const char* si;       // in SI problems
    const char* kind;     // what the quantity is, for messages
};

const QuantityUnits& unitsOf(Quantity quantity);
const char* defaultUnit(Quantity quantity, UnitSystem system);

// Which system a unit belongs to: within one system two units convert by their exact ratio.
enum class UnitFamily { neutral, si, us, mixed };

// A unit as a factor to newtons, metres and radians with the powers of each, and, within its
// system, as the exact ratio numerator/denominator to the system's base units (N, m, rad in SI;
// lb, in, rad in US units). A ratio of 0/0 means the unit has no exact ratio (deg).
struct Unit {
    double factor = 1.0;
    int force = 0;
    int length = 0;
    int angle = 0;
    UnitFamily family = UnitFamily::neutral;
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    bool sameKind(const Unit& other) const {
        return force == other.force && length == other.length && angle == other.angle;
    }
    bool hasRatio() const { return numerator != 0 && denominator != 0; }
    void combine(const Unit& other, bool divide);
};

// A number in one unit expressed in another of the same kind. Two units of one system convert by
// their exact ratio ("10 ft" is 120 in, "1500 mm" is 1.5 m); others through SI.
double converted(double number, const Unit& from, const Unit& to);

// "kN*m2/m", "lb/in^2", "1/m": factors joined by * and /, each / dividing by the factor after it.
std::optional<Unit> parseUnit(std::string_view text);

std::string_view trim(std::string_view text);

}  // namespace kestro::input::modelfile
