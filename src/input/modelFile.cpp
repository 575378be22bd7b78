// The readable model file (TOML): read into the records of a run, written from them, described for people and editors.
#include "input/modelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "input/deckDocument.h"
#include "input/modelNesting.h"
#include "input/nearestName.h"
#include "input/unitTraps.h"
#include "model/problemData.h"
#include "model/stiffnessAndLoad.h"

namespace kestro::input {
namespace {

// The open bound of every limit: checkLimits and limitsColumn compare minimum and maximum with it
// by equality to decide whether a field has a lower bound, an upper bound or neither.
constexpr double infinity = std::numeric_limits<double>::infinity();
// readProblem passes this to readText for the title, so a longer title is rejected with an error
// instead of being cut to length.
constexpr std::size_t titleLength = 70;  // characters of a title the deck keeps
constexpr std::size_t nameLength = 80;   // characters of a section name the deck keeps
constexpr double mm4PerM4 = 1.0E12f;     // as the deck reader scales I of an SI cross section
// checkProblem divides the wall length, which English problems hold in inches, by this to compare
// it with tie-back depths, which they hold in feet.
constexpr double inchesPerFoot = 12.0;

// --- Quantities and units --------------------------------------------------------------------

enum class Quantity {
    // Each quantity names the default units of one field kind; unitsOf finds its row in
    // quantityUnits by search, so the order of the enum and the table need not agree.
    none, length, depth, sectionLength, surchargeLength, area, inertia, stress, force, forcePerLength,
    moment, rotationalStiffness, unitWeight, curvature, angle, slope, surchargeLoad, sectionModulus
};

// One row of the default-unit table: defaultUnit picks english or si by the problem's system, and
// kind words the messages of quantityText and expectedQuantity.
struct QuantityUnits {
    Quantity quantity;
    const char* english;  // default unit of a bare number in English problems
    const char* si;       // in SI problems
    const char* kind;     // what the quantity is, for messages
};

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

// A linear search of quantityUnits; a quantity with no row falls back to the first row, the
// unitless one, whose empty unit makes callers treat the value as a bare number.
const QuantityUnits& unitsOf(Quantity quantity) {
    for (const QuantityUnits& u : quantityUnits) {
        if (u.quantity == quantity) return u;
    }
    return quantityUnits[0];
}

// An empty result means the quantity has no unit (none and surchargeLoad); callers test its first
// character against '\0' to choose the unitless wording or path.
const char* defaultUnit(Quantity quantity, UnitSystem system) {
    const QuantityUnits& u = unitsOf(quantity);
    return system == UnitSystem::si ? u.si : u.english;
}

// Which system a unit belongs to: within one system two units convert by their exact ratio.
enum class UnitFamily { neutral, si, us, mixed };

// Neutral units (rad, deg and the factor "1") take on the family of the other side: kN times rad
// stays SI, while lb divided by m becomes mixed and is later converted through the SI factors.
UnitFamily joined(UnitFamily a, UnitFamily b) {
    if (a == UnitFamily::neutral) return b;
    if (b == UnitFamily::neutral || a == b) return a;
    return UnitFamily::mixed;
}

// Integers up to 2^53 are exact doubles: a ratio beyond them is not kept.
constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;

// a * b, or 0 when the product is beyond the exact integers.
std::uint64_t exactProduct(std::uint64_t a, std::uint64_t b) {
    // The test a > exactLimit / b detects a product above 2^53 without forming it: 1,000,000,000
    // times 1,000,000,000 is about 1e18, beyond 2^53 (about 9.007e15), so it yields 0. A zero
    // input also yields 0, so the no-ratio mark of deg carries through.
    if (a == 0 || b == 0 || a > exactLimit / b) return 0;
    return a * b;
}

// A unit as a factor to newtons, metres and radians with the powers of each, and, within its
// system, as the exact ratio numerator/denominator to the system's base units (N, m, rad in SI;
// lb, in, rad in US units). A ratio of 0/0 means the unit has no exact ratio (deg).
struct Unit {
    // Multiplying a number in this unit by factor gives it in SI base units (newtons, metres,
    // radians); converted falls back on it when no exact ratio exists.
    double factor = 1.0;
    // The powers of force, length and angle; sameKind compares these three and nothing else, so
    // kPa and kN/m2 are the same kind, and so are deg and rad.
    int force = 0;
    int length = 0;
    int angle = 0;
    // The system the unit belongs to, joined over every factor by combine; a mixed result sends
    // conversion through the SI factor.
    UnitFamily family = UnitFamily::neutral;
    // With denominator, the exact ratio to the family's base units: ft is 12/1 of an inch, mm
    // 1/1000 of a metre. Both are 0 when the unit has no exact ratio.
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    // Only the dimensions are compared, not the family: "2 m" and "6 ft" both satisfy a length
    // field, and "30 deg" a slope held in rad.
    bool sameKind(const Unit& other) const {
        return force == other.force && length == other.length && angle == other.angle;
    }
    // A zero in either part marks a unit that converts only through its floating factor.
    bool hasRatio() const { return numerator != 0 && denominator != 0; }
    // This unit times (or divided by) another.
    void combine(const Unit& other, bool divide) {
        // Dividing subtracts the other unit's powers instead of adding them: kN/m2 ends with force
        // 1, length -2.
        const int sign = divide ? -1 : 1;
        // Factors multiply or divide in step with the powers, so kN/m2 ends with 1000 / (1 * 1) =
        // 1000, the factor of kPa.
        factor = divide ? factor / other.factor : factor * other.factor;
        force += sign * other.force;
        length += sign * other.length;
        angle += sign * other.angle;
        family = joined(family, other.family);
        // Dividing swaps the other ratio's parts: mm is 1/1000, so "kN/mm" gives (1000 * 1000) /
        // (1 * 1) = 1000000/1 against N/m. Overflow gives 0 through exactProduct.
        numerator = exactProduct(numerator, divide ? other.denominator : other.numerator);
        denominator = exactProduct(denominator, divide ? other.numerator : other.denominator);
        // Once either part is 0 both are set to 0, and exactProduct keeps returning 0 in every
        // later combine, so a unit with deg anywhere in it never regains an exact ratio.
        if (!hasRatio()) {
            numerator = denominator = 0;
            return;
        }
        // Reducing after each step keeps the parts small so long chains stay under 2^53: ft/in
        // gives 12/1 and needs no reduction, while in/ft gives 1/12, and kip/ft2 gives 1000/144,
        // reduced to 125/18.
        const std::uint64_t common = std::gcd(numerator, denominator);
        numerator /= common;
        denominator /= common;
    }
};

// The constant form of a named unit; its fields are copied into a Unit by parseFactor when the
// name matches.
struct NamedUnit {
    std::string_view name;
    double factor;
    int force, length, angle;
    UnitFamily family;
    std::uint64_t numerator, denominator;  // within the family; 0/0: none exact
};

// The newtons of one pound-force, the factor that carries US force units into SI when a conversion
// crosses systems.
constexpr double newtonsPerPound = 4.4482216152605;
// US ratios are against the inch and the pound (ft 12, yd 36, kip 1000), SI ratios against the
// metre and the newton; deg has 0/0 because it relates to rad only through pi, so it always
// converts by factor. Names are matched case-sensitively, so "KN" is unknown.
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
    // With an integer ratio the exact path is one multiplication, rounded once; "10 ft" to inches
    // is 10 * 12 = 120.
    if (denominator == 1.0) return number * numerator;
    // A unit ratio numerator is one division, also rounded once: "18 in" to feet is 18 / 12 = 1.5.
    if (numerator == 1.0) return number / denominator;
    // The general case, such as 125/18 from ksf to psi: fma returns the rounding error of number *
    // numerator, so product + productError is the exact product.
    const double product = number * numerator;
    const double productError = std::fma(number, numerator, -product);
    const double quotient = product / denominator;
    // The remainder of the rounded quotient, computed exactly by fma, plus the error carried from
    // the product; dividing it by the denominator corrects the quotient towards the correctly
    // rounded result.
    const double remainder = std::fma(-quotient, denominator, product) + productError;
    return quotient + remainder / denominator;
}

// A number in one unit expressed in another of the same kind. Two units of one system convert by
// their exact ratio ("10 ft" is 120 in, "1500 mm" is 1.5 m); others through SI.
double converted(double number, const Unit& from, const Unit& to) {
    // The exact path needs both units in one family (or neutral) and both with a ratio; "1500 mm"
    // to m gives numerator 1 * 1 and denominator 1000 * 1, so 1500 / 1000 = 1.5.
    if (joined(from.family, to.family) != UnitFamily::mixed && from.hasRatio() && to.hasRatio()) {
        const std::uint64_t numerator = exactProduct(from.numerator, to.denominator);
        const std::uint64_t denominator = exactProduct(from.denominator, to.numerator);
        // A zero from exactProduct means the combined ratio left the exact integers; the
        // conversion then falls through to the floating factors.
        if (numerator != 0 && denominator != 0) {
            const std::uint64_t common = std::gcd(numerator, denominator);
            return scaledExactly(number, static_cast<double>(numerator / common),
                                 static_cast<double>(denominator / common));
        }
    }
    // Equal factors return the number untouched, so lb to lbf, or kN*m to kN*m through a mixed
    // path, adds no rounding at all.
    if (from.factor == to.factor) return number;
    // Conversion through SI: "1 m" into inches is 1 * (1 / 0.0254), about 39.37.
    return number * (from.factor / to.factor);
}

// Only spaces and tabs are removed, at both ends; other white space stays and then fails to parse
// as part of a number or unit.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Declared ahead because parseFactor expands an alias such as "psi" by parsing its quotient, which
// calls back into parseUnit.
std::optional<Unit> parseUnit(std::string_view text);

// One factor of a unit: a name with an optional power ("m2", "m^2"), or "1".
std::optional<Unit> parseFactor(std::string_view text) {
    // Each factor is trimmed, so "kN * m" parses like "kN*m".
    text = trim(text);
    // The bare factor "1" is a dimensionless unit with ratio 1/1, which lets "1/m" and "1/in"
    // parse.
    if (text == "1") return Unit{};
    std::size_t end = 0;
    while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) != 0)) ++end;
    // The name is the leading run of letters; the rest is the power, so "m2" splits into "m" and
    // "2", and "2m" into an empty name that no table matches.
    const std::string_view name = text.substr(0, end);
    std::string_view power = text.substr(end);
    // A caret is optional: "m^2" and "m2" read the same.
    if (!power.empty() && power.front() == '^') power.remove_prefix(1);
    int exponent = 1;
    if (!power.empty()) {
        // The whole power must be digits with a value from 1 to 4; "m5", "m0" and "m2x" are
        // rejected, the last for the trailing character.
        const auto [at, status] = std::from_chars(power.data(), power.data() + power.size(), exponent);
        if (status != std::errc() || at != power.data() + power.size() || exponent < 1 || exponent > 4) {
            return std::nullopt;
        }
    }
    std::optional<Unit> base;
    // An alias expands to its quotient, parsed in full, and the power applies to the whole of it.
    for (const auto& [alias, meaning] : unitAliases) {
        if (alias == name) base = parseUnit(meaning);
    }
    // The named units are searched after the aliases; no name appears in both tables, so at most
    // one of the two loops sets base.
    for (const NamedUnit& u : namedUnits) {
        if (u.name == name) base = Unit{u.factor, u.force, u.length, u.angle, u.family, u.numerator, u.denominator};
    }
    if (!base) return std::nullopt;
    Unit result;
    // A power is repeated multiplication, so factors and ratios grow together: "mm2" gives factor
    // 1e-6 and ratio 1/1000000, "ft3" gives ratio 1728/1.
    for (int i = 0; i < exponent; ++i) result.combine(*base, false);
    return result;
}

// "kN*m2/m", "lb/in^2", "1/m": factors joined by * and /, each / dividing by the factor after it.
std::optional<Unit> parseUnit(std::string_view text) {
    // Factors are taken left to right and each operator applies only to the factor after it:
    // "kN/m*m" is kN/m then times m, which is kN; no parentheses are read.
    Unit result;
    bool divide = false;
    while (true) {
        // An empty piece, as in "" or a trailing "kN/", reaches parseFactor with no name and makes
        // the whole unit fail.
        const std::size_t at = text.find_first_of("*/");
        auto factor = parseFactor(text.substr(0, at));
        if (!factor) return std::nullopt;
        result.combine(*factor, divide);
        if (at == std::string_view::npos) return result;
        // Remembers the operator that joins this factor to the next one; the first factor is
        // always multiplied.
        divide = text[at] == '/';
        text.remove_prefix(at + 1);
    }
}

// --- The description table ---------------------------------------------------------------------

enum class Kind { integer, real, text, rows, table, tableArray };

// One column of a rows field, such as depth of the p-y factors; its quantity decides the unit of
// each number in that column when readRows reads it.
struct Column {
    const char* name;
    Quantity quantity;
};

// How one field of the model file reads: its meaning, unit, limits and default.
struct FieldInfo {
    // The TOML key, which TableView::take looks up and which also heads the reference table and
    // the schema property.
    const char* key = "";
    // The kind decides how the reference and schema show the field; readFields instead follows
    // whichever accessor of the Field is set.
    Kind kind = Kind::real;
    Quantity quantity = Quantity::none;
    // Shown in the reference and the schema and used after "missing: " when a required field is
    // absent.
    const char* meaning = "";
    // Absence of a required field is an error, and the writer always writes a required field even
    // when it equals the default.
    bool required = false;
    double englishDefault = 0.0;  // the default of a bare number in English problems
    double siDefault = 0.0;       // in SI problems
    double minimum = -infinity;   // inclusive limits of the value in the default unit
    double maximum = infinity;
    bool positive = false;        // the value must be above 0
    bool nonzero = false;         // the value must not be 0 (it divides)
    std::vector<Column> columns;  // rows: the columns of each row
    std::string defaultText;      // the default as the reference states it, when it is not a number
};

// Builders for the limits and defaults of a field.
struct Rule {
    bool required = false;
    double englishDefault = 0.0;
    double siDefault = 0.0;
    double minimum = -infinity;
    double maximum = infinity;
    bool positive = false;
    bool nonzero = false;
    std::string defaultText;
};
// Required with zero defaults; the defaults of a required field are never read into a record,
// since its absence is an error.
Rule need() { return Rule{.required = true}; }
Rule byDefault(double value) { return Rule{.englishDefault = value, .siDefault = value}; }
// A default that depends on the unit system, as maxDeflection: 12 in English problems, 0.5 in SI
// ones.
Rule byDefault(double english, double si) { return Rule{.englishDefault = english, .siDefault = si}; }
// Sets both bounds at once; with no maximum given the field is open above, so from(need(), -1)
// means -1 or more.
Rule from(Rule rule, double minimum, double maximum = infinity) {
    rule.minimum = minimum;
    rule.maximum = maximum;
    return rule;
}
// Marks the value as strictly positive; checkLimits tests this before the range and limitsColumn
// shows it instead of the range.
Rule above0(Rule rule) {
    rule.positive = true;
    return rule;
}
// Marks the value as not zero, for values that divide, such as the unbonded length and spacing of
// a tie-back.
Rule not0(Rule rule) {
    rule.nonzero = true;
    return rule;
}
// The stated text replaces the numeric default in the reference's default column, unless the field
// is required.
Rule stated(Rule rule, std::string text) {
    rule.defaultText = std::move(text);
    return rule;
}

// Copies the rule into a FieldInfo; columns stay empty here and only rowsInfo fills them.
FieldInfo info(const char* key, Kind kind, Quantity quantity, const char* meaning, const Rule& rule) {
    return FieldInfo{key, kind, quantity, meaning, rule.required, rule.englishDefault, rule.siDefault,
                     rule.minimum, rule.maximum, rule.positive, rule.nonzero, {}, rule.defaultText};
}

// One field of a record type R: its description plus one accessor that returns a reference into
// the record. Which accessor is set decides how readFields parses it and how ModelWriter writes
// it; the lambdas in the macros capture nothing, so they convert to these function pointers.
template <class R>
struct Field {
    // Shared by reader, writer and the documentation: the same key, defaults and limits serve all
    // three.
    FieldInfo info;
    // Set for integer fields only; readFields checks this accessor first.
    int& (*integer)(R&) = nullptr;
    double& (*real)(R&) = nullptr;
    std::string& (*text)(R&) = nullptr;
    // Set for values that may be absent: reading assigns the optional, a missing key resets it,
    // and the writer writes it only when it holds a value.
    std::optional<double>& (*optionalReal)(R&) = nullptr;  // a value the deck has no field for
};

// Builds an integer field: only the first accessor is given, the others stay null.
#define INT_FIELD(R, KEY, MEMBER, MEANING, RULE) \
    Field<R> { info(KEY, Kind::integer, Quantity::none, MEANING, RULE), [](R& r) -> int& { return r.MEMBER; } }
// Builds a real field: the integer accessor is null and the real one is set.
#define REAL_FIELD(R, KEY, MEMBER, QUANTITY, MEANING, RULE)                                      \
    Field<R> {                                                                                   \
        info(KEY, Kind::real, Quantity::QUANTITY, MEANING, RULE), nullptr, [](R& r) -> double& { \
            return r.MEMBER;                                                                     \
        }                                                                                        \
    }
