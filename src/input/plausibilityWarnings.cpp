// Plausibility warnings of a problem: values that read well but are unlikely to be meant.
#include "input/plausibilityWarnings.h"

#include <cmath>
#include <cstdio>

#include "input/freeFieldReader.h"
#include "input/inputError.h"
#include "model/incrementLimits.h"

namespace kestro::input {
namespace {

constexpr double inchesPerFoot = 12.0;

// Ranges outside of which a value is orders of magnitude away from any wall or soil: a warning,
// never a refusal. SI in kN and m, English in lb and in.
struct Range {
    double low;
    double high;
};
// E I of a wall per analysis width: sheet piles of a few hundred kN m2 to large drilled shafts.
constexpr Range siEI{10.0, 1.0e8};
constexpr Range englishEI{3.5e6, 3.5e13};  // the SI range in lb in2 (1 kN m2 = 348 500 lb in2)
// Total unit weight of soil and rock.
constexpr Range siUnitWeight{3.0, 40.0};       // kN/m3
constexpr Range englishUnitWeight{0.01, 0.15};  // lb/in3 (17 to 260 lb/ft3)
// Undrained shear strength or cohesion of clays and silts, and compressive strength of rock.
constexpr Range siStrength{0.1, 5000.0};        // kPa
constexpr Range englishStrength{0.015, 1000.0};  // lb/in2
constexpr Range siRockStrength{0.1, 1.0e6};
constexpr Range englishRockStrength{0.015, 150000.0};
// An SI surcharge distance or strip width below this, in metres, was most likely written in metres,
// not millimetres (a load 20 mm from the wall or a strip 20 mm wide is no load of a retaining wall).
constexpr double smallestSurchargeLength = 0.02;
// A water table deeper than this many wall lengths is taken for a unit slip.
constexpr double waterTableReach = 10.0;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

bool outside(double value, Range range) { return value < range.low || value > range.high; }

class Checker {
public:
    Checker(const CheckedRecords& data, const FreeFieldReader& reader)
        : data_(data), reader_(reader), english_(data.control.unitFlag != 2) {}

    // A depth in inches or metres as the user thinks of it: feet or metres, with its station.
    std::string depth(double internal) const {
        const std::string shown = english_ ? number(internal / inchesPerFoot) + " ft" : number(internal) + " m";
        return shown + " (station " + std::to_string(std::lround(internal / data_.wall.incrementLength)) + ")";
    }

    // Line of the first value of the last record of this name, 0 when it was not read.
    int lineOf(const std::string& record) const {
        const auto& history = reader_.history();
        for (auto r = history.rbegin(); r != history.rend(); ++r) {
            if (r->record == record) return r->firstLine;
        }
        return 0;
    }

    void warn(int line, std::string text) { warnings.push_back({line, std::move(text)}); }

    void checkSkippedText();
    void checkIncrements();
    void checkExcavationDepth();
    void checkSections();
    void checkTieBacks();
    void checkSoil();
    void checkSurcharges();

