// Quantities of the model file and their units: parsing a unit and converting between units.
#include "input/modelUnits.h"

#include <charconv>
#include <cmath>
#include <numeric>
#include <utility>

namespace kestro::input::modelfile {
namespace {

UnitFamily joined(UnitFamily a, UnitFamily b) {
    if (a == UnitFamily::neutral) return b;
    if (b == UnitFamily::neutral || a == b) return a;
    return UnitFamily::mixed;
}

// Integers up to 2^53 are exact doubles: a ratio beyond them is not kept.
constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;

// a * b, or 0 when the product is beyond the exact integers.
std::uint64_t exactProduct(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0 || a > exactLimit / b) return 0;
    return a * b;
}

struct NamedUnit {
    std::string_view name;
    double factor;
    int force, length, angle;
    UnitFamily family;
    std::uint64_t numerator, denominator;  // within the family; 0/0: none exact
};

constexpr double newtonsPerPound = 4.4482216152605;
constexpr NamedUnit namedUnits[] = {
    {"m", 1.0, 0, 1, 0, UnitFamily::si, 1, 1},
    {"mm", 1.0e-3, 0, 1, 0, UnitFamily::si, 1, 1000},
    {"cm", 1.0e-2, 0, 1, 0, UnitFamily::si, 1, 100},
    {"km", 1.0e3, 0, 1, 0, UnitFamily::si, 1000, 1},
    {"in", 0.0254, 0, 1, 0, UnitFamily::us, 1, 1},
    {"ft", 0.3048, 0, 1, 0, UnitFamily::us, 12, 1},
    {"yd", 0.9144, 0, 1, 0, UnitFamily::us, 36, 1},
    {"N", 1.0, 1, 0, 0, UnitFamily::si, 1, 1},
    {"kN", 1.0e3, 1, 0, 0, UnitFamily::si, 1000, 1},
    {"MN", 1.0e6, 1, 0, 0, UnitFamily::si, 1000000, 1},
    {"lb", newtonsPerPound, 1, 0, 0, UnitFamily::us, 1, 1},
    {"lbf", newtonsPerPound, 1, 0, 0, UnitFamily::us, 1, 1},
    {"kip", 1.0e3 * newtonsPerPound, 1, 0, 0, UnitFamily::us, 1000, 1},
    {"kips", 1.0e3 * newtonsPerPound, 1, 0, 0, UnitFamily::us, 1000, 1},
    {"Pa", 1.0, 1, -2, 0, UnitFamily::si, 1, 1},
    {"kPa", 1.0e3, 1, -2, 0, UnitFamily::si, 1000, 1},
    {"MPa", 1.0e6, 1, -2, 0, UnitFamily::si, 1000000, 1},
    {"GPa", 1.0e9, 1, -2, 0, UnitFamily::si, 1000000000, 1},
    {"rad", 1.0, 0, 0, 1, UnitFamily::neutral, 1, 1},
    {"deg", 3.14159265358979323846 / 180.0, 0, 0, 1, UnitFamily::neutral, 0, 0},
};

// Names that stand for a quotient of the named units.
constexpr std::pair<std::string_view, std::string_view> unitAliases[] = {
    {"psi", "lb/in2"}, {"ksi", "kip/in2"}, {"psf", "lb/ft2"}, {"ksf", "kip/ft2"},
    {"pcf", "lb/ft3"}, {"pci", "lb/in3"}, {"plf", "lb/ft"},   {"klf", "kip/ft"},
};

// number * numerator / denominator rounded once (or nearly): the product is split exactly into
// two doubles and the quotient corrected by its remainder.
double scaledExactly(double number, double numerator, double denominator) {
    if (denominator == 1.0) return number * numerator;
    if (numerator == 1.0) return number / denominator;
    const double product = number * numerator;
    const double productError = std::fma(number, numerator, -product);
    const double quotient = product / denominator;
    const double remainder = std::fma(-quotient, denominator, product) + productError;
    return quotient + remainder / denominator;
}

std::optional<Unit> parseFactor(std::string_view text);

}  // namespace