// Builds a text field: the integer and real accessors are null; readFields reaches this accessor
// through its final else branch.
#define TEXT_FIELD(R, KEY, MEMBER, MEANING, RULE)                                                         \
    Field<R> {                                                                                            \
        info(KEY, Kind::text, Quantity::none, MEANING, RULE), nullptr, nullptr, [](R& r) -> std::string& { \
            return r.MEMBER;                                                                              \
        }                                                                                                 \
    }

// A value that may be left out, and is then absent rather than a default (the deck has no field
// for it: the model file alone carries it to the run).
#define OPTIONAL_FIELD(R, KEY, MEMBER, QUANTITY, MEANING, RULE)                                          \
    Field<R> {                                                                                           \
        info(KEY, Kind::real, Quantity::QUANTITY, MEANING, RULE), nullptr, nullptr, nullptr,             \
            [](R& r) -> std::optional<double>& { return r.MEMBER; }                                       \
    }

// [options]: the options of the control record. The counts of the control record follow from the
// lists of the model; a count is given here only where the deck's count differs from its list.
const std::vector<Field<ControlParameters>> optionFields = {
    INT_FIELD(ControlParameters, "earthPressure", earthPressureOption,
              "driving earth pressure: 0 none, 1 the table [pressureTable], 2 or more generated from the soil "
              "layers. 2 applies the retained soil above the excavation as a load only (active pressure, water, "
              "surcharges): it cannot push back, so a prestressed tie-back loses load as the wall moves towards "
              "the backfill; 4 holds that soil with pressure-displacement curves between active, at-rest and "
              "passive pressure, so a locked-off anchor keeps what the soil allows; 3 and 5 apply apparent "
              "pressure diagrams as loads",
              stated(from(byDefault(2), 0), "4 where p-y curves are generated and no [[pyCurves]] are given; 2 otherwise")),
    INT_FIELD(ControlParameters, "pyCurves", pyOption,
              "soil resistance: 2 generates p-y curves from the soil layers; 0 or 1 the user curves [[pyCurves]] only",
              from(byDefault(2), 0)),
    INT_FIELD(ControlParameters, "hinge", hingeOption,
              "1: zero moment in the wall at every tie-back but the top one", from(byDefault(0), 0, 1)),
};

// Fields of [options] beyond the control record: analysis choices the deck has no field for, which
// the model file alone carries to the run (absent when left out).
const std::vector<Field<ProblemInput>> analysisOptionFields = {
    OPTIONAL_FIELD(ProblemInput, "softClayJ", softClayJ, none,
                   "J of the soft clay p-y curves in Np = 3 + gamma' x / c + J x / b: 0.5 as the deck has it, "
                   "0.25 where tests on the clay support it",
                   stated(from(Rule{}, 0.25, 0.5), "0.5")),
};

// Any density that is not every-station is named per-layer.
const char* curveDensityName(CurveDensity density) {
    return density == CurveDensity::everyStation ? "every-station" : "per-layer";
}

// Describes the "curves" option for the reference only: readProblem reads it by hand because its
// value is one of two words, not a number.
FieldInfo curvesInfo() {
    return info("curves", Kind::text, Quantity::none,
                "where the p-y curves of the soil layers are made: \"per-layer\" five curves per layer, the soil "
                "between them interpolated (the deck's way); \"every-station\" a curve at every station below the "
                "excavation, with the driving pressure integrated over each station's share of the wall (results "
                "converge as h^2); the command line's --curves every-station sets every problem to every station",
                stated(Rule{}, "\"per-layer\""));
}

// Describes a layer's drainage for the reference; readProblem reads it by hand, and leaving it out
// keeps the layer's drainage as Drainage::byType.
FieldInfo drainageInfo() {
    return info("drainage", Kind::text, Quantity::none,
                "how the earth pressure takes the layer's pore water: \"undrained\" in its total stress (undrained "
                "strength, phi = 0); \"drained\" with effective stress and the pore water added in full (c', phi' "
                "as in a long-term case)",
                stated(Rule{}, "by type: the clays (1 to 3) undrained, the other soils drained"));
}

// Drainage::byType would print as "undrained" here; the writer calls this only for layers whose
// drainage is not byType.
const char* drainageName(Drainage drainage) { return drainage == Drainage::drained ? "drained" : "undrained"; }

// Describes the tie-back spring rule for the reference; readProblem reads the words "cos2" and
// "cos" by hand and takes cos2 when the option is absent.
FieldInfo tieBackStiffnessInfo() {
    return info("tieBackStiffness", Kind::text, Quantity::none,
                "horizontal spring of an inclined tie-back per anchor spacing: \"cos2\" A E cos^2(alpha) / L, the "
                "tendon's axial stiffness A E / L resolved horizontally (a movement d of the head stretches the "
                "tendon by d cos(alpha), and its force acts at alpha); \"cos\" A E cos(alpha) / L, as the deck has "
                "it (3.5 % stiffer at 15 degrees, 15 % at 30, 41 % at 45), which `kestro convert` writes for a deck",
                stated(Rule{}, "\"cos2\""));
}

// Fields of [options] that are read by hand: their defaults depend on the form of the file.
FieldInfo stageCountInfo() {
    // Reference entry only: readProblem takes the value by hand, starting from the stage count
    // that defaultsOf gives for the file's form.
    return info("stageCount", Kind::integer, Quantity::none,
                "number of construction stages of the run (2 or more: staged)",
                stated(Rule{}, "the number of [[stages]]; 1 otherwise"));
}

// The keys of counts that may override a list's length, with the member of the control record each
// sets; readProblem collects given ones in a map, and writeProblem writes one only when the member
// differs from its list's size.
const std::vector<std::pair<const char*, int ControlParameters::*>> countOverrides = {
    {"specifiedPointCount", &ControlParameters::specifiedPointCount},
    {"wallSectionCount", &ControlParameters::wallSectionCount},
    {"crossSectionCount", &ControlParameters::crossSectionCount},
    {"pyFactorCount", &ControlParameters::pyFactorCount},
    {"userPyCurveCount", &ControlParameters::userPyCurveCount},
    {"userEISetCount", &ControlParameters::userEISetCount},
    {"tieBackCount", &ControlParameters::tieBackCount},
};

// The [wall] table; readProblem derives the wall length and the powers of h from increments and
// incrementLength after reading it, and checkProblem counts stations from increments.
const std::vector<Field<WallModel>> wallFields = {
    INT_FIELD(WallModel, "increments", incrementCount, "number of increments N; stations 0 (top) to N (tip)",
              from(need(), 1, 1'000'000)),
    REAL_FIELD(WallModel, "incrementLength", incrementLength, length, "increment length h", above0(need())),
    REAL_FIELD(WallModel, "excavationDepth", excavationDepth, length,
               "depth of the excavation surface below the top of the wall", need()),
    REAL_FIELD(WallModel, "width", analysisWidth, length,
               "width of wall the analysis represents; tie-backs are scaled to it", need()),
    REAL_FIELD(WallModel, "height", wallHeight, length, "height of the wall, shown in the report only",
               byDefault(0)),
    REAL_FIELD(WallModel, "maxDeflection", maxDeflection, length,
               "largest allowable deflection: the iteration stops beyond it", byDefault(12.0, 0.5)),
    REAL_FIELD(WallModel, "closureTolerance", closureTolerance, length,
               "change of deflection between iterations that closes the iteration", byDefault(1.0e-5)),
    INT_FIELD(WallModel, "maxIterations", maxIterations, "largest number of iterations; 0: one linear solution",
              from(byDefault(100), 0)),
    INT_FIELD(WallModel, "reserved1", reserved1, "read and not used", byDefault(0)),
    INT_FIELD(WallModel, "reserved2", reserved2, "read and not used", byDefault(0)),
};

// A point's station must be -1 or more here; readProblem also requires the stations not to
// decrease from one point to the next.
const std::vector<Field<SpecifiedCondition>> specifiedPointFields = {
    INT_FIELD(SpecifiedCondition, "station", station, "station of the point, in order down the wall",
              from(need(), -1)),
    INT_FIELD(SpecifiedCondition, "case", caseCode,
              "1 deflection specified, 2 slope specified, 3 deflection and slope", byDefault(1)),
    REAL_FIELD(SpecifiedCondition, "deflection", deflection, length, "specified deflection", byDefault(0)),
    REAL_FIELD(SpecifiedCondition, "slope", slope, slope, "specified slope", byDefault(0)),
};

// The crossSection number has only a lower bound here; checkProblem checks it against the number
// of cross sections actually given.
const std::vector<Field<WallSection>> sectionFields = {
    REAL_FIELD(WallSection, "top", top, depth, "depth of the top of the section", need()),
    REAL_FIELD(WallSection, "bottom", bottom, depth, "depth of the bottom of the section", need()),
    INT_FIELD(WallSection, "crossSection", crossSection, "number of its cross section in [[crossSections]], from 1",
              from(need(), 1)),
};

// Read for every cross section before either branch, because the nonlinear flag read here decides
// whether readCrossSection then reads elasticFields or nonlinearFields.
const std::vector<Field<CrossSection>> crossSectionFields = {
    TEXT_FIELD(CrossSection, "name", name, "section name (80 characters; the report shows 32)", byDefault(0)),
    INT_FIELD(CrossSection, "nonlinear", nonlinearFlag, "0 elastic (E and I); 1 nonlinear (moment-curvature table)",
              byDefault(0)),
    INT_FIELD(CrossSection, "shape", elasticShape,
              "0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 rolled shape, 6 sheet piling",
              byDefault(0)),
};

const std::vector<Field<CrossSection>> elasticFields = {
    REAL_FIELD(CrossSection, "I", momentOfInertia, inertia, "moment of inertia (at the top when tapered)", need()),
    REAL_FIELD(CrossSection, "E", youngModulus, stress, "Young's modulus (at the top when tapered)", need()),
    INT_FIELD(CrossSection, "tapered", tapered, "1: the bottom has its own dimensions, IBottom and EBottom",
              byDefault(0)),
    REAL_FIELD(CrossSection, "IBottom", elastic.momentOfInertiaBottom, inertia, "tapered: I at the bottom",
               stated(byDefault(0), "I")),
    REAL_FIELD(CrossSection, "EBottom", elastic.youngModulusBottom, stress, "tapered: E at the bottom",
               stated(byDefault(0), "E")),
    INT_FIELD(CrossSection, "rolledShape", elastic.aiscShape, "rolled shape: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 pipe",
              byDefault(0)),
    REAL_FIELD(CrossSection, "pipeThickness", elastic.pipeThickness, sectionLength,
               "wall thickness of a rolled pipe", byDefault(0)),
    TEXT_FIELD(CrossSection, "shapeName", elastic.shapeName, "rolled shape or sheet-piling name", byDefault(0)),
};

// The capacity of any cross section for the structural check of the results; the deck has none.
const std::vector<Field<CrossSection>> capacityFields = {
    OPTIONAL_FIELD(CrossSection, "designStrength", capacity.designStrength, stress,
                   "design (or yield) strength f of the structural check", stated(above0(Rule{}), "none")),
    OPTIONAL_FIELD(CrossSection, "partialFactor", capacity.partialFactor, none,
                   "partial factor: the moment capacity is f W / partialFactor", stated(above0(Rule{}), "1")),
    OPTIONAL_FIELD(CrossSection, "sectionModulus", capacity.sectionModulus, sectionModulus,
                   "elastic section modulus W for the width of the analysis, as I is given; else I over half "
                   "the external depth (or equivalent diameter) of an elastic section",
                   stated(above0(Rule{}), "none")),
    OPTIONAL_FIELD(CrossSection, "momentCapacity", capacity.momentCapacity, moment,
                   "design moment capacity; given, it takes the place of f W / partialFactor",
                   stated(above0(Rule{}), "none")),
};

// The dimensions of an elastic section, read from its top and bottom sub-tables and written back
// as inline tables in which zero reals are omitted.
const std::vector<Field<ElasticDimensions>> dimensionFields = {
    REAL_FIELD(ElasticDimensions, "equivalentDiameter", equivalentDiameter, sectionLength, "equivalent diameter",
               byDefault(0)),
    REAL_FIELD(ElasticDimensions, "internalDiameter", internalDiameter, sectionLength, "internal diameter",
               byDefault(0)),
    REAL_FIELD(ElasticDimensions, "externalWidth", externalWidth, sectionLength, "external width", byDefault(0)),
    REAL_FIELD(ElasticDimensions, "externalDepth", externalDepth, sectionLength, "external depth", byDefault(0)),
    REAL_FIELD(ElasticDimensions, "internalWidth", internalWidth, sectionLength, "internal width", byDefault(0)),
    REAL_FIELD(ElasticDimensions, "internalDepth", internalDepth, sectionLength, "internal depth", byDefault(0)),
    REAL_FIELD(ElasticDimensions, "flangeThickness", flangeThickness, sectionLength, "flange thickness",
               byDefault(0)),
    REAL_FIELD(ElasticDimensions, "webThickness", webThickness, sectionLength, "web thickness", byDefault(0)),
};

// Read only for nonlinear sections. The third section property goes under the key "I" into
// nonlinear.momentOfInertia, so property4 to property6 land in propertyValues[2] to [4]. The keys
// I, E and rolledShape repeat elastic keys but reach different members; one section reads only one
// of the two lists.
const std::vector<Field<CrossSection>> nonlinearFields = {
    INT_FIELD(CrossSection, "type", nonlinearType,
              "1 rectangular concrete pile, 2 round concrete shaft, 3 shaft with casing, 4 round prestressed, 5 "
              "square prestressed, 6 octagonal prestressed, 7 steel pipe, 8 steel H or I, 9 steel rolled shape, "
              "10 user-defined EI",
              from(need(), 1, 10)),
    INT_FIELD(CrossSection, "eiSet", eiIndex, "type 10: number of the set in [[userEISets]] it uses", byDefault(0)),
    REAL_FIELD(CrossSection, "equivalentDiameter", nonlinear.equivalentDiameter, sectionLength, "equivalent diameter",
               byDefault(0)),
    REAL_FIELD(CrossSection, "property1", nonlinear.propertyValues[0], none, "first section property", byDefault(0)),
    REAL_FIELD(CrossSection, "property2", nonlinear.propertyValues[1], none,
               "second section property (the I shown for a user-EI section)", byDefault(0)),
    REAL_FIELD(CrossSection, "I", nonlinear.momentOfInertia, inertia, "moment of inertia", byDefault(0)),
    REAL_FIELD(CrossSection, "property4", nonlinear.propertyValues[2], none, "fourth section property", byDefault(0)),
    REAL_FIELD(CrossSection, "property5", nonlinear.propertyValues[3], none, "fifth section property", byDefault(0)),
    REAL_FIELD(CrossSection, "property6", nonlinear.propertyValues[4], none, "sixth section property", byDefault(0)),
    REAL_FIELD(CrossSection, "E", nonlinear.equivalentModulus, stress, "equivalent Young's modulus", byDefault(0)),
    REAL_FIELD(CrossSection, "externalWidth", nonlinear.externalWidth, sectionLength, "external width", byDefault(0)),
    REAL_FIELD(CrossSection, "externalDepth", nonlinear.externalDepth, sectionLength, "external depth", byDefault(0)),
    REAL_FIELD(CrossSection, "externalDiameter", nonlinear.externalDiameter, sectionLength, "external diameter",
               byDefault(0)),
    REAL_FIELD(CrossSection, "voidDiameter", nonlinear.voidDiameter, sectionLength, "void diameter", byDefault(0)),
    REAL_FIELD(CrossSection, "cornerChamfer", nonlinear.cornerChamfer, sectionLength, "corner chamfer", byDefault(0)),
    REAL_FIELD(CrossSection, "webThickness", nonlinear.webThickness, sectionLength, "web thickness", byDefault(0)),
    REAL_FIELD(CrossSection, "flangeThickness", nonlinear.flangeThickness, sectionLength, "flange thickness",
               byDefault(0)),
    REAL_FIELD(CrossSection, "casingDiameter", nonlinear.casingDiameter, sectionLength, "casing diameter",
               byDefault(0)),
    REAL_FIELD(CrossSection, "casingThickness", nonlinear.casingThickness, sectionLength, "casing thickness",
               byDefault(0)),
    REAL_FIELD(CrossSection, "steelDiameter", nonlinear.steelDiameter, sectionLength, "steel diameter", byDefault(0)),
    REAL_FIELD(CrossSection, "steelThickness", nonlinear.steelThickness, sectionLength, "steel thickness",
               byDefault(0)),
    REAL_FIELD(CrossSection, "concreteStrength", nonlinear.concreteStrength, stress, "concrete strength fc",
               byDefault(0)),
    REAL_FIELD(CrossSection, "casingModulus", nonlinear.casingModulus, stress, "modulus of the casing", byDefault(0)),
    REAL_FIELD(CrossSection, "casingYieldStrength", nonlinear.casingYieldStrength, stress,
               "yield strength of the casing", byDefault(0)),
    REAL_FIELD(CrossSection, "steelModulus", nonlinear.steelModulus, stress, "modulus of the steel", byDefault(0)),
    REAL_FIELD(CrossSection, "steelYieldStrength", nonlinear.steelYieldStrength, stress,
               "yield strength of the steel", byDefault(0)),
    INT_FIELD(CrossSection, "embeddedSteel", nonlinear.embeddedSteelKind,
              "steel section in a type-3 shaft: 0 none, 1 pipe, 2 I or H, 3 rolled shape", byDefault(0)),
    INT_FIELD(CrossSection, "hFlag", nonlinear.hFlag, "non-zero: H section, 0: I section", byDefault(0)),
    INT_FIELD(CrossSection, "rolledShape", nonlinear.aiscShape, "rolled shape code of the steel section",
              byDefault(0)),
    TEXT_FIELD(CrossSection, "steelSectionName", nonlinear.steelSectionName, "rolled shape name of the steel section",
               byDefault(0)),
    INT_FIELD(CrossSection, "rebarLayout", nonlinear.rebarLayout, "0 circular, 1 rectangular, 2 manual",
              byDefault(0)),
    REAL_FIELD(CrossSection, "rebarArea", nonlinear.rebarArea, area, "area of a rebar", byDefault(0)),
    REAL_FIELD(CrossSection, "rebarDiameter", nonlinear.rebarDiameter, sectionLength, "rebar diameter",
               byDefault(0)),
    REAL_FIELD(CrossSection, "rebarCover", nonlinear.rebarCover, sectionLength, "cover of the rebars", byDefault(0)),
    REAL_FIELD(CrossSection, "rebarModulus", nonlinear.rebarModulus, stress, "modulus of the rebars", byDefault(0)),
    REAL_FIELD(CrossSection, "rebarYieldStrength", nonlinear.rebarYieldStrength, stress,
               "yield strength of the rebars", byDefault(0)),
    INT_FIELD(CrossSection, "confinement", nonlinear.confinementFlag, "1 or more: confined concrete", byDefault(0)),
    INT_FIELD(CrossSection, "transverseType", nonlinear.transverseType, "0 spiral, otherwise hoops", byDefault(0)),
    INT_FIELD(CrossSection, "transverseBarCount", nonlinear.transverseBarCount, "number of transverse bars",
              byDefault(0)),
    INT_FIELD(CrossSection, "legsY", nonlinear.legsY, "legs of the hoops in y", byDefault(0)),
    INT_FIELD(CrossSection, "legsZ", nonlinear.legsZ, "legs of the hoops in z", byDefault(0)),
    REAL_FIELD(CrossSection, "transverseBarArea", nonlinear.transverseBarArea, area, "area of a transverse bar",
               byDefault(0)),
    REAL_FIELD(CrossSection, "transverseBarDiameter", nonlinear.transverseBarDiameter, sectionLength,
               "diameter of a transverse bar", byDefault(0)),
    REAL_FIELD(CrossSection, "transverseSpacing", nonlinear.transverseSpacing, sectionLength,
               "spacing of the transverse bars", byDefault(0)),
    REAL_FIELD(CrossSection, "transverseYieldStrength", nonlinear.transverseYieldStrength, stress,
               "yield strength of the transverse bars", byDefault(0)),
    INT_FIELD(CrossSection, "strandLayout", nonlinear.strandLayout, "0 circular, 1 square, 2 manual", byDefault(0)),
    REAL_FIELD(CrossSection, "strandDiameter", nonlinear.strandDiameter, sectionLength, "strand diameter",
               byDefault(0)),
    REAL_FIELD(CrossSection, "strandArea", nonlinear.strandArea, area, "area of a strand", byDefault(0)),
    REAL_FIELD(CrossSection, "strandCover", nonlinear.strandCover, sectionLength, "cover of the strands",
               byDefault(0)),
    REAL_FIELD(CrossSection, "strandUltimateStrength", nonlinear.strandUltimateStrength, stress,
               "ultimate strength fu of the strands", byDefault(0)),
    REAL_FIELD(CrossSection, "initialPrestressForce", nonlinear.initialPrestressForce, force,
               "initial prestress force", byDefault(0)),
    INT_FIELD(CrossSection, "eiRecordCode", nonlinear.eiRecordCode,
              "user-EI section: 0 shows property2 as its I in the properties block", byDefault(0)),
    REAL_FIELD(CrossSection, "esh", nonlinear.esh, none, "strain at the onset of strain hardening", byDefault(0)),
    REAL_FIELD(CrossSection, "esu", nonlinear.esu, none, "strain at the ultimate strength", byDefault(0)),
    REAL_FIELD(CrossSection, "fuOverFy", nonlinear.fuOverFy, none, "ultimate over yield strength", byDefault(0)),
    INT_FIELD(CrossSection, "strainHardening", nonlinear.strainHardeningFlag,
              "above 0: the strain-hardening model is used", byDefault(0)),
};

