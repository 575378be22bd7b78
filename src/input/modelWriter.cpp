// The model file's writer: the records of a run written as a model file that reads back to them.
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
#include "input/modelFields.h"
#include "input/modelNesting.h"
#include "input/nearestName.h"
#include "input/unitTraps.h"
#include "model/problemData.h"
#include "model/stiffnessAndLoad.h"

namespace kestro::input {

using namespace modelfile;

namespace {

std::string tomlString(const std::string& text) {
    std::string result = "\"";
    for (const char ch : text) {
        // The cast keeps bytes above 0x7f from comparing as negative chars, which would fall under
        // the test below 0x20 and get escaped one byte at a time.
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
    std::string text = exactText(value);
    // Without a point or exponent, TOML would read "3" back as an integer, so it becomes "3.0". A
    // text holding an 'n', as inf or nan would, is left as it is.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Builds the TOML text of one problem in text_. Each bare number is written in the default unit of
// units_, and that unit's name goes in a trailing comment.
class ModelWriter {
public:
    explicit ModelWriter(UnitSystem units) : units_(units) {}

    void header(const std::string& name, bool array) {
        // A blank line goes before every table after the first, never at the very start.
        if (!text_.empty()) text_ += '\n';
        text_ += array ? "[[" + name + "]]\n" : "[" + name + "]\n";
    }
    void value(const std::string& key, const std::string& value, const std::string& comment = "") {
        text_ += key + " = " + value;
        if (!comment.empty()) text_ += "  # " + comment;
        text_ += '\n';
    }
    template <class R>
    void fields(const std::vector<Field<R>>& fields, const R& constRecord) {
        // The Field accessors are called with a non-const record, so the const is cast away here.
        R& record = const_cast<R&>(constRecord);
        for (const Field<R>& f : fields) {
            // A field equal to its default in this unit system is left out unless it is required,
            // and the reader then supplies the same default again.
            const double fallback = units_ == UnitSystem::si ? f.info.siDefault : f.info.englishDefault;
            if (f.integer) {
                const int v = f.integer(record);
                // An integer field is compared with the default truncated to int, so a default of
                // 1.0 matches 1.
                if (f.info.required || v != static_cast<int>(fallback)) value(f.info.key, std::to_string(v));
            } else if (f.real) {
                const double v = f.real(record);
                // -0.0 == 0.0 is true, so the sign is compared too: a negative zero against a
                // default of 0.0 is still written and keeps its sign when read back.
                if (f.info.required || v != fallback || std::signbit(v) != std::signbit(fallback)) {
                    value(f.info.key, realText(v), defaultUnit(f.info.quantity, units_));
                }
            } else if (f.optionalReal) {
                // An optional real is written whenever it holds a value, even one equal to a
                // default.
                if (const std::optional<double>& v = f.optionalReal(record)) {
                    value(f.info.key, realText(*v), defaultUnit(f.info.quantity, units_));
                }
            } else {
                std::string v = f.text(record);
                // Trailing blanks are cut, so "ABC  " becomes "ABC". An all-blank text is erased
                // from 0, becomes empty and leaves the key out.
                v.erase(v.find_last_not_of(' ') == std::string::npos ? 0 : v.find_last_not_of(' ') + 1);
                if (!v.empty()) value(f.info.key, tomlString(v));
            }
        }
    }
    // Renders a record as an inline table such as "{ a = 1, b = 2.5 }". Integer and text fields
    // are always included, while a real of +0.0 is skipped; -0.0 is kept.
    template <class R>
    std::string inlineTable(const std::vector<Field<R>>& fields, const R& constRecord) const {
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
        // With no fields written, the result is "{ }" rather than "{  }".
        return "{ " + result + (result.empty() ? "}" : " }");
    }
    // Writes a TOML array of arrays, one row per line. The opening line carries a comment naming
    // each column with its default unit, and a column whose quantity has an empty unit shows its
    // name alone. The trailing comma after the last row is allowed in TOML arrays.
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

// Each point becomes a row with the moment first, then the curvature.
std::vector<std::vector<double>> tableRows(const NonlinearEITable& table) {
    std::vector<std::vector<double>> rows;
    for (const MomentCurvaturePoint& point : table.points) rows.push_back({point.moment, point.curvature});
    return rows;
}

// The points array is written only when the table has points, so an empty table gets its header
// and scalar fields alone.
void writeEITable(ModelWriter& out, const std::string& name, bool array, const NonlinearEITable& table) {
    out.header(name, array);
    out.fields(eiTableFields, table);
    if (!table.points.empty()) out.rows("points", tableRows(table), eiTableColumns);
}

// Writes every table of one problem. With an empty prefix the tables are top-level, as in [wall].
// Otherwise the problem opens with [[prefix]] and every table is nested under it, as in
// [prefix.wall]. The defaults decide whether continuation and stageCount need writing.
void writeProblem(ModelWriter& out, const std::string& prefix, const ProblemInput& p, const ProblemDefaults& defaults) {
    const auto name = [&](const char* section) { return prefix.empty() ? std::string(section) : prefix + "." + section; };
    const ControlParameters& c = p.control;
    const bool si = c.unitFlag == 2;
    if (!prefix.empty()) out.header(prefix, true);
    if (!p.title.empty()) out.value("title", tomlString(p.title));
    // The unit system is always written, since every bare number after it depends on it.
    out.value("units", si ? "\"SI\"" : "\"English\"");
    if (p.continuationCode != defaults.continuationCode) out.value("continuation", std::to_string(p.continuationCode));

    // [options] appears only when an option differs from its default.
    const std::size_t beforeOptions = out.text().size();
    out.header(name("options"), false);
    // The text size is noted before and after the [options] header. If nothing is added after the
    // header, the truncation further down removes the header along with the blank line before it.
    const std::size_t optionsStart = out.text().size();
    // The earth pressure option is written where it differs from the one the reader would take.
    if (c.earthPressureOption != defaultEarthPressureOption(p)) {
        out.value("earthPressure", std::to_string(c.earthPressureOption));
    }
    out.fields(std::vector<Field<ControlParameters>>(optionFields.begin() + 1, optionFields.end()), c);
    if (p.curves) out.value("curves", std::string("\"") + curveDensityName(*p.curves) + "\"");
    // A deck's rule for inclined tie-backs is written, so that the model keeps the deck's results.
    const bool inclined =
        std::any_of(p.tieBacks.begin(), p.tieBacks.end(), [](const TieBack& t) { return t.angle != 0.0; });
    // With every tie-back angle at 0 the rule is left out, and it is also left out when it is
    // cosine-squared.
    if (inclined && p.tieBackStiffness != TieBackStiffness::cosineSquared) out.value("tieBackStiffness", "\"cos\"");
    if (p.staging) out.value("staging", *p.staging == Staging::cumulative ? "\"cumulative\"" : "\"independent\"");
    out.fields(analysisOptionFields, p);
    if (c.stageCount != defaults.stageCount) out.value("stageCount", std::to_string(c.stageCount));
    const std::pair<const char*, std::size_t> lists[] = {
        {"specifiedPointCount", p.specifiedConditions.size()}, {"wallSectionCount", p.wallSections.size()},
        {"crossSectionCount", p.crossSections.size()},         {"pyFactorCount", p.pyFactors.rows.size()},
        {"userPyCurveCount", p.userPyCurves.size()},           {"userEISetCount", p.userEISets.size()},
        {"tieBackCount", p.tieBacks.size()}};
    // Each count override is written only when the control's count differs from the length of its
    // list. Three tie-backs with tieBackCount 3 write nothing, while tieBackCount 2 with three
    // tie-backs writes "tieBackCount = 2".
    for (const auto& [key, member] : countOverrides) {
        for (const auto& [listKey, size] : lists) {
            if (std::string_view(listKey) == key && c.*member != static_cast<int>(size)) {
                out.value(key, std::to_string(c.*member));
            }
        }
    }
    if (out.text().size() == optionsStart) out.text().resize(beforeOptions);

    out.header(name("wall"), false);
    out.fields(wallFields, p.wall);
    for (const SpecifiedCondition& s : p.specifiedConditions) {
        out.header(name("specifiedPoints"), true);
        out.fields(specifiedPointFields, s);
    }
    // Everything from the sections through the soil is written only when the problem has wall
    // section records.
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
                // An untapered section (tapered below 1) drops IBottom and EBottom and writes only
                // its top dimensions, while a tapered one also writes its bottom ones.
                if (s.tapered < 1) {
                    std::erase_if(elastic, [](const Field<CrossSection>& f) {
                        return std::string_view(f.info.key) == "IBottom" || std::string_view(f.info.key) == "EBottom";
                    });
                }
                out.fields(elastic, s);
                // The dimension tables' comment gives mm for SI and in for English problems.
                out.value("top", out.inlineTable(dimensionFields, s.elastic.top), si ? "mm" : "in");
                if (s.tapered >= 1) out.value("bottom", out.inlineTable(dimensionFields, s.elastic.bottom), si ? "mm" : "in");
            } else {
                out.fields(nonlinearFields, s);
                // The loop stops at the smaller of the stated count and the stored bars, so a
                // count above the vector's size never indexes past its end.
                for (int i = 0; i < s.nonlinear.rebarCount && i < static_cast<int>(s.nonlinear.rebars.size()); ++i) {
                    out.header(name("crossSections") + ".rebars", true);
                    out.fields(barFields, s.nonlinear.rebars[static_cast<std::size_t>(i)]);
                }
                for (int i = 0; i < s.nonlinear.strandCount && i < static_cast<int>(s.nonlinear.strands.size()); ++i) {
                    out.header(name("crossSections") + ".strands", true);
                    out.fields(barFields, s.nonlinear.strands[static_cast<std::size_t>(i)]);
                }
            }
            // A table with no points and zero axial thrust is left out entirely.
            if (!s.table.points.empty() || s.table.axialThrust != 0.0) {
                writeEITable(out, name("crossSections") + ".eiTable", false, s.table);
            }
        }
        // User EI sets are written only when the control count is positive, even if the list holds
        // sets.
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
        // The p-y factor table is likewise gated by the control's count rather than the row list;
        // each row is written as depth, p factor, y factor.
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
            // The sign is compared as well, so a -0.0 free height against an excavation depth of
            // 0.0 is still written.
            if (freeHeight != p.wall.excavationDepth || std::signbit(freeHeight) != std::signbit(p.wall.excavationDepth)) {
                out.value("freeHeight", realText(freeHeight), defaultUnit(Quantity::length, out.units()));
            }
            // freeHeight is written by its own rule above, and the field list follows from its
            // second entry onwards.
            out.fields(std::vector<Field<EarthPressureSetting>>(earthPressureFields.begin() + 1, earthPressureFields.end()),
                       p.earthPressure);
            out.header(name("water"), false);
            // The water fields are read from the same earth pressure setting but are written as a
            // table of their own.
            out.fields(waterFields, p.earthPressure);
            for (const SurchargeLoad& s : p.surcharges) {
                SurchargeLoad asGiven = s;
                if (si) {
                    // SI surcharge lengths are written in millimetres, through millimetresOf, on a
                    // copy so that the problem itself stays unchanged.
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
                // The drainage key appears only when it is not byType.
                if (layer.drainage != Drainage::byType) {
                    out.value("drainage", std::string("\"") + drainageName(layer.drainage) + "\"");
                }
                out.value("top", out.inlineTable(layerValueFields, layer.top));
                out.value("bottom", out.inlineTable(layerValueFields, layer.bottom));
            }
        }
    }
    // p-y curves are written outside the wall-section block, so they appear even without section
    // records. Each point row is y first, then p.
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

}  // namespace

std::string writeModel(const RunInput& run) {
    const std::size_t count = run.problems.size();
    // One problem gives the single form with no prefix. Several give "stages" when the first
    // problem is staged, and "problems" otherwise. An empty run yields only the heading comment.
    const Form form = count == 1 ? Form::single
                      : !run.problems.empty() && run.problems.front().control.isStaged() ? Form::stages
                                                                                          : Form::problems;
    std::string text = "# Kestro model file: the problem's input with named fields (docs/model-reference.md).\n";
    for (std::size_t i = 0; i < count; ++i) {
        const ProblemInput& problem = run.problems[i];
        // Each problem gets its own writer, so each is written in its own unit system.
        ModelWriter out(problem.control.unitSystem());
        const std::string prefix = form == Form::single ? "" : form == Form::stages ? "stages" : "problems";
        // defaultsOf supplies the defaults for the problem's position within the run, which decide
        // whether continuation and stageCount are written.
        writeProblem(out, prefix, problem, defaultsOf(form, i, count));
        text += "\n" + out.text();
    }
    return text;
}

// Gives one entry per problem, in order, holding the capacities, drainage, curve, staging and
// stiffness choices exactly as given, each marked as coming from a model file.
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
        // A stage's staging holds for the later stages that give none.
        given.staging = p.staging;
        // The entry just added is last, so the one at size - 2 is the previous problem's.
        // Inheritance chains: with stage 1 cumulative and stages 2 and 3 giving none, stage 2
        // takes cumulative and stage 3 takes it from stage 2.
        if (!given.staging && result.size() >= 2) given.staging = result[result.size() - 2].staging;
    }
    return result;
}

}  // namespace kestro::input
