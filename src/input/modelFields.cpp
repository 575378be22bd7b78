// The field table of the model file: every field with its meaning, unit, limits and default.
#include "input/modelFields.h"

#include <cmath>
#include <cstdio>

namespace kestro::input::modelfile {
namespace {

// Builders for the limits and defaults of a field.
struct Rule {
    // need() sets only this flag, so a required field keeps 0 in both default slots and no range.
    bool required = false;
    // The two default slots are filled by byDefault: either one number for both, or separate
    // English and SI numbers, as maxDeflection has with 12.0 and 0.5.
    double englishDefault = 0.0;
    double siDefault = 0.0;
    // The range starts as the whole real line, so a field without from() is unbounded on both
    // sides.
    double minimum = -infinity;
    double maximum = infinity;
    // positive and nonzero are separate from the range. above0 marks values that must exceed 0;
    // not0 marks values that must only differ from 0, as a tie-back's unbondedLength and spacing.
    bool positive = false;
    bool nonzero = false;
    // A default stated in words, for defaults that depend on other values or on the form of the
    // file. Where it is set, the numeric default slots still hold their numbers.
    std::string defaultText;
};
Rule need() { return Rule{.required = true}; }
Rule byDefault(double value) { return Rule{.englishDefault = value, .siDefault = value}; }
Rule byDefault(double english, double si) { return Rule{.englishDefault = english, .siDefault = si}; }
// Each builder takes a Rule by value and returns the changed copy, so builders nest. from(need(),
// 1, 1'000'000) is a required field limited to 1 through 1,000,000, and from(byDefault(2), 0)
// defaults to 2 with no upper limit. Both bounds are overwritten on every call, so an outer from()
// replaces an inner one rather than narrowing it.
Rule from(Rule rule, double minimum, double maximum = infinity) {
    rule.minimum = minimum;
    rule.maximum = maximum;
    return rule;
}
Rule above0(Rule rule) {
    rule.positive = true;
    return rule;
}
Rule not0(Rule rule) {
    rule.nonzero = true;
    return rule;
}
// Leaves the numeric defaults as they are, so a field can have both, as IBottom has 0 and the text
// "I".
Rule stated(Rule rule, std::string text) {
    rule.defaultText = std::move(text);
    return rule;
}

// Flattens a Rule into the FieldInfo aggregate by position, so the list in the braces must follow
// FieldInfo's member order. The columns slot is left empty here; rowsInfo fills it.
FieldInfo info(const char* key, Kind kind, Quantity quantity, const char* meaning, const Rule& rule) {
    return FieldInfo{key, kind, quantity, meaning, rule.required, rule.englishDefault, rule.siDefault,
                     rule.minimum, rule.maximum, rule.positive, rule.nonzero, {}, rule.defaultText};
}

// Keeps only the description of each field and drops its accessor. This lets lists over different
// record types be joined into one FieldInfo vector for a section of the reference.
template <class R>
std::vector<FieldInfo> infos(const std::vector<Field<R>>& fields) {
    std::vector<FieldInfo> result;
    for (const Field<R>& f : fields) result.push_back(f.info);
    return result;
}

// A rows field is a list of table rows whose columns are described separately. A required one gets
// need(), any other an empty Rule, so neither has defaults or limits.
FieldInfo rowsInfo(const char* key, const char* meaning, const std::vector<Column>& columns, bool required) {
    FieldInfo f = info(key, Kind::rows, Quantity::none, meaning, required ? need() : Rule{});
    f.columns = columns;
    return f;
}

// Sub-tables and arrays of tables are listed as keys with no quantity, default or limits.
// sectionDocs documents their own fields in a section of their own.
FieldInfo tableInfo(const char* key, Kind kind, const char* meaning) {
    return info(key, kind, Quantity::none, meaning, Rule{});
}

}  // namespace

// Each macro pairs a field's description with a lambda that returns a reference to MEMBER of the
// record R, so one table both documents a field and reaches its value. The lambda goes in the slot
// for its kind, in the order integer, real, text, optional real, with nullptr in the slots before
// it; this relies on Field's aggregate order. MEMBER is pasted after "r.", so it may be a nested
// path such as elastic.pipeThickness or an array element.
#define INT_FIELD(R, KEY, MEMBER, MEANING, RULE) \
    Field<R> { info(KEY, Kind::integer, Quantity::none, MEANING, RULE), [](R& r) -> int& { return r.MEMBER; } }
#define REAL_FIELD(R, KEY, MEMBER, QUANTITY, MEANING, RULE)                                      \
    Field<R> {                                                                                   \
        info(KEY, Kind::real, Quantity::QUANTITY, MEANING, RULE), nullptr, [](R& r) -> double& { \
            return r.MEMBER;                                                                     \
        }                                                                                        \
    }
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

// Only two spellings result: everyStation gives "every-station", and every other value gives
// "per-layer".
const char* curveDensityName(CurveDensity density) {
    return density == CurveDensity::everyStation ? "every-station" : "per-layer";
}

// curves, drainage, tieBackStiffness and staging are text choices with fixed spellings. They are
// built one by one with no accessor, and their stated defaults are the quoted spellings.
FieldInfo curvesInfo() {
    return info("curves", Kind::text, Quantity::none,
                "where the p-y curves of the soil layers are made: \"per-layer\" five curves per layer, the soil "
                "between them interpolated (the deck's way); \"every-station\" a curve at every station below the "
                "excavation, with the driving pressure integrated over each station's share of the wall (results "
                "converge as h^2); the command line's --curves every-station sets every problem to every station",
                stated(Rule{}, "\"per-layer\""));
}

// Its default is stated by soil type, so it is given as text with no numeric default.
FieldInfo drainageInfo() {
    return info("drainage", Kind::text, Quantity::none,
                "how the earth pressure takes the layer's pore water: \"undrained\" in its total stress (undrained "
                "strength, phi = 0); \"drained\" with effective stress and the pore water added in full (c', phi' "
                "as in a long-term case)",
                stated(Rule{}, "by type: the clays (1 to 3) undrained, the other soils drained"));
}

// As with curveDensityName, only drained gives "drained"; every other value gives "undrained".
const char* drainageName(Drainage drainage) { return drainage == Drainage::drained ? "drained" : "undrained"; }

// The percentages in the meaning are 1/cos(alpha) − 1, the ratio of the two springs. At 30
// degrees, 1/0.866 = 1.155, so 15 % stiffer; at 45 degrees, 1/0.7071 = 1.414, so 41 %; at 15
// degrees, 1/0.9659 = 1.035, so 3.5 %.
FieldInfo tieBackStiffnessInfo() {
    return info("tieBackStiffness", Kind::text, Quantity::none,
                "horizontal spring of an inclined tie-back per anchor spacing: \"cos2\" A E cos^2(alpha) / L, the "
                "tendon's axial stiffness A E / L resolved horizontally (a movement d of the head stretches the "
                "tendon by d cos(alpha), and its force acts at alpha); \"cos\" A E cos(alpha) / L, as the deck has "
                "it (3.5 % stiffer at 15 degrees, 15 % at 30, 41 % at 45), which `kestro convert` writes for a deck",
                stated(Rule{}, "\"cos2\""));
}

// Its default "independent" is the spelling used when neither the stage, an earlier stage nor the
// command line gives one.
FieldInfo stagingInfo() {
    return info("staging", Kind::text, Quantity::none,
                "how the stages follow each other: \"independent\" every stage from the undeflected wall (the deck's "
                "way); \"cumulative\" each stage from the state the one before it left: its deflection, soil springs "
                "that unload along the curve's initial stiffness, supports installed on the deflected wall; given in "
                "a stage, it holds for the later stages that give none; the command line's --staging sets every stage",
                stated(Rule{}, "\"independent\""));
}

// Fields of [options] that are read by hand: their defaults depend on the form of the file.
FieldInfo stageCountInfo() {
    // The numeric value behind this stated default comes from defaultsOf: the number of stages in
    // the stages form, and 1 in the single and problems forms.
    return info("stageCount", Kind::integer, Quantity::none,
                "number of construction stages of the run (2 or more: staged)",
                stated(Rule{}, "the number of [[stages]]; 1 otherwise"));
}

// Pairs each override key with a pointer to its int member of ControlParameters. sectionDocs uses
// only the keys, giving all seven the same description and the stated default "the length of its
// list".
const std::vector<std::pair<const char*, int ControlParameters::*>> countOverrides = {
    {"specifiedPointCount", &ControlParameters::specifiedPointCount},
    {"wallSectionCount", &ControlParameters::wallSectionCount},
    {"crossSectionCount", &ControlParameters::crossSectionCount},
    {"pyFactorCount", &ControlParameters::pyFactorCount},
    {"userPyCurveCount", &ControlParameters::userPyCurveCount},
    {"userEISetCount", &ControlParameters::userEISetCount},
    {"tieBackCount", &ControlParameters::tieBackCount},
};

// increments is required and limited to 1 through 1,000,000, so a wall has at least stations 0 and
// 1. incrementLength is required and must be positive. maxDeflection is the only field in this
// list whose English and SI defaults differ. maxIterations has a lower limit of 0 and no upper
// limit.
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

// station is required and may be as low as −1. caseCode has a default of 1 but no range, so this
// table places no limit on codes outside 1 to 3.
const std::vector<Field<SpecifiedCondition>> specifiedPointFields = {
    INT_FIELD(SpecifiedCondition, "station", station, "station of the point, in order down the wall",
              from(need(), -1)),
    INT_FIELD(SpecifiedCondition, "case", caseCode,
              "1 deflection specified, 2 slope specified, 3 deflection and slope", byDefault(1)),
    REAL_FIELD(SpecifiedCondition, "deflection", deflection, length, "specified deflection", byDefault(0)),
    REAL_FIELD(SpecifiedCondition, "slope", slope, slope, "specified slope", byDefault(0)),
};

// All three fields are required. The cross section number counts from 1 and has no upper limit in
// this table.
const std::vector<Field<WallSection>> sectionFields = {
    REAL_FIELD(WallSection, "top", top, depth, "depth of the top of the section", need()),
    REAL_FIELD(WallSection, "bottom", bottom, depth, "depth of the bottom of the section", need()),
    INT_FIELD(WallSection, "crossSection", crossSection, "number of its cross section in [[crossSections]], from 1",
              from(need(), 1)),
};

// These fields open the merged crossSections table that sectionDocs builds; the elastic, nonlinear
// and capacity fields are appended after them.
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

// The same list serves two sections: sectionDocs lists it under crossSections[].top and again
// under crossSections[].bottom.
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

// Used for both the rebars and the strands of a nonlinear section. None of the four values is
// required, and each defaults to 0.
const std::vector<Field<Bar>> barFields = {
    REAL_FIELD(Bar, "diameter", diameter, sectionLength, "diameter", byDefault(0)),
    REAL_FIELD(Bar, "area", area, area, "area", byDefault(0)),
    REAL_FIELD(Bar, "y", y, sectionLength, "coordinate y in the section", byDefault(0)),
    REAL_FIELD(Bar, "z", z, sectionLength, "coordinate z in the section", byDefault(0)),
};

// One axial thrust with rows of moment and curvature. sectionDocs uses the same layout for
// crossSections[].eiTable and for userEISets[].
const std::vector<Field<NonlinearEITable>> eiTableFields = {
    REAL_FIELD(NonlinearEITable, "thrust", axialThrust, force, "axial thrust of the table", byDefault(0)),
};
// The columns of the moment-curvature rows, in the order a row lists them.
const std::vector<Column> eiTableColumns = {{"moment", Quantity::moment}, {"curvature", Quantity::curvature}};

// from and to are required with no range limit. contd is 1 or 2: a 2 opens a linear range, and the
// next row, with 1, closes it.
const std::vector<Field<LoadRecord>> loadFields = {
    INT_FIELD(LoadRecord, "from", from, "first station", need()),
    INT_FIELD(LoadRecord, "to", to, "last station", need()),
    INT_FIELD(LoadRecord, "contd", contd,
              "1 a complete range (or the row that closes a linear range), 2 opens a linear range", from(byDefault(1), 1, 2)),
    REAL_FIELD(LoadRecord, "q", q, force, "transverse load", byDefault(0)),
    REAL_FIELD(LoadRecord, "t", t, moment, "applied couple", byDefault(0)),
    REAL_FIELD(LoadRecord, "p", p, force, "axial load", byDefault(0)),
};

// Same station range and contd rule as a load; the stiffnesses default to 0.
const std::vector<Field<RestraintInput>> restraintFields = {
    INT_FIELD(RestraintInput, "from", from, "first station", need()),
    INT_FIELD(RestraintInput, "to", to, "last station", need()),
    INT_FIELD(RestraintInput, "contd", contd, "as for a load", from(byDefault(1), 1, 2)),
    REAL_FIELD(RestraintInput, "s", s, forcePerLength, "transverse spring stiffness", byDefault(0)),
    REAL_FIELD(RestraintInput, "r", r, rotationalStiffness, "rotational spring stiffness", byDefault(0)),
};

// depth, area, modulus, unbondedLength and spacing are required, and the last two must also be
// non-zero. capacity is optional: when left out it is absent rather than 0.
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

// The single value of the lead record of the factor rows; the rows themselves are documented by
// pyFactorColumns as a required rows field.
const std::vector<Field<PyFactors>> pyFactorFields = {
    INT_FIELD(PyFactors, "groupReduction", groupReductionOption,
              "1 applies the group reduction for closely spaced wall elements", byDefault(0)),
};
// Row order depth, pFactor, yFactor matches the three values of each factor record that
// walkStiffnessAndSoilRecords reads.
const std::vector<Column> pyFactorColumns = {
    {"depth", Quantity::length}, {"pFactor", Quantity::none}, {"yFactor", Quantity::none}};
// The two columns of a pressure table row, depth then pressure, as the table rows are read.
const std::vector<Column> pressureTableColumns = {{"depth", Quantity::length},
                                                  {"pressure", Quantity::forcePerLength}};

// WA and WP are the only required fields. freeHeight holds 0 as its numeric default and states
// wall.excavationDepth in words. The surcharge fields describe one initial surcharge, separate
// from the [[surcharges]] list.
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

// Both water table depths are required; the flag defaults to 0.
const std::vector<Field<EarthPressureSetting>> waterFields = {
    REAL_FIELD(EarthPressureSetting, "backfill", waterTableBackfill, length,
               "depth of the water table on the backfill side", need()),
    REAL_FIELD(EarthPressureSetting, "excavation", waterTableExcavation, length,
               "depth of the water table on the excavation side", need()),
    INT_FIELD(EarthPressureSetting, "flag", waterFlag, "water flag of the pressure generation", byDefault(0)),
};

// kind is required and limited to 1 through 3. The unit of load follows the kind, so its quantity
// is surchargeLoad rather than one fixed quantity. factor defaults to 1 and the distances to 0.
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

// loading is limited to 0 or 1 and defaults to 1, static. cycles is a real with default 0.
const std::vector<Field<SoilProfileInput>> soilFields = {
    INT_FIELD(SoilProfileInput, "loading", loadingFlag, "1 static, 0 cyclic", from(byDefault(1), 0, 1)),
    REAL_FIELD(SoilProfileInput, "cycles", cycleCount, none, "number of load cycles (cyclic loading)",
               byDefault(0)),
};

// type is required but has no range limit, so this table lets any integer code through.
const std::vector<Field<SoilLayerInput>> layerFields = {
    INT_FIELD(SoilLayerInput, "type", soilType,
              "1 soft clay, 2 stiff clay with free water, 3 stiff clay without free water, 4 sand, 5 silt, 6 rock, "
              "7 weak rock; any other code is taken as soft clay",
              need()),
    REAL_FIELD(SoilLayerInput, "bottomDepth", bottomDepth, length, "depth of the layer bottom below the top of the wall",
               need()),
};

// The same six values serve the top and the bottom of a layer. The sixth is keyed "coefficient"
// while its member is sixthValue; no value is required.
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

// station is required and may be as low as −3. Both multipliers default to 1.
const std::vector<Field<UserPyCurveInput>> pyCurveFields = {
    INT_FIELD(UserPyCurveInput, "station", station, "station of the curve", from(need(), -3)),
    REAL_FIELD(UserPyCurveInput, "pMultiplier", pMultiplier, none, "multiplier of p", byDefault(1)),
    REAL_FIELD(UserPyCurveInput, "yMultiplier", yMultiplier, none, "multiplier of y", byDefault(1)),
};
// Columns of a curve's points, y then p, in the order each point record is read.
const std::vector<Column> pyPointColumns = {{"y", Quantity::length}, {"p", Quantity::forcePerLength}};

// Every section of a problem, in the order the writer writes them.
std::vector<SectionDoc> sectionDocs() {
    // The keys at the top of a problem: title, units and continuation, then one key for each
    // sub-section. Each sub-section is documented in a SectionDoc of its own in the list returned
    // below. units is required, and continuation's default depends on the form of the file, as
    // defaultsOf computes it.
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
    // The options section is built in a fixed order: the control-record options, curves,
    // tieBackStiffness, staging, the analysis options, stageCount, and last the seven count
    // overrides.
    std::vector<FieldInfo> options = infos(optionFields);
    options.push_back(curvesInfo());
    options.push_back(tieBackStiffnessInfo());
    options.push_back(stagingInfo());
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
    for (FieldInfo f : infos(elasticFields)) {
        if (f.required) f.defaultText = "required (elastic)";
        f.required = false;
        crossSection.push_back(f);
    }
    for (FieldInfo f : infos(nonlinearFields)) {
        // The search runs over the table as it grows and matches on the key text alone. With the
        // lists above it finds I, E and rolledShape, and those nonlinear entries are not added a
        // second time.
        const auto shared = std::find_if(crossSection.begin(), crossSection.end(),
                                         [&](const FieldInfo& g) { return std::string_view(g.key) == f.key; });
        if (shared != crossSection.end()) {
            // I and E serve both kinds of section; other shared fields keep their elastic meaning.
            if (f.key == std::string_view("I")) {
                // The shared entry was made from the elastic field, so its meaning and default are
                // rewritten to cover both kinds.
                shared->meaning = "moment of inertia (elastic: at the top when tapered)";
                shared->defaultText = "required (elastic), 0 (nonlinear)";
            } else if (f.key == std::string_view("E")) {
                shared->meaning = "Young's modulus (elastic: at the top when tapered; nonlinear: equivalent modulus)";
                shared->defaultText = "required (elastic), 0 (nonlinear)";
            }
            continue;
        }
        // type is the only required nonlinear field, so it alone ends up with the text "required
        // (nonlinear)".
        if (f.required) f.defaultText = "required (nonlinear)";
        f.required = false;
        crossSection.push_back(f);
    }
    // The capacity fields come after the nonlinear fields, and the five sub-table keys of a cross
    // section come last.
    for (const FieldInfo& f : infos(capacityFields)) crossSection.push_back(f);
    crossSection.push_back(tableInfo("top", Kind::table, "elastic: dimensions at the top"));
    crossSection.push_back(tableInfo("bottom", Kind::table, "elastic, tapered: dimensions at the bottom"));
    crossSection.push_back(tableInfo("rebars", Kind::tableArray, "nonlinear: the rebars"));
    crossSection.push_back(tableInfo("strands", Kind::tableArray, "nonlinear: the strands"));
    crossSection.push_back(tableInfo("eiTable", Kind::table, "nonlinear: its moment-curvature table"));
    std::vector<FieldInfo> eiTable = infos(eiTableFields);
    // Moment-curvature points are not required, unlike the factor rows and the curve points below,
    // which are.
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
    // The empty name stands for the top of a problem. dimensionFields, barFields, eiTable and
    // layerValueFields each appear under two section names, so both sections describe the same
    // fields.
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

// A limit or default as the reference and the messages show it: whole numbers in full.
std::string shown(double value) {
    // 32 characters hold any result: a whole number below 1e15 in magnitude has at most 16
    // characters with its sign, and %g output is short.
    char text[32];
    // Whole numbers print with %.0f, so 1000000 appears in full instead of %g's 1e+06. Others,
    // such as 1.0e-5, print with %g as 1e-05. For ±infinity, floor gives back the same value but
    // the magnitude test fails, so %g prints inf or -inf. A NaN fails the first test and also goes
    // to %g.
    if (value == std::floor(value) && std::fabs(value) < 1.0e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

// Gives the stage count and the continuation code of the problem at index among count problems of
// the file. The single form gives {1, 0}. Stages give {count, index + 1}: the second of three
// gives {3, 2}, and the last gives {3, 3}, a continuation equal to the stage count. The problems
// form gives 9 to every problem but the last and 0 to the last: of two, {1, 9} then {1, 0}.
ProblemDefaults defaultsOf(Form form, std::size_t index, std::size_t count) {
    switch (form) {
        case Form::single: return {1, 0};
        case Form::stages: return {static_cast<int>(count), static_cast<int>(index + 1)};
        case Form::problems: return {1, index + 1 < count ? 9 : 0};
    }
    // Reached only for a Form value outside the three cases; it returns a value-initialized
    // ProblemDefaults.
    return {};
}

// Returns 4 only when p-y curves are generated, no user curves are given and the problem has at
// least one wall section. A problem with user curves, without wall sections, or with p-y option 0
// or 1 gets 2. For example, p-y option 2 with two wall sections and no curves gives 4.
int defaultEarthPressureOption(const ProblemInput& p) {
    return p.control.pyOption == 2 && p.userPyCurves.empty() && !p.wallSections.empty() ? 4 : 2;
}


}  // namespace kestro::input::modelfile