// Serves both the rebars and the strands of a nonlinear section, each as its own array of tables.
const std::vector<Field<Bar>> barFields = {
    REAL_FIELD(Bar, "diameter", diameter, sectionLength, "diameter", byDefault(0)),
    REAL_FIELD(Bar, "area", area, area, "area", byDefault(0)),
    REAL_FIELD(Bar, "y", y, sectionLength, "coordinate y in the section", byDefault(0)),
    REAL_FIELD(Bar, "z", z, sectionLength, "coordinate z in the section", byDefault(0)),
};

// The one scalar of a moment-curvature table; its points come from the rows under "points".
const std::vector<Field<NonlinearEITable>> eiTableFields = {
    REAL_FIELD(NonlinearEITable, "thrust", axialThrust, force, "axial thrust of the table", byDefault(0)),
};
// Each row of a table's points is [moment, curvature], read in moment and curvature units.
const std::vector<Column> eiTableColumns = {{"moment", Quantity::moment}, {"curvature", Quantity::curvature}};

// From and to are required stations; checkProblem requires each to lie from -3 to N + 3, where N
// is the number of increments.
const std::vector<Field<LoadRecord>> loadFields = {
    INT_FIELD(LoadRecord, "from", from, "first station", need()),
    INT_FIELD(LoadRecord, "to", to, "last station", need()),
    INT_FIELD(LoadRecord, "contd", contd,
              "1 a complete range (or the row that closes a linear range), 2 opens a linear range", from(byDefault(1), 1, 2)),
    REAL_FIELD(LoadRecord, "q", q, force, "transverse load", byDefault(0)),
    REAL_FIELD(LoadRecord, "t", t, moment, "applied couple", byDefault(0)),
    REAL_FIELD(LoadRecord, "p", p, force, "axial load", byDefault(0)),
};

// Springs over a range of stations, checked against the same station limits as the loads.
const std::vector<Field<RestraintInput>> restraintFields = {
    INT_FIELD(RestraintInput, "from", from, "first station", need()),
    INT_FIELD(RestraintInput, "to", to, "last station", need()),
    INT_FIELD(RestraintInput, "contd", contd, "as for a load", from(byDefault(1), 1, 2)),
    REAL_FIELD(RestraintInput, "s", s, forcePerLength, "transverse spring stiffness", byDefault(0)),
    REAL_FIELD(RestraintInput, "r", r, rotationalStiffness, "rotational spring stiffness", byDefault(0)),
};

// Depth, unbonded length and spacing take depth units (ft or m); checkProblem keeps the depth
// between the top and the tip of the wall.
const std::vector<Field<TieBack>> tieBackFields = {
    REAL_FIELD(TieBack, "depth", depth, depth, "depth of the anchor head below the top of the wall", need()),
    REAL_FIELD(TieBack, "area", area, area, "tendon area", need()),
    REAL_FIELD(TieBack, "modulus", modulus, stress, "elastic modulus of the tendon", need()),
    REAL_FIELD(TieBack, "unbondedLength", unbondedLength, depth, "unbonded length", not0(need())),
    REAL_FIELD(TieBack, "angle", angle, angle, "inclination of the anchor below the horizontal", byDefault(0)),
    REAL_FIELD(TieBack, "spacing", spacing, depth, "horizontal spacing of the anchors", not0(need())),
    REAL_FIELD(TieBack, "prestress", prestress, force, "prestress force of one anchor", byDefault(0)),
    OPTIONAL_FIELD(TieBack, "capacity", capacity, force,
                   "design capacity of one anchor along its tendon, for the anchor check of the results",
                   stated(above0(Rule{}), "none")),
};

// The group reduction flag of the [pyFactors] table; its rows are read separately with
// pyFactorColumns.
const std::vector<Field<PyFactors>> pyFactorFields = {
    INT_FIELD(PyFactors, "groupReduction", groupReductionOption,
              "1 applies the group reduction for closely spaced wall elements", byDefault(0)),
};
// A p-y factor row is [depth, pFactor, yFactor]; only depth has a unit.
const std::vector<Column> pyFactorColumns = {
    {"depth", Quantity::length}, {"pFactor", Quantity::none}, {"yFactor", Quantity::none}};
// A pressure table row is [depth, pressure], with pressure as a force per length.
const std::vector<Column> pressureTableColumns = {{"depth", Quantity::length},
                                                  {"pressure", Quantity::forcePerLength}};

// freeHeight must stay first: the writer skips the first entry and writes freeHeight itself only
// when it differs from the excavation depth, and the reader sets it to that depth when it is
// absent.
const std::vector<Field<EarthPressureSetting>> earthPressureFields = {
    REAL_FIELD(EarthPressureSetting, "freeHeight", freeHeight, length,
               "depth of the excavation level below the top of the backfill, for the driving pressure; left out, "
               "it is wall.excavationDepth, the one excavation level of the problem",
               stated(byDefault(0), "wall.excavationDepth")),
    REAL_FIELD(EarthPressureSetting, "WA", WA, length, "width of wall on which earth and water pressure act",
               need()),
    REAL_FIELD(EarthPressureSetting, "WP", WP, length, "width of wall on which soil resistance acts", need()),
    REAL_FIELD(EarthPressureSetting, "modFactor", modFactor, none, "modification factor for active earth pressure",
               byDefault(1)),
    REAL_FIELD(EarthPressureSetting, "backfillSlope", backfillSlope, angle, "slope of the backfill", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "excavationSlope", excavationSlope, angle, "slope of the excavation ground",
               byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "uniformPressure", uniformPressure, stress,
               "uniform surcharge pressure on the backfill", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "surchargeDistance", surchargeHorizontalDistance, length,
               "initial current surcharge: horizontal distance", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "surchargePointLoad", surchargePointLoad, force,
               "initial current surcharge: point load", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "surchargeLineLoad", surchargeLineLoad, forcePerLength,
               "initial current surcharge: line load", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "surchargeStripLoad", surchargeStripLoad, stress,
               "initial current surcharge: strip load", byDefault(0)),
    REAL_FIELD(EarthPressureSetting, "surchargeStripWidth", surchargeStripWidth, length,
               "initial current surcharge: strip width", byDefault(0)),
};

// Read from [water] into the same EarthPressureSetting record as [earthPressure], so the two
// tables fill one record.
const std::vector<Field<EarthPressureSetting>> waterFields = {
    REAL_FIELD(EarthPressureSetting, "backfill", waterTableBackfill, length,
               "depth of the water table on the backfill side", need()),
    REAL_FIELD(EarthPressureSetting, "excavation", waterTableExcavation, length,
               "depth of the water table on the excavation side", need()),
    INT_FIELD(EarthPressureSetting, "flag", waterFlag, "water flag of the pressure generation", byDefault(0)),
};

// The unit of load depends on kind, which readProblem peeks at before reading this table; the
// three distances take mm in SI and are turned into metres after the read.
const std::vector<Field<SurchargeLoad>> surchargeFields = {
    INT_FIELD(SurchargeLoad, "kind", kind, "1 point load, 2 line load, 3 strip load", from(need(), 1, 3)),
    REAL_FIELD(SurchargeLoad, "load", load, surchargeLoad,
               "the load: a force (point), force per length (line) or stress (strip); bare numbers in lb, lb/in, "
               "lb/in2 or kN, kN/m, kN/m2",
               need()),
    REAL_FIELD(SurchargeLoad, "horizontalDistance", horizontalDistance, surchargeLength,
               "horizontal distance from the wall", byDefault(0)),
    REAL_FIELD(SurchargeLoad, "stripWidth", stripWidth, surchargeLength, "width of a strip load", byDefault(0)),
    REAL_FIELD(SurchargeLoad, "verticalDistance", verticalDistance, surchargeLength,
               "depth of the load below the top of the wall", byDefault(0)),
    REAL_FIELD(SurchargeLoad, "factor", factor, none, "factor of the surcharge pressure", byDefault(1)),
};

// loading is 0 or 1 and defaults to 1, static loading.
const std::vector<Field<SoilProfileInput>> soilFields = {
    INT_FIELD(SoilProfileInput, "loading", loadingFlag, "1 static, 0 cyclic", from(byDefault(1), 0, 1)),
    REAL_FIELD(SoilProfileInput, "cycles", cycleCount, none, "number of load cycles (cyclic loading)",
               byDefault(0)),
};

// Layer type and bottom depth are both required; checkProblem requires bottom depths to increase
// strictly from layer to layer.
const std::vector<Field<SoilLayerInput>> layerFields = {
    INT_FIELD(SoilLayerInput, "type", soilType,
              "1 soft clay, 2 stiff clay with free water, 3 stiff clay without free water, 4 sand, 5 silt, 6 rock, "
              "7 weak rock; any other code is taken as soft clay",
              need()),
    REAL_FIELD(SoilLayerInput, "bottomDepth", bottomDepth, length, "depth of the layer bottom below the top of the wall",
               need()),
};

// Read from each layer's top and bottom sub-tables and written back as inline tables in which zero
// reals are omitted.
const std::vector<Field<SoilLayerValues>> layerValueFields = {
    REAL_FIELD(SoilLayerValues, "unitWeight", unitWeight, unitWeight, "total unit weight", byDefault(0)),
    REAL_FIELD(SoilLayerValues, "strength", strength, stress,
               "undrained shear strength or cohesion; compressive strength for rock", byDefault(0)),
    REAL_FIELD(SoilLayerValues, "phi", phi, angle, "friction angle", byDefault(0)),
    REAL_FIELD(SoilLayerValues, "e50", e50, none, "strain at 50 % of the strength (krm for weak rock)", byDefault(0)),
    REAL_FIELD(SoilLayerValues, "KPY", KPY, unitWeight, "modulus of subgrade reaction", byDefault(0)),
    REAL_FIELD(SoilLayerValues, "coefficient", sixthValue, none,
               "earth pressure coefficient of the layer (RQD in % for weak rock)", byDefault(0)),
};

// A user curve's station may be as low as -3, the first station above the top of the wall.
const std::vector<Field<UserPyCurveInput>> pyCurveFields = {
    INT_FIELD(UserPyCurveInput, "station", station, "station of the curve", from(need(), -3)),
    REAL_FIELD(UserPyCurveInput, "pMultiplier", pMultiplier, none, "multiplier of p", byDefault(1)),
    REAL_FIELD(UserPyCurveInput, "yMultiplier", yMultiplier, none, "multiplier of y", byDefault(1)),
};
// Each point of a user curve is [y, p], in length and force-per-length units.
const std::vector<Column> pyPointColumns = {{"y", Quantity::length}, {"p", Quantity::forcePerLength}};

// Strips the accessors from a field list, so descriptions of different record types can be joined
// into one section.
template <class R>
std::vector<FieldInfo> infos(const std::vector<Field<R>>& fields) {
    std::vector<FieldInfo> result;
    for (const Field<R>& f : fields) result.push_back(f.info);
    return result;
}

// A field that holds rows of numbers; the columns it copies give the schema the exact row length
// and the reference the unit of each column.
FieldInfo rowsInfo(const char* key, const char* meaning, const std::vector<Column>& columns, bool required) {
    FieldInfo f = info(key, Kind::rows, Quantity::none, meaning, required ? need() : Rule{});
    f.columns = columns;
    return f;
}

// A field that is a sub-table or array of tables; schemaOfSection finds the section describing its
// content by its path.
FieldInfo tableInfo(const char* key, Kind kind, const char* meaning) {
    return info(key, kind, Quantity::none, meaning, Rule{});
}

// A section of the model file for the reference and the schema.
struct SectionDoc {
    std::string path;  // "wall", "tieBacks[]", "soil.layers[].top"
    const char* meaning;
    std::vector<FieldInfo> fields;
};