// The default units are the units of the deck: a bare number is the number the deck holds.
constexpr QuantityUnits quantityUnits[] = {
    {Quantity::none, "", "", "a number"},
    {Quantity::length, "in", "m", "a length"},
    {Quantity::depth, "ft", "m", "a length"},
    {Quantity::sectionLength, "in", "mm", "a length"},
    {Quantity::surchargeLength, "in", "mm", "a length"},
    {Quantity::area, "in2", "m2", "an area"},
    {Quantity::inertia, "in4", "mm4", "a second moment of area"},
    {Quantity::sectionModulus, "in3", "mm3", "a section modulus"},
    {Quantity::stress, "lb/in2", "kN/m2", "a stress"},
    {Quantity::force, "lb", "kN", "a force"},
    {Quantity::forcePerLength, "lb/in", "kN/m", "a force per length"},
    {Quantity::moment, "lb*in", "kN*m", "a moment"},
    {Quantity::rotationalStiffness, "lb*in/rad", "kN*m/rad", "a moment per radian"},
    {Quantity::unitWeight, "lb/in3", "kN/m3", "a force per volume"},
    {Quantity::curvature, "1/in", "1/m", "a curvature"},
    {Quantity::angle, "deg", "deg", "an angle"},
    {Quantity::slope, "rad", "rad", "an angle"},
    // The load of a surcharge is a force, a force per length or a stress by its kind (see resolved).
    {Quantity::surchargeLoad, "", "", "a number"},
};

const QuantityUnits& unitsOf(Quantity quantity) {
    for (const QuantityUnits& u : quantityUnits) {
        if (u.quantity == quantity) return u;
    }
    return quantityUnits[0];
}

const char* defaultUnit(Quantity quantity, UnitSystem system) {
    const QuantityUnits& u = unitsOf(quantity);
    return system == UnitSystem::si ? u.si : u.english;
}

// This unit times (or divided by) another.
void Unit::combine(const Unit& other, bool divide) {
    const int sign = divide ? -1 : 1;
    factor = divide ? factor / other.factor : factor * other.factor;
    force += sign * other.force;
    length += sign * other.length;
    angle += sign * other.angle;
    family = joined(family, other.family);
    numerator = exactProduct(numerator, divide ? other.denominator : other.numerator);
    denominator = exactProduct(denominator, divide ? other.numerator : other.denominator);
    if (!hasRatio()) {
        numerator = denominator = 0;
        return;
    }
    const std::uint64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
}

// A number in one unit expressed in another of the same kind. Two units of one system convert by
// their exact ratio ("10 ft" is 120 in, "1500 mm" is 1.5 m); others through SI.
double converted(double number, const Unit& from, const Unit& to) {
    if (joined(from.family, to.family) != UnitFamily::mixed && from.hasRatio() && to.hasRatio()) {
        const std::uint64_t numerator = exactProduct(from.numerator, to.denominator);
        const std::uint64_t denominator = exactProduct(from.denominator, to.numerator);
        if (numerator != 0 && denominator != 0) {
            const std::uint64_t common = std::gcd(numerator, denominator);
            return scaledExactly(number, static_cast<double>(numerator / common),
                                 static_cast<double>(denominator / common));
        }
    }
    if (from.factor == to.factor) return number;
    return number * (from.factor / to.factor);
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

namespace {

// One factor of a unit: a name with an optional power ("m2", "m^2"), or "1".
std::optional<Unit> parseFactor(std::string_view text) {
    text = trim(text);
    if (text == "1") return Unit{};
    std::size_t end = 0;
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) != 0)) ++end;
    const std::string_view name = text.substr(0, end);
    std::string_view power = text.substr(end);
    if (!power.empty() && power.front() == '^') power.remove_prefix(1);
    int exponent = 1;
    if (!power.empty()) {
        const auto [at, status] = std::from_chars(power.data(), power.data() + power.size(), exponent);
        if (status != std::errc() || at != power.data() + power.size() || exponent < 1 || exponent > 4) {
            return std::nullopt;
        }
    }
    std::optional<Unit> base;
    for (const auto& [alias, meaning] : unitAliases) {
        if (alias == name) base = parseUnit(meaning);
    }
    for (const NamedUnit& u : namedUnits) {
        if (u.name == name) base = Unit{u.factor, u.force, u.length, u.angle, u.family, u.numerator, u.denominator};
    }
    if (!base) return std::nullopt;
    Unit result;
    for (int i = 0; i < exponent; ++i) result.combine(*base, false);
    return result;
}

}  // namespace

// "kN*m2/m", "lb/in^2", "1/m": factors joined by * and /, each / dividing by the factor after it.
std::optional<Unit> parseUnit(std::string_view text) {
    Unit result;
    bool divide = false;
    while (true) {
        const std::size_t at = text.find_first_of("*/");
        auto factor = parseFactor(text.substr(0, at));
        if (!factor) return std::nullopt;
        result.combine(*factor, divide);
        if (at == std::string_view::npos) return result;
        divide = text[at] == '/';
        text.remove_prefix(at + 1);
    }
}

}  // namespace kestro::input::modelfile