    std::vector<InputWarning> warnings;

private:
    const CheckedRecords& data_;
    const FreeFieldReader& reader_;
    bool english_;
};

void Checker::checkSkippedText() {
    for (const FreeFieldReader::RecordShape& r : reader_.history()) {
        if (r.skipped.empty()) continue;
        warn(r.lastLine, r.record + " takes " + std::to_string(r.valueCount) + (r.valueCount == 1 ? " value" : " values") +
                             "; '" + echoedValue(r.skipped) + "' after them is not read");
    }
}

void Checker::checkIncrements() {
    const int n = data_.wall.incrementCount;
    if (n <= largestAccurateIncrementCount()) return;
    warn(lineOf("wall record"), "the wall is divided into " + std::to_string(n) + " increments, more than the " +
                                    std::to_string(largestAccurateIncrementCount()) +
                                    " for which the solution stays accurate");
}

// English excavation depths are in inches, while wall-section and tie-back depths are in feet:
// a depth written in feet in place of inches is a twelfth of what was meant.
void Checker::checkExcavationDepth() {
    if (!english_) return;
    const double L = data_.wall.wallLength;
    const auto looksLikeFeet = [L](double depthInInches) {
        return depthInInches > 0.0 && depthInInches * inchesPerFoot <= L && depthInInches <= L / inchesPerFoot;
    };
    const double X = data_.wall.excavationDepth;
    if (looksLikeFeet(X)) {
        warn(lineOf("wall record"), "the excavation depth of " + number(X) + " in is less than a twelfth of the wall (" +
                                        number(L / inchesPerFoot) + " ft); it is in inches: " + number(X) +
                                        " ft would be " + number(X * inchesPerFoot) + " in");
    }
    const bool earthPressureRead = data_.control.wallSectionCount > 0 &&
                                   (data_.control.generatesEarthPressure() || data_.control.generatesPyCurves());
    const double H = data_.earthPressure.freeHeight;
    if (earthPressureRead && looksLikeFeet(H)) {
        warn(lineOf("first earth pressure record"),
             "the excavation level of " + number(H) + " in below the backfill is less than a twelfth of the wall (" +
                 number(L / inchesPerFoot) + " ft); it is in inches: " + number(H) + " ft would be " +
                 number(H * inchesPerFoot) + " in");
    }
}

void Checker::checkSections() {
    if (data_.control.wallSectionCount <= 0) return;
    const Range range = english_ ? englishEI : siEI;
    const char* unit = english_ ? " lb-in2" : " kN-m2";
    const int count = static_cast<int>(data_.wallSections.size());
    for (int i = 1; i <= count; ++i) {
        const WallSection& section = data_.wallSections[static_cast<std::size_t>(i - 1)];
        if (section.crossSection < 1 || section.crossSection > static_cast<int>(data_.crossSections.size())) continue;
        const CrossSection& c = data_.crossSections[static_cast<std::size_t>(section.crossSection - 1)];
        if (c.nonlinearFlag != 0) continue;
        for (const double EI : {c.EItop, c.EIbottom}) {
            if (!outside(EI, range)) continue;
            warn(lineOf("wall section " + std::to_string(i) + " of " + std::to_string(count)),
                 "wall section " + std::to_string(i) + " has an EI of " + number(EI) + unit +
                     " (cross section " + std::to_string(section.crossSection) +
                     "), orders of magnitude away from any wall (" + number(range.low) + " to " +
                     number(range.high) + unit + ")");
            break;
        }
    }
}

void Checker::checkTieBacks() {
    const int count = static_cast<int>(data_.tieBacks.size());
    if (data_.control.wallSectionCount <= 0 || count == 0) return;
    const double X = data_.wall.excavationDepth;
    const double L = data_.wall.wallLength;
    for (int i = 1; i <= count; ++i) {
        const TieBack& t = data_.tieBacks[static_cast<std::size_t>(i - 1)];
        const double d = english_ ? t.depth * inchesPerFoot : t.depth;
        const int line = lineOf("tie-back " + std::to_string(i) + " of " + std::to_string(count));
        const std::string which = "tie-back " + std::to_string(i) + " at " + depth(d);
        // One below the tip is refused when it is read.
        if (d >= X && d <= L) {
            warn(line, which + " lies at or below the excavation level at " + depth(X));
        }
    }
}

void Checker::checkSoil() {
    const ControlParameters& control = data_.control;
    if (control.wallSectionCount <= 0 || !(control.generatesEarthPressure() || control.generatesPyCurves())) return;
    const int count = static_cast<int>(data_.soilLayers.size());
    const double L = data_.wall.wallLength;
    const double h = data_.wall.incrementLength;
    if (control.generatesPyCurves() && count > 0) {
        const double bottom = data_.soilLayers.back().bottomDepth;
        if (bottom < L - h / 2.0) {
            std::string text = "the soil profile ends at " + depth(bottom) + ", above the tip of the wall at " +
                               depth(L) + ": the wall below it has no soil";
            if (english_ && bottom * inchesPerFoot >= L - h / 2.0) {
                text += "; layer depths are in inches: " + number(bottom) + " ft would be " +
                        number(bottom * inchesPerFoot) + " in";
            }
            const std::string number = std::to_string(count) + " of " + std::to_string(count);
            warn(lineOf("soil layer " + number), text);
        }
    }
    // A water table below the tip acts on no part of the wall, and decks put it there on purpose
    // to say that there is no water (1000 in, or 20 m under a 12 m wall). Ten wall lengths below
    // the tip it is a depth in the wrong unit (millimetres for metres) or a slip of the keyboard.
    const EarthPressureSetting& e = data_.earthPressure;
    const struct {
        double depth;
        const char* side;
    } waterTables[] = {{e.waterTableBackfill, "backfill"}, {e.waterTableExcavation, "excavation"}};
    for (const auto& water : waterTables) {
        if (!(water.depth > waterTableReach * L)) continue;
        warn(lineOf("first earth pressure record"),
             std::string("the water table on the ") + water.side + " side at " + depth(water.depth) +
                 " lies below the tip of the wall at " + depth(L) + ", more than ten times as deep as the wall: is its unit right?");
    }

    const Range unitWeightRange = english_ ? englishUnitWeight : siUnitWeight;
    const char* unitWeightUnit = english_ ? " lb/in3" : " kN/m3";
    const char* strengthUnit = english_ ? " lb/in2" : " kPa";
    for (int i = 1; i <= count; ++i) {
        const SoilLayerInput& layer = data_.soilLayers[static_cast<std::size_t>(i - 1)];
        const std::string number = std::to_string(i) + " of " + std::to_string(count);
        const SoilType type = soilTypeOf(layer.soilType);
        const bool rock = type == SoilType::rock || type == SoilType::weakRock;
        const bool cohesive = type != SoilType::sand;
        const Range strengthRange = rock ? (english_ ? englishRockStrength : siRockStrength)
                                         : (english_ ? englishStrength : siStrength);
        const struct {
            const SoilLayerValues& values;
            const char* where;
            std::string record;
        } ends[] = {{layer.top, "top", "top record of soil layer " + number},
                    {layer.bottom, "bottom", "bottom record of soil layer " + number}};
        for (const auto& end : ends) {
            const int line = lineOf(end.record);
            if (&end.values == &layer.top && outside(end.values.unitWeight, unitWeightRange)) {
                std::string text = "soil layer " + std::to_string(i) + " has a unit weight of " +
                                   kestro::input::number(end.values.unitWeight) + unitWeightUnit +
                                   " at its top, orders of magnitude away from any soil (" +
                                   kestro::input::number(unitWeightRange.low) + " to " +
                                   kestro::input::number(unitWeightRange.high) + unitWeightUnit + ")";
                warn(line, text);
            }
            const double S = end.values.strength;
            if (cohesive && S != 0.0 && outside(S, strengthRange)) {
                warn(line, "soil layer " + std::to_string(i) + " has a strength of " + kestro::input::number(S) +
                               strengthUnit + " at its " + end.where + ", orders of magnitude away from any " +
                               (rock ? "rock" : "soil") + " (" + kestro::input::number(strengthRange.low) + " to " +
                               kestro::input::number(strengthRange.high) + strengthUnit + ")");
            }
        }
    }
}

// SI surcharge lengths are given in millimetres while every other SI length is in metres: a
// length of a few millimetres is a length in metres written where millimetres belong.
void Checker::checkSurcharges() {
    const ControlParameters& control = data_.control;
    if (english_ || control.wallSectionCount <= 0 || !control.generatesEarthPressure()) return;
    const int count = static_cast<int>(data_.surcharges.size());
    for (int i = 1; i <= count; ++i) {
        const SurchargeLoad& s = data_.surcharges[static_cast<std::size_t>(i - 1)];
        const struct {
            double metres;
            const char* name;
        } lengths[] = {{s.horizontalDistance, "horizontal distance"}, {s.stripWidth, "strip width"}};
        for (const auto& length : lengths) {
            if (!(length.metres > 0.0 && length.metres < smallestSurchargeLength)) continue;
            const double given = length.metres * 1000.0;
            warn(lineOf("surcharge " + std::to_string(i) + " of " + std::to_string(count)),
                 "surcharge " + std::to_string(i) + " has a " + length.name + " of " + number(given) +
                     " mm; surcharge lengths are in millimetres: " + number(given) + " m would be " +
                     number(given * 1000.0) + " mm");
        }
    }
}

}  // namespace

std::vector<InputWarning> plausibilityWarnings(const CheckedRecords& records, const FreeFieldReader& reader) {
    Checker checker(records, reader);
    checker.checkSkippedText();
    checker.checkIncrements();
    checker.checkExcavationDepth();
    checker.checkSections();
    checker.checkTieBacks();
    checker.checkSoil();
    checker.checkSurcharges();
    return checker.warnings;
}

}  // namespace kestro::input