// Every section of a problem, in the order the writer writes them.
std::vector<SectionDoc> sectionDocs() {
    // The keys of the table and array entries here must match the section paths returned below:
    // "tieBacks" as an array of tables leads schemaOfSection to the section "tieBacks[]".
    std::vector<FieldInfo> problem = {
        info("title", Kind::text, Quantity::none, "title of the problem, at most 70 characters", Rule{}),
        info("units", Kind::text, Quantity::none,
             "unit system of the problem: \"SI\" (m, kN) or \"English\" (in, lb); bare numbers take the default "
             "unit of their field in it",
             need()),
        info("continuation", Kind::integer, Quantity::none,
             "continuation code read after the problem: 0 or the stage count ends the run, 9 a long-term problem "
             "follows",
             stated(Rule{}, "the stage number in [[stages]], 9 before the last of [[problems]], 0 otherwise")),
        tableInfo("options", Kind::table, "options of the analysis"),
        tableInfo("wall", Kind::table, "the wall and the solution controls"),
        tableInfo("specifiedPoints", Kind::tableArray, "specified deflections and slopes"),
        tableInfo("sections", Kind::tableArray, "the wall sections, each made of one cross section"),
        tableInfo("crossSections", Kind::tableArray, "the cross sections"),
        tableInfo("userEISets", Kind::tableArray, "user-defined moment-curvature tables"),
        tableInfo("loads", Kind::tableArray, "loads on stations"),
        tableInfo("restraints", Kind::tableArray, "springs on stations"),
        tableInfo("tieBacks", Kind::tableArray, "tie-backs (ground anchors)"),
        tableInfo("pyFactors", Kind::table, "p-y modification factors by depth"),
        tableInfo("pressureTable", Kind::table, "specified active earth pressure (earthPressure = 1)"),
        tableInfo("earthPressure", Kind::table, "excavation level, widths, backfill and initial surcharge"),
        tableInfo("water", Kind::table, "water tables"),
        tableInfo("surcharges", Kind::tableArray, "surcharges on the backfill"),
        tableInfo("soil", Kind::table, "the soil profile"),
        tableInfo("pyCurves", Kind::tableArray, "user p-y curves"),
    };
    // The options section lists the control-record fields, then the hand-read options, then one
    // generic entry for every count override.
    std::vector<FieldInfo> options = infos(optionFields);
    options.push_back(curvesInfo());
    options.push_back(tieBackStiffnessInfo());
    for (const FieldInfo& f : infos(analysisOptionFields)) options.push_back(f);
    options.push_back(stageCountInfo());
    for (const auto& [key, member] : countOverrides) {
        (void)member;
        options.push_back(info(key, Kind::integer, Quantity::none,
                               "count of the control record, only where it differs from its list",
                               stated(Rule{}, "the length of its list")));
    }
    // Elastic and nonlinear sections share one table; a field required by one kind is stated so.
    std::vector<FieldInfo> crossSection = infos(crossSectionFields);
    // Elastic and nonlinear sections share one table, so a field required by one kind cannot be
    // marked required for both; its requirement moves into the default text. Each FieldInfo is a
    // copy, so the shared tables stay unchanged.
    for (FieldInfo f : infos(elasticFields)) {
        if (f.required) f.defaultText = "required (elastic)";
        f.required = false;
        crossSection.push_back(f);
    }
    for (FieldInfo f : infos(nonlinearFields)) {
        const auto shared = std::find_if(crossSection.begin(), crossSection.end(),
                                         [&](const FieldInfo& g) { return std::string_view(g.key) == f.key; });
        if (shared != crossSection.end()) {
            // I and E serve both kinds of section; other shared fields keep their elastic meaning.
            if (f.key == std::string_view("I")) {
                shared->meaning = "moment of inertia (elastic: at the top when tapered)";
                shared->defaultText = "required (elastic), 0 (nonlinear)";
            } else if (f.key == std::string_view("E")) {
                shared->meaning = "Young's modulus (elastic: at the top when tapered; nonlinear: equivalent modulus)";
                shared->defaultText = "required (elastic), 0 (nonlinear)";
            }
            continue;
        }
        // The nonlinear type is the field required here, shown as "required (nonlinear)".
        if (f.required) f.defaultText = "required (nonlinear)";
        f.required = false;
        crossSection.push_back(f);
    }
    // Capacity fields apply to both kinds of section, as readCrossSection reads them before
    // branching.
    for (const FieldInfo& f : infos(capacityFields)) crossSection.push_back(f);
    crossSection.push_back(tableInfo("top", Kind::table, "elastic: dimensions at the top"));
    crossSection.push_back(tableInfo("bottom", Kind::table, "elastic, tapered: dimensions at the bottom"));
    crossSection.push_back(tableInfo("rebars", Kind::tableArray, "nonlinear: the rebars"));
    crossSection.push_back(tableInfo("strands", Kind::tableArray, "nonlinear: the strands"));
    crossSection.push_back(tableInfo("eiTable", Kind::table, "nonlinear: its moment-curvature table"));
    // One description serves both a section's own eiTable and each entry of userEISets.
    std::vector<FieldInfo> eiTable = infos(eiTableFields);
    eiTable.push_back(rowsInfo("points", "moment-curvature points", eiTableColumns, false));
    std::vector<FieldInfo> pyFactors = infos(pyFactorFields);
    pyFactors.push_back(rowsInfo("rows", "factor rows in increasing depth", pyFactorColumns, true));
    std::vector<FieldInfo> soil = infos(soilFields);
    soil.push_back(tableInfo("layers", Kind::tableArray, "the soil layers from the top down"));
    std::vector<FieldInfo> layer = infos(layerFields);
    layer.push_back(drainageInfo());
    layer.push_back(tableInfo("top", Kind::table, "values at the top of the layer"));
    layer.push_back(tableInfo("bottom", Kind::table, "values at the bottom of the layer"));
    std::vector<FieldInfo> curve = infos(pyCurveFields);
    curve.push_back(rowsInfo("points", "points of the curve", pyPointColumns, true));
    // Sections in the order the writer writes them; each path must match the child path
    // schemaOfSection builds, such as "crossSections[].rebars[]" from the section
    // "crossSections[]" and the array key "rebars".
    return {
        {"", "A problem: the top of the file, or each entry of [[stages]] (a staged run) or [[problems]] (a "
             "problem and its long-term companion)",
         problem},
        {"options", "Options of the analysis.", options},
        {"wall", "The wall and the solution controls.", infos(wallFields)},
        {"specifiedPoints[]", "A specified deflection, slope or both at one station.", infos(specifiedPointFields)},
        {"sections[]", "A wall section: one cross section between two depths.", infos(sectionFields)},
        {"crossSections[]", "A cross section: elastic (nonlinear = 0) or nonlinear.", crossSection},
        {"crossSections[].top", "Dimensions of an elastic section at its top (and bottom when not tapered).",
         infos(dimensionFields)},
        {"crossSections[].bottom", "Dimensions of a tapered elastic section at its bottom.", infos(dimensionFields)},
        {"crossSections[].rebars[]", "A rebar of a nonlinear section.", infos(barFields)},
        {"crossSections[].strands[]", "A strand of a nonlinear section.", infos(barFields)},
        {"crossSections[].eiTable", "The moment-curvature table of a nonlinear section.", eiTable},
        {"userEISets[]", "A user-defined moment-curvature table, used by sections of type 10.", eiTable},
        {"loads[]", "Loads on a range of stations.", infos(loadFields)},
        {"restraints[]", "Springs on a range of stations.", infos(restraintFields)},
        {"tieBacks[]", "A tie-back.", infos(tieBackFields)},
        {"pyFactors", "p-y modification factors.", pyFactors},
        {"pressureTable", "A specified active earth pressure.",
         {rowsInfo("rows", "rows of depth and pressure", pressureTableColumns, true)}},
        {"earthPressure", "Excavation level, widths, backfill and initial surcharge.", infos(earthPressureFields)},
        {"water", "Water tables.", infos(waterFields)},
        {"surcharges[]", "A surcharge on the backfill.", infos(surchargeFields)},
        {"soil", "The soil profile.", soil},
        {"soil.layers[]", "A soil layer.", layer},
        {"soil.layers[].top", "Values at the top of a layer.", infos(layerValueFields)},
        {"soil.layers[].bottom", "Values at the bottom of a layer (its unit weight and KPY are not used).",
         infos(layerValueFields)},
        {"pyCurves[]", "A user p-y curve.", curve},
    };
}

// --- Reading -----------------------------------------------------------------------------------

std::string valueText(const toml::node& node) {
    // Describes a value for an error message: numbers as read, texts in quotes, tables and arrays
    // by their kind; anything else left is a TOML date or time.
    if (auto v = node.as_integer()) return std::to_string(v->get());
    if (auto v = node.as_floating_point()) return exactText(v->get());
    if (auto v = node.as_string()) return "\"" + v->get() + "\"";
    if (auto v = node.as_boolean()) return v->get() ? "true" : "false";
    if (node.is_table()) return "a table";
    if (node.is_array()) return "an array";
    return "a date or time";
}

// The 1-based line where the TOML library says the node begins.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The field's own name in a path: "I" of "crossSections[2].I".
std::string_view keyOfPath(std::string_view path) {
    // Takes the last dotted part and drops any index: "crossSections[2].I" gives "I",
    // "tieBacks[1]" gives "tieBacks".
    const std::size_t dot = path.rfind('.');
    std::string_view key = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return key.substr(0, key.find('['));
}

// Collects every error instead of stopping at the first, so one read reports all of them; it also
// carries the unit system of the problem being read and the text of the file for numbers as
// written.
class ModelReader {
public:
    // Errors in the order found; readModel sorts them by line afterwards.
    std::vector<ModelError> errors;
    // readProblem sets this from the problem's "units" before reading any quantity, so every
    // default and unit check follows the problem's own system.
    UnitSystem units = UnitSystem::si;

    // Records an error at a field path and line; reading continues.
    void fault(std::string path, int line, std::string message) {
        errors.push_back(ModelError{std::move(path), line, std::move(message)});
    }

    // The value of a quantity in its default unit; nothing, with an error, when it is not one.
    int surchargeKind = 0;  // of the surcharge being read: its load is a force, force/length or stress

    // The quantity a surcharge load is, by the kind of its surcharge; every other as it stands.
    Quantity resolved(Quantity q) const {
        // Only a surcharge's load changes with its kind; every other quantity passes unchanged.
        if (q != Quantity::surchargeLoad) return q;
        // Kind 0, or any other value outside 1 to 3, makes the load unitless, so a text with a
        // unit is then rejected and a bare number is taken as it stands.
        switch (surchargeKind) {
            case 1: return Quantity::force;
            case 2: return Quantity::forcePerLength;
            case 3: return Quantity::stress;
            default: return Quantity::none;
        }
    }

    // Accepts a TOML integer, a float or a text with a unit; the result is always in the field's
    // default unit for the problem's system.
    std::optional<double> quantity(const toml::node& node, Quantity unresolved, const std::string& path) {
        const Quantity q = resolved(unresolved);
        double value = 0.0;
        if (auto v = node.as_integer()) {
            value = static_cast<double>(v->get());
        } else if (auto f = node.as_floating_point()) {
            value = f->get();
        } else if (auto s = node.as_string()) {
            auto parsed = quantityText(s->get(), q, path, lineOf(node));
            if (!parsed) return std::nullopt;
            value = *parsed;
        } else {
            fault(path, lineOf(node), "expected " + expectedQuantity(q) + ", found " + valueText(node));
            return std::nullopt;
        }
        // TOML allows inf and nan as floats; they are rejected here.
        if (!std::isfinite(value)) {
            fault(path, lineOf(node), "expected a finite number, found " + valueText(node));
            return std::nullopt;
        }
        // Only a bare number goes to unitTrap; a text with its unit states what it means and is
        // taken as written.
        if (!node.is_string()) {
            if (auto trap = unitTrap(keyOfPath(path), units, value, writtenNumber(node))) {
                fault(path, lineOf(node), *trap);
                return std::nullopt;
            }
        }
        return value;
    }

    // A view into the text readModel was given; it must outlive the reader, which readModel
    // guarantees by keeping the reader local to the call.
    std::string_view fileText;  // the whole file, for numbers as written

    // A bare number as the file writes it ("3.0e-4"), else as read.
    std::string writtenNumber(const toml::node& node) const {
        // Finds the node's line by counting newlines, then steps to its 1-based column and takes
        // the run of number characters there: for "e50 = 3.0e-4" that is "3.0e-4".
        const auto begin = node.source().begin;
        std::size_t at = 0;
        for (std::size_t line = 1; line < begin.line && at != std::string_view::npos; ++line) {
            at = fileText.find('\n', at);
            if (at != std::string_view::npos) ++at;
        }
        // When the line cannot be found, or the column is unknown, the value as read stands in.
        if (at == std::string_view::npos || begin.column < 1) return valueText(node);
        at += begin.column - 1;
        std::size_t end = at;
        while (end < fileText.size() && std::string_view("0123456789+-.eE_").find(fileText[end]) != std::string_view::npos) {
            ++end;
        }
        // A value that starts with no number character, such as inf, yields an empty run and so
        // the value as read.
        return end > at ? std::string(fileText.substr(at, end - at)) : valueText(node);
    }

    // In an SI problem a stress gives "a number (in kN/m2) or a stress with its unit such as \"1.5
    // kN/m2\""; a unitless quantity gives "a number".
    std::string expectedQuantity(Quantity q) const {
        const char* unit = defaultUnit(q, units);
        if (*unit == '\0') return "a number";
        return std::string("a number (in ") + unit + ") or " + unitsOf(q).kind + " with its unit such as \"1.5 " +
               unit + "\"";
    }

    // Splits a text into a leading number and a unit, then converts the number into the field's
    // default unit.
    std::optional<double> quantityText(const std::string& text, Quantity q, const std::string& path, int line) {
        const std::string_view all = trim(text);
        double number = 0.0;
        // std::from_chars reads the number; it takes no leading '+', so "+2 m" is rejected here.
        const auto [end, status] = std::from_chars(all.data(), all.data() + all.size(), number);
        if (status != std::errc() || end == all.data()) {
            fault(path, line, "expected " + expectedQuantity(q) + ", found \"" + text + "\"");
            return std::nullopt;
        }
        const std::string_view unitText = trim(all.substr(static_cast<std::size_t>(end - all.data())));
        const char* unitName = defaultUnit(q, units);
        // A text with no unit, such as "12", is the bare number in the default unit.
        if (unitText.empty()) return number;
        // A unit given for a field that has none is rejected, rather than dropped.
        if (*unitName == '\0') {
            fault(path, line, "expected a number without unit, found \"" + text + "\"");
            return std::nullopt;
        }
        const auto unit = parseUnit(unitText);
        if (!unit) {
            fault(path, line, "unknown unit '" + std::string(unitText) + "' in \"" + text + "\"");
            return std::nullopt;
        }
        // Every non-empty default unit in quantityUnits is built from the named units, so it
        // always parses and is dereferenced without a check.
        const Unit target = *parseUnit(unitName);
        // Matching dimensions are required: "1.5 m" for a stress is rejected, while "30 deg" for a
        // slope held in rad passes and converts.
        if (!unit->sameKind(target)) {
            fault(path, line, "expected " + std::string(unitsOf(q).kind) + " (such as " + unitName + "), found \"" +
                                  text + "\"");
            return std::nullopt;
        }
        // "10 ft" for a length in an English problem becomes 120, since the default unit there is
        // the inch.
        return converted(number, *unit, target);
    }
};

// One TOML table as the reader walks it: the fields taken from it, and those it does not know.
class TableView {
public:
    // Keeps references to the table and the reader; both must outlive the view, as they do in
    // every caller here.
    TableView(const toml::table& table, std::string path, ModelReader& reader)
        : table_(table), path_(std::move(path)), reader_(reader) {}

