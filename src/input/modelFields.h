// The field table of the model file: the meaning, unit, limits and default of every field, which
// the reader, the writer, the reference and the schema share.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input/modelUnits.h"
#include "model/problemData.h"
#include "model/stiffnessAndLoad.h"

namespace kestro::input::modelfile {

constexpr double infinity = std::numeric_limits<double>::infinity();

enum class Kind { integer, real, text, rows, table, tableArray };

struct Column {
    const char* name;
    Quantity quantity;
};

// How one field of the model file reads: its meaning, unit, limits and default.
struct FieldInfo {
    const char* key = "";
    Kind kind = Kind::real;
    Quantity quantity = Quantity::none;
    const char* meaning = "";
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

template <class R>
struct Field {
    FieldInfo info;
    int& (*integer)(R&) = nullptr;
    double& (*real)(R&) = nullptr;
    std::string& (*text)(R&) = nullptr;
    std::optional<double>& (*optionalReal)(R&) = nullptr;  // a value the deck has no field for
};

// [options]: the options of the control record. The counts of the control record follow from the
// lists of the model; a count is given here only where the deck's count differs from its list.
extern const std::vector<Field<ControlParameters>> optionFields;
// Fields of [options] beyond the control record: analysis choices the deck has no field for, which
// the model file alone carries to the run (absent when left out).
extern const std::vector<Field<ProblemInput>> analysisOptionFields;
extern const std::vector<std::pair<const char*, int ControlParameters::*>> countOverrides;
extern const std::vector<Field<WallModel>> wallFields;
extern const std::vector<Field<SpecifiedCondition>> specifiedPointFields;
extern const std::vector<Field<WallSection>> sectionFields;
extern const std::vector<Field<CrossSection>> crossSectionFields;
extern const std::vector<Field<CrossSection>> elasticFields;
// The capacity of any cross section for the structural check of the results; the deck has none.
extern const std::vector<Field<CrossSection>> capacityFields;
extern const std::vector<Field<ElasticDimensions>> dimensionFields;
extern const std::vector<Field<CrossSection>> nonlinearFields;
extern const std::vector<Field<Bar>> barFields;
extern const std::vector<Field<NonlinearEITable>> eiTableFields;
extern const std::vector<Column> eiTableColumns;
extern const std::vector<Field<LoadRecord>> loadFields;
extern const std::vector<Field<RestraintInput>> restraintFields;
extern const std::vector<Field<TieBack>> tieBackFields;
extern const std::vector<Field<PyFactors>> pyFactorFields;
extern const std::vector<Column> pyFactorColumns;
extern const std::vector<Column> pressureTableColumns;
extern const std::vector<Field<EarthPressureSetting>> earthPressureFields;
extern const std::vector<Field<EarthPressureSetting>> waterFields;
extern const std::vector<Field<SurchargeLoad>> surchargeFields;
extern const std::vector<Field<SoilProfileInput>> soilFields;
extern const std::vector<Field<SoilLayerInput>> layerFields;
extern const std::vector<Field<SoilLayerValues>> layerValueFields;
extern const std::vector<Field<UserPyCurveInput>> pyCurveFields;
extern const std::vector<Column> pyPointColumns;

const char* curveDensityName(CurveDensity density);
FieldInfo curvesInfo();
FieldInfo drainageInfo();
const char* drainageName(Drainage drainage);
FieldInfo tieBackStiffnessInfo();
FieldInfo stagingInfo();
// Fields of [options] that are read by hand: their defaults depend on the form of the file.
FieldInfo stageCountInfo();

// A section of the model file for the reference and the schema.
struct SectionDoc {
    std::string path;  // "wall", "tieBacks[]", "soil.layers[].top"
    const char* meaning;
    std::vector<FieldInfo> fields;
};

// Every section of a problem, in the order the writer writes them.
std::vector<SectionDoc> sectionDocs();

// A limit or default as the reference and the messages show it: whole numbers in full.
std::string shown(double value);

// The earth pressure option a problem takes when it gives none: the retained soil pushes back (4)
// wherever p-y curves are generated and no user curves are given, which option 4 would drop.
int defaultEarthPressureOption(const ProblemInput& p);

// What the form of the file makes of the fields a problem may leave out.
struct ProblemDefaults {
    int stageCount = 1;
    int continuationCode = 0;
};

// The form of a file of `count` problems: one problem at the top, [[stages]] or [[problems]].
enum class Form { single, stages, problems };

ProblemDefaults defaultsOf(Form form, std::size_t index, std::size_t count);

}  // namespace kestro::input::modelfile