    // The key is marked known even when absent, so finish does not flag it and can offer it as a
    // near name for a misspelt key.
    const toml::node* take(std::string_view key) {
        taken_.insert(std::string(key));
        return table_.get(key);
    }
    // At the root the path is the bare key; below it, the key joins the path with a dot.
    std::string pathOf(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
    const std::string& path() const { return path_; }
    // The line of the table itself, used for errors about absent keys, which have no line of their
    // own.
    int line() const { return lineOf(table_); }
    // Gives helpers such as readText and subTable the reader to record errors in.
    ModelReader& reader() { return reader_; }

    // Every key of the table that no field took is a fault: a misspelt name must not pass unseen.
    void finish(const std::string& why = "") {
        // Must run after every take for the table; a key read later would otherwise be flagged as
        // unknown.
        for (const auto& [key, node] : table_) {
            if (taken_.count(std::string(key.str())) == 0) {
                // Suggestions are drawn only from the keys this view looked up, which are the
                // names the table may hold.
                const auto near = nearestName(key.str(), std::vector<std::string>(taken_.begin(), taken_.end()));
                reader_.fault(pathOf(key.str()), lineOf(node), "unknown field '" + std::string(key.str()) + "'" + why +
                                                                   (near ? "; did you mean '" + *near + "'?" : ""));
            }
        }
    }

private:
    // The TOML table walked, borrowed from the parsed document.
    const toml::table& table_;
    std::string path_;
    ModelReader& reader_;
    // The keys looked up so far, whether present or not.
    std::set<std::string> taken_;
};

// A limit or default as the reference and the messages show it: whole numbers in full.
std::string shown(double value) {
    // Whole numbers under 1e15 print in full, so 1000000 shows as "1000000" where %g would give
    // "1e+06"; other values use %g, so 1e-05 stays short.
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1.0e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

// Tests in order positive, nonzero and range, and records at most one error; the value is already
// in the default unit, so the message names that unit.
bool checkLimits(ModelReader& reader, const FieldInfo& f, double value, const std::string& path, int line,
                 const std::string& found) {
    const char* unit = defaultUnit(f.quantity, reader.units);
    const std::string suffix = *unit != '\0' ? std::string(" ") + unit : std::string();
    // Written as !(value > 0.0) so that anything not strictly above 0 fails.
    if (f.positive && !(value > 0.0)) {
        reader.fault(path, line, "expected a value above 0, found " + found);
        return false;
    }
    if (f.nonzero && value == 0.0) {
        reader.fault(path, line, "expected a value other than 0, found " + found);
        return false;
    }
    if (value < f.minimum || value > f.maximum) {
        std::string range;
        // A field with only a lower bound words its range as "0 or more": maxIterations = -1 gives
        // "expected 0 or more, found -1".
        if (f.maximum == infinity) {
            range = shown(f.minimum) + suffix + " or more";
        } else {
            // A bounded field: increments = 0 gives "expected from 1 to 1000000, found 0".
            range = "from " + shown(f.minimum) + " to " + shown(f.maximum) + suffix;
        }
        reader.fault(path, line, "expected " + range + ", found " + found);
        return false;
    }
    return true;
}

// Writes the default for the problem's unit system through whichever accessor is set; texts are
// cleared and optionals made absent.
template <class R>
void setDefault(const Field<R>& f, UnitSystem units, R& record) {
    const double value = units == UnitSystem::si ? f.info.siDefault : f.info.englishDefault;
    // Integer fields take the default truncated to int.
    if (f.integer) f.integer(record) = static_cast<int>(value);
    if (f.real) f.real(record) = value;
    if (f.text) f.text(record).clear();
    if (f.optionalReal) f.optionalReal(record).reset();
}

// A text must be a TOML string on one line and at most limit bytes long; a 71-character title is
// rejected, not shortened.
std::optional<std::string> readText(TableView& view, const toml::node& node, const std::string& path,
                                    std::size_t limit) {
    auto text = node.as_string();
    if (!text) {
        view.reader().fault(path, lineOf(node), "expected a text in quotes, found " + valueText(node));
        return std::nullopt;
    }
    const std::string& value = text->get();
    // Both carriage return and line feed count as a line break.
    if (value.find_first_of("\r\n") != std::string::npos) {
        view.reader().fault(path, lineOf(node), "expected a text of one line, found " + valueText(node));
        return std::nullopt;
    }
    // The size is in bytes, so a non-ASCII character inside the quotes counts for more than one.
    if (value.size() > limit) {
        view.reader().fault(path, lineOf(node),
                            "expected at most " + std::to_string(limit) + " characters, found " +
                                std::to_string(value.size()));
        return std::nullopt;
    }
    return value;
}

// Reads the fields in table order into the record; a missing field is an error if required and
// takes its default otherwise. A value that fails any check leaves the record's member as it was.
template <class R>
void readFields(TableView& view, const std::vector<Field<R>>& fields, R& record) {
    ModelReader& reader = view.reader();
    for (const Field<R>& f : fields) {
        // Taking the key marks it as known to finish, whether or not the table holds it.
        const toml::node* node = view.take(f.info.key);
        const std::string path = view.pathOf(f.info.key);
        if (node == nullptr) {
            if (f.info.required) {
                reader.fault(path, view.line(), std::string("missing: ") + f.info.meaning);
            } else {
                setDefault(f, reader.units, record);
            }
            continue;
        }
        if (f.integer) {
            auto v = node->as_integer();
            // The value must be a TOML integer within int: 3.0 and 3000000000 are both rejected as
            // "expected an integer".
            if (!v || v->get() < std::numeric_limits<int>::min() || v->get() > std::numeric_limits<int>::max()) {
                reader.fault(path, lineOf(*node), "expected an integer, found " + valueText(*node));
                continue;
            }
            const int value = static_cast<int>(v->get());
            // The limits are compared as doubles, which hold every int exactly.
            if (checkLimits(reader, f.info, value, path, lineOf(*node), valueText(*node))) f.integer(record) = value;
        } else if (f.real || f.optionalReal) {
            // Real and optional fields share the reading path; they differ only in where the value
            // goes.
            auto value = reader.quantity(*node, f.info.quantity, path);
            if (value && checkLimits(reader, f.info, *value, path, lineOf(*node), valueText(*node))) {
                if (f.real) f.real(record) = *value;
                if (f.optionalReal) f.optionalReal(record) = *value;
            }
        } else if (auto text = readText(view, *node, path, nameLength)) {
            f.text(record) = *text;
        }
    }
}

// The sub-table `key` of the view, when given; a value of another kind is a fault.
const toml::table* subTable(TableView& view, std::string_view key) {
    // Taking the key marks it known; an absent key gives null and no error.
    const toml::node* node = view.take(key);
    if (node == nullptr) return nullptr;
    if (!node->is_table()) {
        view.reader().fault(view.pathOf(key), lineOf(*node), "expected a table, found " + valueText(*node));
        return nullptr;
    }
    return node->as_table();
}

// The tables of the array of tables `key`, each with its path ("tieBacks[2]").
std::vector<std::pair<const toml::table*, std::string>> tableArray(TableView& view, std::string_view key) {
    // Paths number entries from 1: the first tie-back is "tieBacks[1]". An element that is not a
    // table is reported and skipped, but still counts, so later paths keep the file's numbering.
    std::vector<std::pair<const toml::table*, std::string>> result;
    const toml::node* node = view.take(key);
    if (node == nullptr) return result;
    const toml::array* array = node->as_array();
    if (array == nullptr) {
        view.reader().fault(view.pathOf(key), lineOf(*node), "expected an array of tables [[" + std::string(key) +
                                                                  "]], found " + valueText(*node));
        return result;
    }
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        const std::string path = view.pathOf(key) + "[" + std::to_string(index) + "]";
        if (!element.is_table()) {
            view.reader().fault(path, lineOf(element), "expected a table, found " + valueText(element));
            continue;
        }
        result.emplace_back(element.as_table(), path);
    }
    return result;
}

// Only for tables whose every key is one of fields: finish runs straight after the read.
template <class R>
void readTable(const toml::table& table, const std::string& path, ModelReader& reader,
               const std::vector<Field<R>>& fields, R& record) {
    TableView view(table, path, reader);
    readFields(view, fields, record);
    view.finish();
}

// Rows of numbers, each row an array of the columns' quantities.
std::vector<std::vector<double>> readRows(TableView& view, std::string_view key, const std::vector<Column>& columns,
                                          bool required) {
    // Each row must be an array of exactly as many entries as columns; a bad number becomes 0 with
    // an error, so the row keeps its length and later indices stay aligned.
    std::vector<std::vector<double>> rows;
    const std::string path = view.pathOf(key);
    const toml::node* node = view.take(key);
    ModelReader& reader = view.reader();
    if (node == nullptr) {
        if (required) reader.fault(path, view.line(), "missing: the rows");
        return rows;
    }
    const toml::array* array = node->as_array();
    // The expected shape for the messages, such as "[depth, pFactor, yFactor]".
    std::string shape = "[";
    for (std::size_t c = 0; c < columns.size(); ++c) shape += (c ? ", " : "") + std::string(columns[c].name);
    shape += "]";
    if (array == nullptr) {
        reader.fault(path, lineOf(*node), "expected an array of rows " + shape + ", found " + valueText(*node));
        return rows;
    }
    int index = 0;
    for (const toml::node& element : *array) {
        ++index;
        const std::string rowPath = path + "[" + std::to_string(index) + "]";
        const toml::array* row = element.as_array();
        if (row == nullptr || row->size() != columns.size()) {
            reader.fault(rowPath, lineOf(element), "expected a row " + shape + ", found " + valueText(element));
            continue;
        }
        std::vector<double> values;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            auto value = reader.quantity(*row->get(c), columns[c].quantity, rowPath + "." + columns[c].name);
            values.push_back(value.value_or(0.0));
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

// Reads a moment-curvature table: its thrust, then its points; the number of points is checked
// against eiTablePointCapacity after all are read.
void readEITable(const toml::table& table, const std::string& path, ModelReader& reader, NonlinearEITable& result) {
    TableView view(table, path, reader);
    readFields(view, eiTableFields, result);
    for (const auto& row : readRows(view, "points", eiTableColumns, false)) {
        result.points.push_back(MomentCurvaturePoint{row[0], row[1]});
    }
    if (result.points.size() > static_cast<std::size_t>(eiTablePointCapacity)) {
        reader.fault(path + ".points", view.line(), "expected at most 100 points, found " +
                                                        std::to_string(result.points.size()));
    }
    view.finish();
}

// Common fields and capacity first, then the branch chosen by the nonlinear flag; keys of the
// other branch are never taken, so finish reports them, for example "type" on an elastic section.
void readCrossSection(const toml::table& table, const std::string& path, ModelReader& reader, CrossSection& c) {
    TableView view(table, path, reader);
    readFields(view, crossSectionFields, c);
    readFields(view, capacityFields, c);
    if (!c.isNonlinear()) {
        readFields(view, elasticFields, c);
        if (const toml::table* top = subTable(view, "top")) {
            readTable(*top, view.pathOf("top"), reader, dimensionFields, c.elastic.top);
        }
        // A tapered section reads its own bottom dimensions; without the table they keep the
        // record's initial values.
        if (c.tapered >= 1) {
            if (const toml::table* bottom = subTable(view, "bottom")) {
                readTable(*bottom, view.pathOf("bottom"), reader, dimensionFields, c.elastic.bottom);
            }
        } else {
            // The deck gives an untapered section one set of dimensions and properties.
            c.elastic.bottom = c.elastic.top;
            c.elastic.momentOfInertiaBottom = c.momentOfInertia;
            c.elastic.youngModulusBottom = c.youngModulus;
        }
        const double scale = reader.units == UnitSystem::si ? mm4PerM4 : 1.0;
        c.EItop = c.youngModulus * (c.momentOfInertia / scale);
        c.EIbottom = c.elastic.youngModulusBottom * (c.elastic.momentOfInertiaBottom / scale);
    } else {
        readFields(view, nonlinearFields, c);
        // One loop for both bar lists; the key follows from which list is being filled.
        for (auto* bars : {&c.nonlinear.rebars, &c.nonlinear.strands}) {
            const char* key = bars == &c.nonlinear.rebars ? "rebars" : "strands";
            for (const auto& [barTable, barPath] : tableArray(view, key)) {
                Bar bar;
                readTable(*barTable, barPath, reader, barFields, bar);
                bars->push_back(bar);
            }
            // Checked after reading, so every bar is read and its errors reported even when there
            // are too many.
            if (bars->size() > static_cast<std::size_t>(barCapacity)) {
                reader.fault(view.pathOf(key), view.line(), "expected at most 100, found " + std::to_string(bars->size()));
            }
        }
        // The counts follow from the lists; the writer bounds its loops by both count and list
        // size.
        c.nonlinear.rebarCount = static_cast<int>(c.nonlinear.rebars.size());
        c.nonlinear.strandCount = static_cast<int>(c.nonlinear.strands.size());
        // A nonlinear section has no single EI here; both are set to 0.
        c.EItop = 0.0;
        c.EIbottom = 0.0;
    }
    // An eiTable may follow either kind of section.
    if (const toml::table* eiTable = subTable(view, "eiTable")) {
        readEITable(*eiTable, view.pathOf("eiTable"), reader, c.table);
    }
    view.finish();
}

// The earth pressure option a problem takes when it gives none: the retained soil pushes back (4)
// wherever p-y curves are generated and no user curves are given, which option 4 would drop.
int defaultEarthPressureOption(const ProblemInput& p) {
    // With pyCurves = 2, no [[pyCurves]] and at least one wall section the default is 4; with
    // pyCurves = 0 it is 2. The reader uses this when the option is absent and the writer leaves
    // the option out only when it equals this, so the two agree.
    return p.control.pyOption == 2 && p.userPyCurves.empty() && !p.wallSections.empty() ? 4 : 2;
}

// What the form of the file makes of the fields a problem may leave out.
struct ProblemDefaults {
    // One stage unless the file is a list of [[stages]].
    int stageCount = 1;
    int continuationCode = 0;
};

// One decimal and the depth unit of the system: 12 gives "12.0 m" in SI and "12.0 ft" in English.
std::string depthText(double value, UnitSystem units) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %s", value, units == UnitSystem::si ? "m" : "ft");
    return text;
}

// Checks that relate fields to each other after all fields are read; readProblem calls it only
// when no error has been recorded.
void checkProblem(const toml::table& table, const std::string& prefix, ModelReader& reader, const ProblemInput& p) {
    // Prefixes paths with the problem's own path, such as "stages[2]".
    const auto at = [&](const std::string& path) { return prefix.empty() ? path : prefix + "." + path; };
    const auto lineAt = [&](std::string_view path) {
        const toml::node_view<const toml::node> node = table.at_path(path);
        return node ? lineOf(*node.node()) : 0;
    };
    const UnitSystem units = reader.units;
    const bool english = units == UnitSystem::english;
    // Depths in feet in English problems; the wall length is in inches there.
    const double wallLength = p.wall.incrementLength * p.wall.incrementCount / (english ? inchesPerFoot : 1.0);
    for (std::size_t i = 0; i < p.tieBacks.size(); ++i) {
        const std::string path = "tieBacks[" + std::to_string(i + 1) + "].depth";
        const double depth = p.tieBacks[i].depth;
        const int line = lineAt("tieBacks[" + std::to_string(i) + "].depth");
        if (depth > wallLength) {
            reader.fault(at(path), line, "below the tip of the wall (" + depthText(wallLength, units) + ")");
        } else if (depth < 0.0) {
            reader.fault(at(path), line, "above the top of the wall, found " + exactText(depth));
        }
    }
    // Loads and springs act on stations of the station table: -3 above the top to N + 3 below the tip.
    const int lastStation = p.wall.incrementCount + 3;
    const auto checkStation = [&](const std::string& list, std::size_t i, const char* key, int station) {
        if (station < -3 || station > lastStation) {
            const std::string at0 = list + "[" + std::to_string(i) + "]." + key;
            reader.fault(at(list + "[" + std::to_string(i + 1) + "]." + key), lineAt(at0),
                         "expected a station from -3 to " + std::to_string(lastStation) + " (the tip is station " +
                             std::to_string(p.wall.incrementCount) + "), found " + std::to_string(station));
        }
    };
    for (std::size_t i = 0; i < p.loads.size(); ++i) {
        checkStation("loads", i, "from", p.loads[i].from);
        checkStation("loads", i, "to", p.loads[i].to);
    }
    for (std::size_t i = 0; i < p.restraints.size(); ++i) {
        checkStation("restraints", i, "from", p.restraints[i].from);
        checkStation("restraints", i, "to", p.restraints[i].to);
    }
    for (std::size_t i = 0; i < p.wallSections.size(); ++i) {
        const int number = p.wallSections[i].crossSection;
        // Only the upper bound is checked here; the field's own limit already holds numbers at 1
        // or more.
        if (number > static_cast<int>(p.crossSections.size())) {
            reader.fault(at("sections[" + std::to_string(i + 1) + "].crossSection"),
                         lineAt("sections[" + std::to_string(i) + "].crossSection"),
                         "names cross section " + std::to_string(number) + ", but there are " +
                             std::to_string(p.crossSections.size()));
        }
    }
    // Each layer's bottom must lie strictly below the one above: two layers ending at 3 m are
    // rejected, and the message names the previous layer by its number from 1.
    for (std::size_t i = 1; i < p.soilLayers.size(); ++i) {
        if (p.soilLayers[i].bottomDepth <= p.soilLayers[i - 1].bottomDepth) {
            reader.fault(at("soil.layers[" + std::to_string(i + 1) + "].bottomDepth"),
                         lineAt("soil.layers[" + std::to_string(i) + "].bottomDepth"),
                         "not below the bottom of layer " + std::to_string(i) + " (" +
                             exactText(p.soilLayers[i - 1].bottomDepth) + " " + defaultUnit(Quantity::length, units) +
                             ")");
        }
    }
    for (std::size_t i = 0; i < p.crossSections.size(); ++i) {
        const CrossSection& c = p.crossSections[i];
        // A user-EI section needs eiSet to name an existing entry of [[userEISets]], from 1 to
        // their number.
        if (c.isNonlinear() && c.nonlinearType == 10 &&
            (c.eiIndex < 1 || c.eiIndex > static_cast<int>(p.userEISets.size()))) {
            reader.fault(at("crossSections[" + std::to_string(i + 1) + "].eiSet"),
                         lineAt("crossSections[" + std::to_string(i) + "]"),
                         "expected a set of [[userEISets]] from 1 to " + std::to_string(p.userEISets.size()) +
                             ", found " + std::to_string(c.eiIndex));
        }
    }
    // Records the options do not read would be left out of the analysis without a word.
    const auto unread = [&](const char* key, bool read, const char* why) {
        // Reports a table present in the file that the problem's records will not use, so it is
        // not silently dropped.
        if (!read && table.get(key) != nullptr) {
            reader.fault(at(key), lineOf(*table.get(key)), std::string("given, but not read: ") + why);
        }
    };
    // The earth-pressure tables are read only when hasEarthPressureRecords holds for the problem.
    const char* noSoil = "neither earthPressure >= 2 nor pyCurves = 2 (or the wall has no sections)";
    unread("earthPressure", p.hasEarthPressureRecords(), noSoil);
    unread("water", p.hasEarthPressureRecords(), noSoil);
    unread("surcharges", p.hasEarthPressureRecords(), noSoil);
    unread("soil", p.hasEarthPressureRecords(), noSoil);
    unread("pressureTable", p.hasPressureTable(), "earthPressure is not 1 (or the wall has no sections)");
    unread("pyCurves", p.hasUserPyCurveRecords(),
           "pyCurves is not 0, 1 or 2, or earthPressure = 4 puts its own curves in their place");
    const bool sections = p.hasWallSectionRecords();
    // These tables describe the wall's sections and are reported when hasWallSectionRecords does
    // not hold.
    for (const char* key : {"crossSections", "userEISets", "loads", "restraints", "tieBacks", "pyFactors"}) {
        unread(key, sections, "the wall has no sections");
    }
}

// Reads one problem from its table, at the top of the file or one entry of a list, with the
// defaults the file's form gives. Order matters: the unit system first, then options, then the
// lists, then the counts and the earth pressure default that depend on the lists.
void readProblem(const toml::table& table, const std::string& prefix, ModelReader& reader, const ProblemDefaults& defaults,
                 ProblemInput& p) {
    TableView view(table, prefix, reader);
    ControlParameters& c = p.control;
    // SI is preset so that a missing or unknown unit system still lets the remaining fields be
    // read, their errors reported in SI terms.
    c.unitFlag = 2;
    if (const toml::node* node = view.take("units")) {
        const auto text = node->as_string();
        std::string name = text ? text->get() : std::string();
        // Lowercased first, so "SI", "si" and "Si" all match, as do "English" and "US".
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (name == "si") {
            c.unitFlag = 2;
        } else if (name == "english" || name == "us") {
            c.unitFlag = 1;
        } else {
            reader.fault(view.pathOf("units"), lineOf(*node), "expected \"SI\" or \"English\", found " + valueText(*node));
        }
    } else {
        reader.fault(view.pathOf("units"), view.line(), "missing: the unit system, \"SI\" or \"English\"");
    }
    // Every quantity read from here on is in this problem's system.
    reader.units = c.unitSystem();
    if (const toml::node* node = view.take("title")) {
        if (auto title = readText(view, *node, view.pathOf("title"), titleLength)) p.title = *title;
    }

    // Counts the file gives explicitly, by key; the others follow from the lists.
    std::map<std::string, int> given;
    c.stageCount = defaults.stageCount;
    bool earthPressureGiven = false;
    if (const toml::table* options = subTable(view, "options")) {
        // Tested on the raw table before readFields fills in the default of 2, so that the default
        // can later be replaced by defaultEarthPressureOption.
        earthPressureGiven = options->get("earthPressure") != nullptr;
        TableView optionView(*options, view.pathOf("options"), reader);
        // Two field lists fill two records from one view, so finish knows the keys of both.
        readFields(optionView, optionFields, c);
        readFields(optionView, analysisOptionFields, p);
        if (const toml::node* node = optionView.take("curves")) {
            const std::string path = optionView.pathOf("curves");
            const toml::value<std::string>* text = node->as_string();
            // The words must match exactly and case-sensitively; a wrong one is an error, and
            // absence leaves p.curves unset.
            if (text && text->get() == "every-station") {
                p.curves = CurveDensity::everyStation;
            } else if (text && text->get() == "per-layer") {
                p.curves = CurveDensity::perLayer;
            } else {
                reader.fault(path, lineOf(*node), "expected \"every-station\" or \"per-layer\", found " + valueText(*node));
            }
        }
        if (const toml::node* node = optionView.take("tieBackStiffness")) {
            const toml::value<std::string>* text = node->as_string();
            if (text && text->get() == "cos2") {
                p.tieBackStiffness = TieBackStiffness::cosineSquared;
            } else if (text && text->get() == "cos") {
                p.tieBackStiffness = TieBackStiffness::cosine;
            } else {
                reader.fault(optionView.pathOf("tieBackStiffness"), lineOf(*node),
                             "expected \"cos2\" or \"cos\", found " + valueText(*node));
            }
        }
        // Any int is accepted here; the value replaces the stage count the form gives.
        if (const toml::node* node = optionView.take("stageCount")) {
            if (auto v = node->as_integer(); v && v->get() >= std::numeric_limits<int>::min() &&
                                             v->get() <= std::numeric_limits<int>::max()) {
                c.stageCount = static_cast<int>(v->get());
            } else {
                reader.fault(optionView.pathOf("stageCount"), lineOf(*node), "expected an integer, found " + valueText(*node));
            }
        }
        for (const auto& [key, member] : countOverrides) {
            if (const toml::node* node = optionView.take(key)) {
                auto v = node->as_integer();
                // Counts outside ±1000000 are rejected; a valid one is kept by key and applied
                // after the lists are read.
                if (v && v->get() >= -1000000 && v->get() <= 1000000) {
                    given[key] = static_cast<int>(v->get());
                } else {
                    reader.fault(optionView.pathOf(key), lineOf(*node), "expected an integer, found " + valueText(*node));
                }
            }
        }
        // Every hand-read key has been taken by now, so only unknown keys remain.
        optionView.finish();
    } else {
        // Without [options] the control options take their defaults; the earth pressure option is
        // replaced later, since earthPressureGiven stays false.
        for (const auto& f : optionFields) setDefault(f, reader.units, c);
    }

    if (const toml::table* wall = subTable(view, "wall")) {
        readTable(*wall, view.pathOf("wall"), reader, wallFields, p.wall);
        WallModel& w = p.wall;
        // Derived once here from h and N: h = 0.5 and N = 20 give a wall length of 10, 2h = 1, h^2
        // = 0.25, h^3 = 0.125.
        w.wallLength = w.incrementLength * w.incrementCount;
        w.twoH = 2.0 * w.incrementLength;
        w.hSquared = w.incrementLength * w.incrementLength;
        w.hCubed = w.hSquared * w.incrementLength;
    } else {
        reader.fault(view.pathOf("wall"), view.line(), "missing: the [wall] table");
    }
    // Each entry is read straight into a new record appended to its list, so the list's order is
    // the file's order.
    for (const auto& [t, path] : tableArray(view, "specifiedPoints")) {
        readTable(*t, path, reader, specifiedPointFields, p.specifiedConditions.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "sections")) {
        readTable(*t, path, reader, sectionFields, p.wallSections.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "crossSections")) {
        readCrossSection(*t, path, reader, p.crossSections.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "userEISets")) {
        readEITable(*t, path, reader, p.userEISets.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "loads")) {
        readTable(*t, path, reader, loadFields, p.loads.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "restraints")) {
        readTable(*t, path, reader, restraintFields, p.restraints.emplace_back());
    }
    for (const auto& [t, path] : tableArray(view, "tieBacks")) {
        readTable(*t, path, reader, tieBackFields, p.tieBacks.emplace_back());
    }
    // The [pyFactors] table holds the group flag and its required rows.
    if (const toml::table* factors = subTable(view, "pyFactors")) {
        TableView factorView(*factors, view.pathOf("pyFactors"), reader);
        readFields(factorView, pyFactorFields, p.pyFactors);
        for (const auto& row : readRows(factorView, "rows", pyFactorColumns, true)) {
            p.pyFactors.rows.push_back(PyFactorRow{row[0], row[1], row[2]});
        }
        factorView.finish();
    }
    if (const toml::table* pressure = subTable(view, "pressureTable")) {
        TableView pressureView(*pressure, view.pathOf("pressureTable"), reader);
        for (const auto& row : readRows(pressureView, "rows", pressureTableColumns, true)) {
            p.pressureTable.push_back(PressureTableRow{row[0], row[1]});
        }
        pressureView.finish();
    }
    // Preset to 1 so a problem without [earthPressure] still has the factor's neutral value.
    p.earthPressure.modFactor = 1.0;
    if (const toml::table* pressure = subTable(view, "earthPressure")) {
        readTable(*pressure, view.pathOf("earthPressure"), reader, earthPressureFields, p.earthPressure);
        // One excavation level: the free height follows the wall's unless given.
        if (pressure->get("freeHeight") == nullptr) p.earthPressure.freeHeight = p.wall.excavationDepth;
    } else if (p.hasEarthPressureRecords()) {
        // The table is required only when the problem's records need earth pressure; otherwise
        // leaving it out is allowed.
        reader.fault(view.pathOf("earthPressure"), view.line(), "missing: the [earthPressure] table");
    }
    if (const toml::table* water = subTable(view, "water")) {
        // [water] fills the water fields of the same record [earthPressure] filled.
        readTable(*water, view.pathOf("water"), reader, waterFields, p.earthPressure);
    } else if (p.hasEarthPressureRecords()) {
        reader.fault(view.pathOf("water"), view.line(), "missing: the [water] table");
    }
    const bool si = c.unitFlag == 2;
    for (const auto& [t, path] : tableArray(view, "surcharges")) {
        SurchargeLoad& s = p.surcharges.emplace_back();
        // The kind is peeked before the table is read, because the unit of load depends on it; it
        // is reset afterwards so no other field is read as a surcharge load.
        const auto kind = t->get("kind") != nullptr ? t->get("kind")->value<std::int64_t>() : std::nullopt;
        reader.surchargeKind = kind && *kind >= 1 && *kind <= 3 ? static_cast<int>(*kind) : 0;
        readTable(*t, path, reader, surchargeFields, s);
        reader.surchargeKind = 0;
        // In SI the distances are given in mm and held in metres, so 1500 becomes 1.5; the writer
        // multiplies them back.
        if (si) {
            // The deck gives these in millimetres and the records hold metres.
            s.horizontalDistance /= 1000.0;
            s.stripWidth /= 1000.0;
            s.verticalDistance /= 1000.0;
        }
    }
    // Static loading unless [soil] says otherwise.
    p.soilProfile.loadingFlag = 1;
    if (const toml::table* soil = subTable(view, "soil")) {
        TableView soilView(*soil, view.pathOf("soil"), reader);
        readFields(soilView, soilFields, p.soilProfile);
        // Thickness counts from the top of the wall: bottoms of 2 and 5 give layers 2 and 3 thick.
        double previousBottom = 0.0;
        for (const auto& [t, path] : tableArray(soilView, "layers")) {
            SoilLayerInput& layer = p.soilLayers.emplace_back();
            TableView layerView(*t, path, reader);
            readFields(layerView, layerFields, layer);
            if (const toml::node* node = layerView.take("drainage")) {
                const toml::value<std::string>* text = node->as_string();
                if (text && text->get() == "drained") {
                    layer.drainage = Drainage::drained;
                } else if (text && text->get() == "undrained") {
                    layer.drainage = Drainage::undrained;
                } else {
                    reader.fault(layerView.pathOf("drainage"), lineOf(*node),
                                 "expected \"drained\" or \"undrained\", found " + valueText(*node));
                }
            }
            // Both the top and bottom values of a layer are required.
            for (auto* values : {&layer.top, &layer.bottom}) {
                const char* key = values == &layer.top ? "top" : "bottom";
                if (const toml::table* v = subTable(layerView, key)) {
                    readTable(*v, layerView.pathOf(key), reader, layerValueFields, *values);
                } else {
                    reader.fault(layerView.pathOf(key), layerView.line(),
                                 std::string("missing: the values at the ") + key + " of the layer");
                }
            }
            layer.thickness = layer.bottomDepth - previousBottom;
            previousBottom = layer.bottomDepth;
            layerView.finish();
        }
        p.soilProfile.layerCount = static_cast<int>(p.soilLayers.size());
        soilView.finish();
    }
    for (const auto& [t, path] : tableArray(view, "pyCurves")) {
        UserPyCurveInput& curve = p.userPyCurves.emplace_back();
        TableView curveView(*t, path, reader);
        readFields(curveView, pyCurveFields, curve);
        for (const auto& row : readRows(curveView, "points", pyPointColumns, true)) {
            curve.points.push_back(PyPoint{row[0], row[1]});
        }
        // A curve needs at least 2 points and at most userPyCurvePointCapacity.
        if (curve.points.size() < 2 || curve.points.size() > static_cast<std::size_t>(userPyCurvePointCapacity)) {
            reader.fault(curveView.pathOf("points"), curveView.line(),
                         "expected 2 to 34 points, found " + std::to_string(curve.points.size()));
        }
        curveView.finish();
    }
    // The form's continuation code unless the problem gives its own.
    p.continuationCode = defaults.continuationCode;
    if (const toml::node* node = view.take("continuation")) {
        if (auto v = node->as_integer(); v && v->get() >= -1000000 && v->get() <= 1000000) {
            p.continuationCode = static_cast<int>(v->get());
        } else {
            reader.fault(view.pathOf("continuation"), lineOf(*node), "expected an integer, found " + valueText(*node));
        }
    }
    // The root of this problem: any key no reader took is reported here.
    view.finish();

    // A given count wins; otherwise the list's length: with 3 tie-backs and no tieBackCount the
    // count is 3, with tieBackCount = 2 it is 2.
    const auto count = [&](const char* key, std::size_t size) {
        const auto at = given.find(key);
        return at != given.end() ? at->second : static_cast<int>(size);
    };
    c.specifiedPointCount = count("specifiedPointCount", p.specifiedConditions.size());
    c.wallSectionCount = count("wallSectionCount", p.wallSections.size());
    c.crossSectionCount = count("crossSectionCount", p.crossSections.size());
    c.pyFactorCount = count("pyFactorCount", p.pyFactors.rows.size());
    c.userPyCurveCount = count("userPyCurveCount", p.userPyCurves.size());
    c.userEISetCount = count("userEISetCount", p.userEISets.size());
    c.tieBackCount = count("tieBackCount", p.tieBacks.size());
    // Computed only now, since it depends on the user curves and wall sections read above.
    if (!earthPressureGiven) c.earthPressureOption = defaultEarthPressureOption(p);
    // Without the option, inclined tie-backs take the cos2 rule.
    if (!p.tieBackStiffness) p.tieBackStiffness = TieBackStiffness::cosineSquared;
    // A list longer than its capacity is reported at the list's path and the problem's line.
    const auto capacity = [&](std::size_t size, std::size_t limit, const char* key) {
        if (size > limit) {
            reader.fault(view.pathOf(key), view.line(),
                         "expected at most " + std::to_string(limit) + ", found " + std::to_string(size));
        }
    };
    capacity(p.specifiedConditions.size(), specifiedPointCapacity, "specifiedPoints");
    capacity(p.wallSections.size(), wallSectionCapacity, "sections");
    capacity(p.crossSections.size(), crossSectionCapacity, "crossSections");
    capacity(p.userEISets.size(), userEISetCapacity, "userEISets");
    capacity(p.tieBacks.size(), tieBackCapacity, "tieBacks");
    capacity(p.surcharges.size(), surchargeCapacity, "surcharges");
    capacity(p.soilLayers.size(), soilLayerCapacity, "soil.layers");
    capacity(p.restraints.size(), restraintCapacity, "restraints");
    capacity(p.pyFactors.rows.size(), pyFactorRowCapacity, "pyFactors.rows");
    capacity(p.pressureTable.size(), 2000, "pressureTable.rows");
    capacity(p.userPyCurves.size(), userPyCurveSetCapacity, "pyCurves");
    // Stations may repeat but must not go up the wall: 5 then 3 is rejected.
    for (std::size_t i = 1; i < p.specifiedConditions.size(); ++i) {
        if (p.specifiedConditions[i].station < p.specifiedConditions[i - 1].station) {
            reader.fault(view.pathOf("specifiedPoints[" + std::to_string(i + 1) + "].station"), view.line(),
                         "above the point before it (station " +
                             std::to_string(p.specifiedConditions[i - 1].station) + ")");
        }
    }
    // The reader's errors are shared by all problems of a file, so an error in one stage also
    // skips these checks for every later stage.
    if (reader.errors.empty()) checkProblem(table, prefix, reader, p);
}

// --- Writing -----------------------------------------------------------------------------------

std::string tomlString(const std::string& text) {
    std::string result = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            result += '\\';
            result += ch;
        } else if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            result += escape;
        } else {
            result += ch;
        }
    }
    return result + "\"";
}

// A real as TOML writes it: the shortest text that reads back to the same double, with a point.
std::string realText(double value) {
    // A text without a point, an exponent or an 'n' (as in inf and nan) gets ".0", so 2 is written
    // 2.0 and reads back as a float.
    std::string text = exactText(value);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Builds the TOML text of one problem; the unit system chooses the defaults compared against and
// the unit comments written.
class ModelWriter {
public:
    explicit ModelWriter(UnitSystem units) : units_(units) {}

    // A blank line separates each header from what came before, except at the very start.
    void header(const std::string& name, bool array) {
        if (!text_.empty()) text_ += '\n';
        text_ += array ? "[[" + name + "]]\n" : "[" + name + "]\n";
    }
    // The comment holds the unit of a bare number, as in "depth = 1.5  # m".
    void value(const std::string& key, const std::string& value, const std::string& comment = "") {
        text_ += key + " = " + value;
        if (!comment.empty()) text_ += "  # " + comment;
        text_ += '\n';
    }
    template <class R>
    void fields(const std::vector<Field<R>>& fields, const R& constRecord) {
        // The accessors return non-const references; the record is only read here.
        R& record = const_cast<R&>(constRecord);
        for (const Field<R>& f : fields) {
            const double fallback = units_ == UnitSystem::si ? f.info.siDefault : f.info.englishDefault;
            if (f.integer) {
                const int v = f.integer(record);
                // Written when required or when it differs from the default the reader would take,
                // so reading the text back gives the same value.
                if (f.info.required || v != static_cast<int>(fallback)) value(f.info.key, std::to_string(v));
            } else if (f.real) {
                const double v = f.real(record);
                // The sign test makes -0.0 differ from a default of 0, so a negative zero survives
                // the round trip.
                if (f.info.required || v != fallback || std::signbit(v) != std::signbit(fallback)) {
                    value(f.info.key, realText(v), defaultUnit(f.info.quantity, units_));
                }
            } else if (f.optionalReal) {
                // Written only when present; absence reads back as absent.
                if (const std::optional<double>& v = f.optionalReal(record)) {
                    value(f.info.key, realText(*v), defaultUnit(f.info.quantity, units_));
                }
            } else {
                std::string v = f.text(record);
                // Trailing spaces are dropped and an all-space text becomes empty and is left out:
                // "W12X26   " is written "W12X26".
                v.erase(v.find_last_not_of(' ') == std::string::npos ? 0 : v.find_last_not_of(' ') + 1);
                if (!v.empty()) value(f.info.key, tomlString(v));
            }
        }
    }
    template <class R>
    std::string inlineTable(const std::vector<Field<R>>& fields, const R& constRecord) const {
        // Integers and texts are always written; a real is left out only when it is +0.0, the
        // reader's default for these tables.
        R& record = const_cast<R&>(constRecord);
        std::string result;
        for (const Field<R>& f : fields) {
            std::string v;
            if (f.integer) v = std::to_string(f.integer(record));
            if (f.real) {
                if (f.real(record) == 0.0 && !std::signbit(f.real(record))) continue;
                v = realText(f.real(record));
            }
            if (f.text) v = tomlString(f.text(record));
            result += (result.empty() ? "" : ", ") + std::string(f.info.key) + " = " + v;
        }
        // An empty table prints as "{ }".
        return "{ " + result + (result.empty() ? "}" : " }");
    }
    // The opening line lists the columns with their units, such as "points = [  # y in, p lb/in",
    // then one row per line.
    void rows(const std::string& key, const std::vector<std::vector<double>>& rows, const std::vector<Column>& columns) {
        std::string names;
        for (const Column& c : columns) {
            const char* unit = defaultUnit(c.quantity, units_);
            names += (names.empty() ? "" : ", ") + std::string(c.name) + (*unit ? std::string(" ") + unit : "");
        }
        text_ += key + " = [  # " + names + "\n";
        for (const auto& row : rows) {
            std::string line;
            for (const double v : row) line += (line.empty() ? "" : ", ") + realText(v);
            text_ += "  [" + line + "],\n";
        }
        text_ += "]\n";
    }
    std::string& text() { return text_; }
    UnitSystem units() const { return units_; }

private:
    UnitSystem units_;
    std::string text_;
};

// Turns a table's points into rows of [moment, curvature] for the rows writer.
std::vector<std::vector<double>> tableRows(const NonlinearEITable& table) {
    std::vector<std::vector<double>> rows;
    for (const MomentCurvaturePoint& point : table.points) rows.push_back({point.moment, point.curvature});
    return rows;
}

// Header, thrust when it differs from 0, and the points when there are any.
void writeEITable(ModelWriter& out, const std::string& name, bool array, const NonlinearEITable& table) {
    out.header(name, array);
    out.fields(eiTableFields, table);
    if (!table.points.empty()) out.rows("points", tableRows(table), eiTableColumns);
}

// Writes one problem in the order of sectionDocs, leaving out what the reader with the same
// defaults would restore, so the written text reads back to the same records.
void writeProblem(ModelWriter& out, const std::string& prefix, const ProblemInput& p, const ProblemDefaults& defaults) {
    const auto name = [&](const char* section) { return prefix.empty() ? std::string(section) : prefix + "." + section; };
    const ControlParameters& c = p.control;
    const bool si = c.unitFlag == 2;
    if (!prefix.empty()) out.header(prefix, true);
    if (!p.title.empty()) out.value("title", tomlString(p.title));
    out.value("units", si ? "\"SI\"" : "\"English\"");
    // Written only when it differs from the form's default code.
    if (p.continuationCode != defaults.continuationCode) out.value("continuation", std::to_string(p.continuationCode));

    // [options] appears only when an option differs from its default.
    const std::size_t beforeOptions = out.text().size();
    // The header is written first and taken back below when no option follows.
    out.header(name("options"), false);
    // The text length after the header: if it is unchanged at the end, no option was written.
    const std::size_t optionsStart = out.text().size();
    // The earth pressure option is written where it differs from the one the reader would take.
    if (c.earthPressureOption != defaultEarthPressureOption(p)) {
        // Matches the reader, which takes defaultEarthPressureOption when the option is absent.
        out.value("earthPressure", std::to_string(c.earthPressureOption));
    }
    // Skips the first option field, earthPressure, which is written by hand above; it must stay
    // first in optionFields.
    out.fields(std::vector<Field<ControlParameters>>(optionFields.begin() + 1, optionFields.end()), c);
    // Written whenever set, per-layer included, so an explicit choice is kept.
    if (p.curves) out.value("curves", std::string("\"") + curveDensityName(*p.curves) + "\"");
    // A deck's rule for inclined tie-backs is written, so that the model keeps the deck's results.
    const bool inclined =
        std::any_of(p.tieBacks.begin(), p.tieBacks.end(), [](const TieBack& t) { return t.angle != 0.0; });
    // For level tie-backs the two rules give the same spring (cos 0 = 1), so the cos rule is
    // written only when a tie-back is inclined.
    if (inclined && p.tieBackStiffness != TieBackStiffness::cosineSquared) out.value("tieBackStiffness", "\"cos\"");
    out.fields(analysisOptionFields, p);
    if (c.stageCount != defaults.stageCount) out.value("stageCount", std::to_string(c.stageCount));
    // Each count key with its list's size, to compare with what the control record holds.
    const std::pair<const char*, std::size_t> lists[] = {
        {"specifiedPointCount", p.specifiedConditions.size()}, {"wallSectionCount", p.wallSections.size()},
        {"crossSectionCount", p.crossSections.size()},         {"pyFactorCount", p.pyFactors.rows.size()},
        {"userPyCurveCount", p.userPyCurves.size()},           {"userEISetCount", p.userEISets.size()},
        {"tieBackCount", p.tieBacks.size()}};
    for (const auto& [key, member] : countOverrides) {
        for (const auto& [listKey, size] : lists) {
            // The reverse of the reader's count: a count is written only where it differs from its
            // list, since the reader would otherwise restore the list's length.
            if (std::string_view(listKey) == key && c.*member != static_cast<int>(size)) {
                out.value(key, std::to_string(c.*member));
            }
        }
    }
    // Removes the [options] header, blank line included, when nothing followed it.
    if (out.text().size() == optionsStart) out.text().resize(beforeOptions);

    out.header(name("wall"), false);
    out.fields(wallFields, p.wall);
    for (const SpecifiedCondition& s : p.specifiedConditions) {
        out.header(name("specifiedPoints"), true);
        out.fields(specifiedPointFields, s);
    }
    // The section-dependent tables are written only when hasWallSectionRecords holds, as the
    // reader reports them as unread otherwise.
    const bool sections = p.hasWallSectionRecords();
    if (sections) {
        for (const WallSection& s : p.wallSections) {
            out.header(name("sections"), true);
            out.fields(sectionFields, s);
        }
        for (const CrossSection& s : p.crossSections) {
            out.header(name("crossSections"), true);
            out.fields(crossSectionFields, s);
            out.fields(capacityFields, s);
            if (!s.isNonlinear()) {
                std::vector<Field<CrossSection>> elastic = elasticFields;
                if (s.tapered < 1) {
                    std::erase_if(elastic, [](const Field<CrossSection>& f) {
                        return std::string_view(f.info.key) == "IBottom" || std::string_view(f.info.key) == "EBottom";
                    });
                }
                out.fields(elastic, s);
                // The unit comment is that of the section dimensions, mm or in.
                out.value("top", out.inlineTable(dimensionFields, s.elastic.top), si ? "mm" : "in");
                if (s.tapered >= 1) out.value("bottom", out.inlineTable(dimensionFields, s.elastic.bottom), si ? "mm" : "in");
            } else {
                out.fields(nonlinearFields, s);
                // Bounded by both the count and the list size.
                for (int i = 0; i < s.nonlinear.rebarCount && i < static_cast<int>(s.nonlinear.rebars.size()); ++i) {
                    out.header(name("crossSections") + ".rebars", true);
                    out.fields(barFields, s.nonlinear.rebars[static_cast<std::size_t>(i)]);
                }
                for (int i = 0; i < s.nonlinear.strandCount && i < static_cast<int>(s.nonlinear.strands.size()); ++i) {
                    out.header(name("crossSections") + ".strands", true);
                    out.fields(barFields, s.nonlinear.strands[static_cast<std::size_t>(i)]);
                }
            }
            // Written when the table has points or a thrust other than 0.
            if (!s.table.points.empty() || s.table.axialThrust != 0.0) {
                writeEITable(out, name("crossSections") + ".eiTable", false, s.table);
            }
        }
        // Written only when the control record counts user sets.
        if (c.userEISetCount > 0) {
            for (const NonlinearEITable& set : p.userEISets) writeEITable(out, name("userEISets"), true, set);
        }
        for (const LoadRecord& l : p.loads) {
            out.header(name("loads"), true);
            out.fields(loadFields, l);
        }
        for (const RestraintInput& r : p.restraints) {
            out.header(name("restraints"), true);
            out.fields(restraintFields, r);
        }
        for (const TieBack& t : p.tieBacks) {
            out.header(name("tieBacks"), true);
            out.fields(tieBackFields, t);
        }
        // Written only when the control record counts factor rows.
        if (c.pyFactorCount > 0) {
            out.header(name("pyFactors"), false);
            out.fields(pyFactorFields, p.pyFactors);
            std::vector<std::vector<double>> rows;
            for (const PyFactorRow& row : p.pyFactors.rows) rows.push_back({row.depth, row.pFactor, row.yFactor});
            out.rows("rows", rows, pyFactorColumns);
        }
        if (p.hasPressureTable()) {
            out.header(name("pressureTable"), false);
            std::vector<std::vector<double>> rows;
            for (const PressureTableRow& row : p.pressureTable) rows.push_back({row.depth, row.pressure});
            out.rows("rows", rows, pressureTableColumns);
        }
        if (p.hasEarthPressureRecords()) {
            out.header(name("earthPressure"), false);
            // The free height is written only where it is not the wall's excavation depth.
            const double freeHeight = p.earthPressure.freeHeight;
            // Written only when it differs from the excavation depth, including in sign, since the
            // reader otherwise fills it from that depth.
            if (freeHeight != p.wall.excavationDepth || std::signbit(freeHeight) != std::signbit(p.wall.excavationDepth)) {
                out.value("freeHeight", realText(freeHeight), defaultUnit(Quantity::length, out.units()));
            }
            // Skips the first field, freeHeight, written above.
            out.fields(std::vector<Field<EarthPressureSetting>>(earthPressureFields.begin() + 1, earthPressureFields.end()),
                       p.earthPressure);
            out.header(name("water"), false);
            out.fields(waterFields, p.earthPressure);
            for (const SurchargeLoad& s : p.surcharges) {
                // A copy whose SI distances are turned back into mm, 1.5 m to 1500, as the reader
                // expects them.
                SurchargeLoad asGiven = s;
                if (si) {
                    asGiven.horizontalDistance = millimetresOf(s.horizontalDistance);
                    asGiven.stripWidth = millimetresOf(s.stripWidth);
                    asGiven.verticalDistance = millimetresOf(s.verticalDistance);
                }
                out.header(name("surcharges"), true);
                out.fields(surchargeFields, asGiven);
            }
            out.header(name("soil"), false);
            out.fields(soilFields, p.soilProfile);
            for (const SoilLayerInput& layer : p.soilLayers) {
                out.header(name("soil") + ".layers", true);
                out.fields(layerFields, layer);
                // Written only for a drainage chosen explicitly; byType is what the reader keeps
                // when the key is absent.
                if (layer.drainage != Drainage::byType) {
                    out.value("drainage", std::string("\"") + drainageName(layer.drainage) + "\"");
                }
                out.value("top", out.inlineTable(layerValueFields, layer.top));
                out.value("bottom", out.inlineTable(layerValueFields, layer.bottom));
            }
        }
    }
    // User curves are written whenever hasUserPyCurveRecords holds, outside the wall-section
    // condition.
    if (p.hasUserPyCurveRecords()) {
        for (const UserPyCurveInput& curve : p.userPyCurves) {
            out.header(name("pyCurves"), true);
            out.fields(pyCurveFields, curve);
            std::vector<std::vector<double>> rows;
            for (const PyPoint& point : curve.points) rows.push_back({point.y, point.p});
            out.rows("points", rows, pyPointColumns);
        }
    }
}

// The form of a file of `count` problems: one problem at the top, [[stages]] or [[problems]].
enum class Form { single, stages, problems };

// For three stages the stage count is 3 and the continuation codes 1, 2, 3; for two problems they
// are 9 then 0; a single problem has 1 and 0.
ProblemDefaults defaultsOf(Form form, std::size_t index, std::size_t count) {
    switch (form) {
        case Form::single: return {1, 0};
        case Form::stages: return {static_cast<int>(count), static_cast<int>(index + 1)};
        case Form::problems: return {1, index + 1 < count ? 9 : 0};
    }
    // Reached only by a value outside the enum; it gives the member defaults, 1 and 0.
    return {};
}

// --- Reference and schema -----------------------------------------------------------------------

std::string unitColumn(const FieldInfo& f) {
    // A rows field shows each column with its units: "depth: in / m; pFactor; yFactor".
    if (f.kind == Kind::rows) {
        std::string text;
        for (const Column& c : f.columns) {
            const char* english = defaultUnit(c.quantity, UnitSystem::english);
            const char* si = defaultUnit(c.quantity, UnitSystem::si);
            text += (text.empty() ? "" : "; ") + std::string(c.name) +
                    (*english ? std::string(": ") + english + " / " + si : std::string());
        }
        return text;
    }
    const char* english = defaultUnit(f.quantity, UnitSystem::english);
    const char* si = defaultUnit(f.quantity, UnitSystem::si);
    // A unitless field, or a surcharge load, leaves the unit column empty.
    if (*english == '\0') return "";
    return std::string(english) + " / " + si;
}

// Priority: required, then stated text, then nothing for tables, "none" for rows, "empty" for
// texts, and finally the numbers, both systems only when they differ, as "12 / 0.5".
std::string defaultColumn(const FieldInfo& f) {
    if (f.required) return "required";
    if (!f.defaultText.empty()) return f.defaultText;
    if (f.kind == Kind::table || f.kind == Kind::tableArray) return "";
    if (f.kind == Kind::rows) return "none";
    if (f.kind == Kind::text) return "empty";
    if (f.englishDefault == f.siDefault) return shown(f.englishDefault);
    return shown(f.englishDefault) + " / " + shown(f.siDefault);
}

// Positive and nonzero take the place of any range; a range prints as "1 to 1000000" or ">= 0".
std::string limitsColumn(const FieldInfo& f) {
    if (f.positive) return "> 0";
    if (f.nonzero) return "not 0";
    if (f.minimum == -infinity && f.maximum == infinity) return "";
    if (f.maximum == infinity) return ">= " + shown(f.minimum);
    return shown(f.minimum) + " to " + shown(f.maximum);
}

// Only quote and backslash are escaped.
std::string jsonString(const std::string& text) {
    std::string result = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') result += '\\';
        result += ch;
    }
    return result + "\"";
}

// A unitless number must be a number; any other quantity may also be a text matching the quantity
// pattern.
std::string schemaOfQuantity(Quantity q, const std::string& description, const std::string& indent) {
    if (q == Quantity::none) {
        return "{ \"type\": \"number\", \"description\": " + jsonString(description) + " }";
    }
    (void)indent;
    return "{ \"description\": " + jsonString(description) +
           ", \"oneOf\": [ { \"type\": \"number\" }, { \"$ref\": \"#/$defs/quantity\" } ] }";
}

// Builds the JSON schema object of one section, recursing into sub-tables and arrays of tables
// through their section paths; additional properties are refused, as TableView::finish refuses
// unknown keys.
std::string schemaOfSection(const SectionDoc& section, const std::vector<SectionDoc>& all, const std::string& indent) {
    std::map<std::string, std::string> none;
    std::string text = "{\n" + indent + "  \"type\": \"object\",\n" + indent +
                       "  \"description\": " + jsonString(section.meaning) + ",\n" + indent +
                       "  \"additionalProperties\": false,\n";
    std::string required;
    for (const FieldInfo& f : section.fields) {
        // Only fields marked required are listed; fields of the cross-section table moved their
        // requirement into text and are not.
        if (f.required) required += (required.empty() ? "" : ", ") + jsonString(f.key);
    }
    if (!required.empty()) text += indent + "  \"required\": [" + required + "],\n";
    text += indent + "  \"properties\": {\n";
    bool first = true;
    for (const FieldInfo& f : section.fields) {
        if (!first) text += ",\n";
        first = false;
        std::string value;
        // The meaning with its units in brackets, such as "increment length h [in / m]".
        const std::string meaning = f.meaning + (unitColumn(f).empty() ? std::string() : " [" + unitColumn(f) + "]");
        // The path of a nested section: "crossSections[]" with the array key "rebars" gives
        // "crossSections[].rebars[]".
        const std::string childPath =
            (section.path.empty() ? "" : section.path + ".") + f.key + (f.kind == Kind::tableArray ? "[]" : "");
        switch (f.kind) {
            case Kind::integer: value = "{ \"type\": \"integer\", \"description\": " + jsonString(meaning) + " }"; break;
            case Kind::real: value = schemaOfQuantity(f.quantity, meaning, indent); break;
            case Kind::text: value = "{ \"type\": \"string\", \"description\": " + jsonString(meaning) + " }"; break;
            case Kind::rows:
                value = "{ \"type\": \"array\", \"description\": " + jsonString(meaning) +
                        ", \"items\": { \"type\": \"array\", \"minItems\": " + std::to_string(f.columns.size()) +
                        ", \"maxItems\": " + std::to_string(f.columns.size()) +
                        ", \"items\": { \"oneOf\": [ { \"type\": \"number\" }, { \"$ref\": \"#/$defs/quantity\" } ] } } }";
                break;
            case Kind::table:
            case Kind::tableArray: {
                const auto child = std::find_if(all.begin(), all.end(), [&](const SectionDoc& s) {
                    return s.path == childPath;
                });
                // A table with no section of its own is described only as an object.
                const std::string inner =
                    child == all.end() ? "{ \"type\": \"object\" }" : schemaOfSection(*child, all, indent + "    ");
                // An array of tables wraps the child section in an array.
                value = f.kind == Kind::table ? inner : "{ \"type\": \"array\", \"items\": " + inner + " }";
                break;
            }
        }
        text += indent + "    " + jsonString(f.key) + ": " + value;
    }
    return text + "\n" + indent + "  }\n" + indent + "}";
}

}  // namespace

// Scans the text with a small lexer of TOML strings and comments and returns the 1-based line of
// the first byte at or above 0x80 outside a string or comment, or inside a multi-line basic
// string; 0 when there is none.
int lineOfStrayNonAscii(std::string_view text) {
    enum class State { plain, comment, basic, literal, multiBasic, multiLiteral } state = State::plain;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == '\n') {
            ++line;
            // A newline ends a comment and, for the one-line string kinds, ends the string state
            // as well.
            if (state == State::comment || state == State::basic || state == State::literal) state = State::plain;
            continue;
        }
        switch (state) {
            case State::plain:
                // Checked before the state changes, so a non-ASCII byte in a key or bare value is
                // found.
                if (static_cast<unsigned char>(c) >= 0x80) return line;
                if (c == '#') state = State::comment;
                // Triple quotes are tested before the single quote, so a multi-line string is not
                // read as an empty one-line string.
                if (rest.starts_with("\"\"\"")) {
                    state = State::multiBasic;
                    // Skips the rest of the opening delimiter; the loop's increment takes the last
                    // character.
                    i += 2;
                } else if (rest.starts_with("'''")) {
                    state = State::multiLiteral;
                    i += 2;
                } else if (c == '"') {
                    state = State::basic;
                } else if (c == '\'') {
                    state = State::literal;
                }
                break;
            case State::comment: break;
            case State::basic:
                if (c == '\\') {
                    // A backslash skips the next character, so an escaped quote does not end the
                    // string; a following newline is not skipped, so the line count stays right.
                    if (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                } else if (c == '"') {
                    state = State::plain;
                }
                break;
            case State::literal:
                // Literal strings have no escapes: the next single quote ends them.
                if (c == '\'') state = State::plain;
                break;
            case State::multiBasic:
                // A line-ending backslash makes the TOML reader skip white space, which it cannot
                // classify beyond ASCII.
                if (static_cast<unsigned char>(c) >= 0x80) return line;
                if (c == '\\') {
                    // Same escape rule as a one-line basic string.
                    if (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                } else if (rest.starts_with("\"\"\"")) {
                    state = State::plain;
                    i += 2;
                }
                break;
            case State::multiLiteral:
                // A multi-line literal ends at the next three single quotes, with no escapes.
                if (rest.starts_with("'''")) {
                    state = State::plain;
                    i += 2;
                }
                break;
        }
    }
    return 0;
}

// Runs the two text checks, parses, then reads one problem or each entry of [[stages]] or
// [[problems]]; every error found is returned, sorted by line.
ModelReadResult readModel(std::string_view text, std::string_view fileName) {
    ModelReadResult result;
    ModelReader reader;
    // Lets writtenNumber recover numbers as written; the view lives no longer than this call.
    reader.fileText = text;
    if (const int line = lineOfStrayNonAscii(text)) {
        result.errors.push_back(ModelError{"", line, "a character outside quotes and comments that is not ASCII: "
                                                     "names and numbers are written in ASCII"});
        // Returned at once: the text is not parsed when this check finds a line.
        return result;
    }
    if (const int line = lineOfDeepNesting(text)) {
        result.errors.push_back(ModelError{"", line, deepNestingMessage()});
        return result;
    }
    toml::table root;
    try {
        // The TOML library throws parse_error on invalid TOML; its one error is returned alone.
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& error) {
        result.errors.push_back(ModelError{"", static_cast<int>(error.source().begin.line),
                                           std::string(error.description())});
        return result;
    }
    const toml::node* stages = root.get("stages");
    const toml::node* problems = root.get("problems");
    // Either list form: every problem is then one entry of the list.
    if (stages != nullptr || problems != nullptr) {
        const bool staged = stages != nullptr;
        const char* key = staged ? "stages" : "problems";
        TableView view(root, "", reader);
        if (stages != nullptr && problems != nullptr) {
            // Both lists given is an error; reading continues with [[stages]], and [[problems]] is
            // also reported as unknown by finish.
            reader.fault("problems", lineOf(*problems), "a file holds [[stages]] or [[problems]], not both");
        }
        const auto entries = tableArray(view, key);
        // Any other top-level key is reported, with a reason appended to the message.
        view.finish(std::string(" here: with [[") + key + "]] every field of a problem belongs to one of them");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Each entry gets the defaults of its place in the list.
            const ProblemDefaults defaults = defaultsOf(staged ? Form::stages : Form::problems, i, entries.size());
            readProblem(*entries[i].first, entries[i].second, reader, defaults, result.run.problems.emplace_back());
        }
        // An empty list is reported only when nothing else was, as a wrong list already has its
        // own error.
        if (entries.empty() && reader.errors.empty()) {
            reader.fault(key, lineOf(*(staged ? stages : problems)), "expected at least one problem");
        }
    } else {
        readProblem(root, "", reader, defaultsOf(Form::single, 0, 1), result.run.problems.emplace_back());
    }
    result.errors = std::move(reader.errors);
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const ModelError& a, const ModelError& b) { return a.line < b.line; });
    return result;
}

std::string formatModelError(const ModelError& error, std::string_view fileName) {
    std::string text = std::string(fileName) + ": ";
    if (!error.path.empty()) text += error.path;
    if (error.line > 0) text += (error.path.empty() ? "line " : ", line ") + std::to_string(error.line);
    return text + ": " + error.message;
}

// One formatted error per line, each ending with a newline.
std::string formatModelErrors(const std::vector<ModelError>& errors, std::string_view fileName) {
    std::string text;
    for (const ModelError& error : errors) text += formatModelError(error, fileName) + "\n";
    return text;
}

// One problem is written at the top; several become [[stages]] when the first is staged, else
// [[problems]]. An empty run gives only the leading comment.
std::string writeModel(const RunInput& run) {
    const std::size_t count = run.problems.size();
    const Form form = count == 1 ? Form::single
                      : !run.problems.empty() && run.problems.front().control.isStaged() ? Form::stages
                                                                                          : Form::problems;
    std::string text = "# Kestro model file: the problem's input with named fields (docs/model-reference.md).\n";
    for (std::size_t i = 0; i < count; ++i) {
        const ProblemInput& problem = run.problems[i];
        // Each problem gets its own writer, as each may have its own unit system.
        ModelWriter out(problem.control.unitSystem());
        const std::string prefix = form == Form::single ? "" : form == Form::stages ? "stages" : "problems";
        writeProblem(out, prefix, problem, defaultsOf(form, i, count));
        // A blank line separates the header comment and each problem.
        text += "\n" + out.text();
    }
    return text;
}

// Per problem, in order, the values that only a model file carries to the run: capacities indexed
// like crossSections and tieBacks, the curve density, J, each layer's drainage and the tie-back
// rule, with modelFile marking the source.
std::vector<GivenCapacities> givenCapacities(const RunInput& run) {
    std::vector<GivenCapacities> result;
    for (const ProblemInput& p : run.problems) {
        GivenCapacities& given = result.emplace_back();
        for (const CrossSection& c : p.crossSections) given.crossSections.push_back(c.capacity);
        for (const TieBack& t : p.tieBacks) given.tieBacks.push_back(t.capacity);
        given.curves = p.curves;
        given.softClayJ = p.softClayJ;
        for (const SoilLayerInput& layer : p.soilLayers) given.soilDrainage.push_back(layer.drainage);
        given.modelFile = true;
        given.tieBackStiffness = p.tieBackStiffness;
    }
    return result;
}

// Fixed prose on units and method, then one table per section of sectionDocs, in the writer's
// order, so the reference follows the field table.
std::string modelReference() {
    std::string text =
        "# Model file reference\n\n"
        "<!-- Generated from the field table of src/input/modelFile.cpp by `kestro model-reference`; "
        "a test keeps it current. -->\n\n"
        "A model file is a TOML file that holds the same input as an input data file, with named sections "
        "and fields. `kestro model.toml` analyses it exactly as the equivalent deck; `kestro convert IN OUT` "
        "converts between the two (by extension). Comments start with `#`.\n\n"
        "Every quantity may be a bare number, taken in the default unit of its field for the unit system of "
        "the problem (English / SI in the tables below), or a text with its unit: `depth = \"1.5 m\"`, "
        "`spacing = \"8 ft\"`, `strength = \"50 kPa\"`, `unitWeight = \"18 kN/m3\"`. Units: m, mm, cm, km, in, "
        "ft, yd; N, kN, MN, lb, lbf, kip; Pa, kPa, MPa, GPa, psi, ksi, psf, ksf, pcf, pci, plf, klf; deg, rad; "
        "joined with `*` and `/` and powers written `m2` or `m^2`.\n\n"
        "A file holds one problem at its top, or a staged run as `[[stages]]` (each stage a complete "
        "problem), or a problem followed by its long-term companion as `[[problems]]`. The counts of the "
        "deck follow from the lengths of the lists. Errors name the field path, arrays counted from 1 "
        "(`stages[2].tieBacks[1].depth, line 48: below the tip of the wall (12.0 m)`).\n"
        "\n## The method\n\n"
        "**Earth pressure coefficients.** Each layer's active coefficient is Rankine's, Ka = tan^2(45 - phi/2), "
        "with no wall friction (a smooth wall). Under a sloping backfill (`earthPressure.backfillSlope` beta "
        "< phi) it is Ka = cos beta (cos beta - sqrt(cos^2 beta - cos^2 phi)) / (cos beta + sqrt(cos^2 beta - "
        "cos^2 phi)); a slope as steep as phi keeps the level value and is warned of. The passive coefficient "
        "is Rankine's for level ground, Kp = tan^2(45 + phi/2), and the at-rest one K0 = 1 - sin phi; neither "
        "takes wall friction or slope. Cohesion reduces the active pressure by 2 c sqrt(Ka) and raises the "
        "passive one by 2 c sqrt(Kp); a negative active pressure is cut to zero (a tension crack). A layer's "
        "`coefficient` above 0 replaces Ka, without the cohesion term. The excavation slope is shown and "
        "not used.\n\n"
        "**Drained and undrained layers.** A drained layer (sand, silt and rock by default, or any layer with "
        "`drainage = \"drained\"`) takes effective stress below the backfill water table, and its pore water "
        "u = gamma_w (z - z_w) acts on the wall in full. An undrained layer (the clays by default, or "
        "`drainage = \"undrained\"`) carries its water in its total stress: right for an undrained strength "
        "(phi = 0, Ka = 1), wrong for drained parameters (c', phi' > 0), which would see the water multiplied by "
        "Ka; a clay below the water table given a friction angle without `drainage` is warned of. The water in "
        "front of the wall, below `water.excavation`, is taken off the driving pressure. The results' "
        "`drivingPressure` shows the water on each side (`waterBackfill`, `waterExcavation`), the earth "
        "pressure and the total, whatever the layer. `water.flag` = 1 carries the pore water of drained layers "
        "in the driving pressure also where the backfill water table lies below the excavation level; with 0 "
        "it is carried only where the water table lies above it.\n\n"
        "**The retained soil.** With `earthPressure = 4` (the default of a model file where p-y curves are "
        "generated) the soil above the excavation is a spring at every station: it loads the wall with the "
        "at-rest pressure, relaxes to the active pressure as the wall moves towards the excavation, and "
        "resists up to the passive pressure as it moves back. A prestressed tie-back then keeps what the soil "
        "allows: the anchored wall of 6 m in sand over stiff clay (water 4 m down, a tie-back at 1.5 m, 15 "
        "degrees, 2.5 m centres) locked off at 150 kN keeps 153 kN, and at 250 kN 243 kN. With "
        "`earthPressure = 2` (the deck's usual choice, which `kestro convert` writes explicitly) that soil is a "
        "load only, active pressure with water and surcharges: it cannot push back, and the same anchor ends "
        "at 107 kN (250 kN at 134; prestresses of 50 to 200 kN end at 76 to 121 kN); a model file whose "
        "prestressed tie-backs lose load on it is warned of, with the "
        "anchor force against the prestress. Options 3 and 5 replace the active pressure above the excavation "
        "by apparent pressure diagrams, also as loads. In a model file the station at the excavation level, "
        "which has no curve, keeps its driving load (a deck's option 4 leaves it without either).\n\n"
        "**The excavation level** is `wall.excavationDepth`; `earthPressure.freeHeight` follows it unless "
        "given, and where both are given and differ the run warns: the driving pressure would take one level "
        "and the soil resistance the other.\n\n"
        "**Tie-backs** act at the station nearest to their depth; the report of a model file says where one "
        "is moved to, and the results keep both depths. A tendon of area A, modulus E and free length L along "
        "its axis, inclined at alpha, is a horizontal spring of A E cos^2(alpha) / L per anchor spacing: a "
        "horizontal movement d of its head stretches it by d cos(alpha), and the force this makes acts at "
        "alpha. A deck takes A E cos(alpha) / L (3.5 % stiffer at 15 degrees, 15 % at 30, 41 % at 45); "
        "`options.tieBackStiffness = \"cos\"` keeps that rule, and `kestro convert` writes it for a deck with "
        "inclined tie-backs. The prestress P acts on the wall as P cos(alpha), and the anchor force is the "
        "horizontal force over cos(alpha).\n\n"
        "**Driving force**, in the summary, is the driving pressure of the profile integrated over the depth "
        "of the wall: earth and water pressure and surcharges, as loads on the width WA above the excavation "
        "and WP below it, in force per width of the results.\n";
    for (const SectionDoc& section : sectionDocs()) {
        // The root section, whose path is empty, is headed "The problem".
        text += "\n## " + (section.path.empty() ? std::string("The problem") : "`" + section.path + "`") + "\n\n";
        text += std::string(section.meaning) + "\n\n";
        text += "| Field | Meaning | Unit (English / SI) | Limits | Default |\n";
        text += "|---|---|---|---|---|\n";
        for (const FieldInfo& f : section.fields) {
            std::string key = std::string("`") + f.key + "`";
            // Tables and arrays of tables show with their TOML brackets.
            if (f.kind == Kind::table) key = std::string("`[") + f.key + "]`";
            if (f.kind == Kind::tableArray) key = std::string("`[[") + f.key + "]]`";
            text += "| " + key + " | " + f.meaning + " | " + unitColumn(f) + " | " + limitsColumn(f) + " | " +
                    defaultColumn(f) + " |\n";
        }
    }
    return text;
}

// The problem section becomes a definition; the root is one of three shapes: a problem itself, or
// an object holding only a non-empty stages list, or only a non-empty problems list.
std::string modelJsonSchema() {
    const std::vector<SectionDoc> sections = sectionDocs();
    // The first section is the problem, with the empty path; schemaOfSection reaches every other
    // section from it.
    const SectionDoc& problem = sections.front();
    std::string text = "{\n"
                       "  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n"
                       "  \"$id\": \"https://kestro.example/model.schema.json\",\n"
                       "  \"title\": \"Kestro model file\",\n"
                       "  \"description\": \"Generated from the field table of the model reader; see "
                       "docs/model-reference.md.\",\n"
                       "  \"$defs\": {\n"
                       "    \"quantity\": { \"type\": \"string\", \"pattern\": "
                       "\"^\\\\s*[-+]?[0-9.]+([eE][-+]?[0-9]+)?\\\\s*[A-Za-z0-9*/^ ]*$\", \"description\": \"a "
                       "number and its unit, such as \\\"1.5 m\\\"\" },\n"
                       "    \"problem\": " +
                       schemaOfSection(problem, sections, "    ") +
                       "\n  },\n"
                       "  \"oneOf\": [\n"
                       "    { \"$ref\": \"#/$defs/problem\" },\n"
                       "    { \"type\": \"object\", \"additionalProperties\": false, \"required\": [\"stages\"], "
                       "\"properties\": { \"stages\": { \"type\": \"array\", \"minItems\": 1, \"items\": { \"$ref\": "
                       "\"#/$defs/problem\" } } } },\n"
                       "    { \"type\": \"object\", \"additionalProperties\": false, \"required\": [\"problems\"], "
                       "\"properties\": { \"problems\": { \"type\": \"array\", \"minItems\": 1, \"items\": { "
                       "\"$ref\": \"#/$defs/problem\" } } } }\n"
                       "  ]\n"
                       "}\n";
    return text;
}

}  // namespace kestro::input
