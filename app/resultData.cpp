// The machine-readable documents of a run: the JSON results and the CSV station and envelope tables.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "design/runDesign.h"
#include "documentUnits.h"
#include "resultDocuments.h"

namespace kestro::app {
namespace {

using nlohmann::json;

// Written as "schemaVersion" at the top of every JSON results document.
constexpr int resultsSchemaVersion = 2;

// An empty optional becomes JSON null, so the key is present either way.
json optionalNumber(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

// The stress unit follows the unit system alone: "lb/in2" for English units and "kN/m2" otherwise.
json unitsObject(const DocumentUnits& u) {
    return {{"system", u.english ? "English" : "SI"},
            {"depth", u.depth},
            {"length", u.length},
            {"force", u.force},
            {"moment", u.moment},
            {"stress", u.english ? "lb/in2" : "kN/m2"},
            {"basis", u.basis},
            {"analysisWidth", u.analysisWidth}};
}

// Only depths go through depthOf; stiffnesses, unit weights, strengths and loads are written as
// stored. The pressure layer's KpRankine appears under the key "Kp".
json wallObject(const ProblemDescription& p, const DocumentUnits& u) {
    json sections = json::array();
    for (const DescribedWallSection& s : p.wallSections) {
        sections.push_back({{"top", u.depthOf(s.top)},
                            {"bottom", u.depthOf(s.bottom)},
                            {"crossSection", s.crossSection},
                            {"name", s.name},
                            {"nonlinear", s.nonlinear},
                            {"EI", s.EI},
                            {"sectionModulus", optionalNumber(s.sectionModulus)},
                            {"momentCapacity", optionalNumber(s.momentCapacity)},
                            {"capacitySource", s.capacitySource}});
    }
    json layers = json::array();
    for (const DescribedSoilLayer& l : p.soilLayers) {
        layers.push_back({{"soilType", l.soilType},
                          {"top", u.depthOf(l.top)},
                          {"bottom", u.depthOf(l.bottom)},
                          {"unitWeight", l.unitWeight},
                          {"strength", l.strength},
                          {"phi", l.phi}});
    }
    json pressureLayers = json::array();
    for (const DescribedPressureLayer& l : p.pressureLayers) {
        pressureLayers.push_back({{"top", u.depthOf(l.top)},
                                  {"bottom", u.depthOf(l.bottom)},
                                  {"unitWeight", l.unitWeight},
                                  {"cohesion", l.cohesion},
                                  {"phi", l.phi},
                                  {"Ka", l.Ka},
                                  {"Kp", l.KpRankine}});
    }
    json surcharges = json::array();
    for (const DescribedSurcharge& s : p.surcharges) {
        // Kind codes 1, 2 and 3 become "point", "line" and "strip"; any other code becomes
        // "other".
        surcharges.push_back({{"kind", s.kind == 1 ? "point" : s.kind == 2 ? "line" : s.kind == 3 ? "strip" : "other"},
                              {"load", s.load},
                              {"horizontalDistance", s.horizontalDistance},
                              {"stripWidth", s.stripWidth},
                              {"verticalDistance", s.verticalDistance}});
    }
    // "earthPressure" is null for a problem that does not generate earth pressure. Readers
    // therefore test for null rather than for zero values.
    json generated = p.generatedEarthPressure ? json{{"WA", p.WA},
                                                     {"WP", p.WP},
                                                     {"waterTableBackfill", u.depthOf(p.waterTableBackfill)},
                                                     {"waterTableExcavation", u.depthOf(p.waterTableExcavation)},
                                                     {"backfillSlope", p.backfillSlope},
                                                     {"excavationSlope", p.excavationSlope},
                                                     {"uniformPressure", p.uniformPressure}}
                                              : json(nullptr);
    return {{"length", u.depthOf(p.wallLength)},
            {"incrementLength", p.incrementLength},
            {"sections", std::move(sections)},
            {"soilLayers", std::move(layers)},
            {"earthPressure", std::move(generated)},
            {"pressureLayers", std::move(pressureLayers)},
            {"surcharges", std::move(surcharges)}};
}

// Per-problem design checks: anchor forces, the structural maxima and the embedment check, each
// depth in the problem's depth unit.
json checksObject(const design::ProblemChecks& c, const DocumentUnits& u) {
    json anchors = json::array();
    for (const design::AnchorForce& a : c.anchors) {
        anchors.push_back({{"number", a.number},
                           {"depth", u.depthOf(a.depth)},
                           {"stationDepth", u.depthOf(a.stationDepth)},
                           {"angle", a.angle},
                           {"horizontalPerWidth", a.horizontalPerWidth},
                           {"horizontal", a.horizontal},
                           {"tendon", a.tendon},
                           {"capacity", optionalNumber(a.capacity)},
                           {"utilisation", optionalNumber(a.utilisation)}});
    }
    const design::StructuralCheck& s = c.structural;
    const design::EmbedmentCheck& e = c.embedment;
    // With no applicable embedment method, the factor, both moments and the pivot depth become
    // null. The method, reason, excavation depth and tip depth are still written.
    const bool applies = e.method != design::EmbedmentMethod::notApplicable;
    auto ifApplies = [&](double value) { return applies ? json(value) : json(nullptr); };
    auto ifDepth = [&](const std::optional<double>& value) {
        return value ? json(u.depthOf(*value)) : json(nullptr);
    };
    return {{"anchors", std::move(anchors)},
            {"structural",
             {{"maxUtilisation", optionalNumber(s.maxUtilisation)},
              {"maxUtilisationDepth", s.maxUtilisation ? json(u.depthOf(s.maxUtilisationDepth)) : json(nullptr)},
              {"maxStress", optionalNumber(s.maxStress)},
              {"maxStressDepth", s.maxStress ? json(u.depthOf(s.maxStressDepth)) : json(nullptr)}}},
            {"embedment",
             {{"method", design::methodName(e.method)},
              {"reason", e.reason},
              {"factorAppliesTo", applies ? json("passive resistance") : json(nullptr)},
              {"factorOfSafety", ifApplies(e.factorOfSafety)},
              {"drivingMoment", ifApplies(e.drivingMoment)},
              {"passiveMoment", ifApplies(e.passiveMoment)},
              {"pivotDepth", ifApplies(u.depthOf(e.pivotDepth))},
              {"excavationDepth", u.depthOf(e.excavationDepth)},
              {"tipDepth", u.depthOf(e.tipDepth)},
              {"embedmentForUnitFactor", ifDepth(e.embedmentForUnitFactor)},
              {"extendedEmbedment", ifDepth(e.extendedEmbedment)}}}};
}

// One group's envelope over its stages, written in the units passed in, which are those of the
// group's first problem.
json envelopeObject(const design::GroupDesign& g, const DocumentUnits& u, const std::vector<ProblemResults>& results) {
    const design::StageEnvelope& e = g.envelope;
    json stations = json::array();
    for (const design::EnvelopeStation& s : e.stations) {
        stations.push_back({{"station", s.station},
                            {"depth", u.depthOf(s.depth)},
                            {"deflectionMax", s.deflection.max},
                            {"deflectionMin", s.deflection.min},
                            {"momentMax", s.moment.max},
                            {"momentMin", s.moment.min},
                            {"shearMax", s.shear.max},
                            {"shearMin", s.shear.min},
                            {"soilReactionMax", s.soilReaction.max},
                            {"soilReactionMin", s.soilReaction.min},
                            {"deflectionMaxStage", s.deflection.maxStage},
                            {"deflectionMinStage", s.deflection.minStage},
                            {"momentMaxStage", s.moment.maxStage},
                            {"momentMinStage", s.moment.minStage},
                            {"shearMaxStage", s.shear.maxStage},
                            {"shearMinStage", s.shear.minStage},
                            {"soilReactionMaxStage", s.soilReaction.maxStage},
                            {"soilReactionMinStage", s.soilReaction.minStage}});
    }
    auto extreme = [&](const design::Extreme& x) {
        // A stage of 0 marks an extreme that no stage gave, and it is written as null instead of
        // an object.
        return x.stage == 0 ? json(nullptr) : json{{"value", x.value}, {"depth", u.depthOf(x.depth)}, {"stage", x.stage}};
    };
    const design::StructuralCheck& st = g.structural;
    json governing{{"maxUtilisation", optionalNumber(st.maxUtilisation)},
                   {"maxUtilisationDepth", st.maxUtilisation ? json(u.depthOf(st.maxUtilisationDepth)) : json(nullptr)},
                   {"maxStress", optionalNumber(st.maxStress)},
                   {"maxStressDepth", st.maxStress ? json(u.depthOf(st.maxStressDepth)) : json(nullptr)},
                   {"stage", st.stage == 0 ? json(nullptr) : json(st.stage)}};
    // g.embedment is an index into results, not a problem number. The problem number of that
    // result is written, so index 2 holding problem 5 writes 5.
    json embedmentStage = g.embedment ? json(results[*g.embedment].problemNumber) : json(nullptr);
    return {{"stages", e.stages},
            {"structural", std::move(governing)},
            {"leastEmbedmentFactorProblem", std::move(embedmentStage)},
            {"largest",
             {{"deflection", extreme(e.deflection)},
              {"moment", extreme(e.moment)},
              {"shear", extreme(e.shear)},
              {"soilReaction", extreme(e.soilReaction)}}},
            {"stations", std::move(stations)}};
}

}  // namespace

// Any state outside the three named cases, including none, gives "none".
const char* springStateName(SpringState state) {
    switch (state) {
        case SpringState::loading: return "loading";
        case SpringState::unloading: return "unloading";
        case SpringState::ultimate: return "ultimate";
        case SpringState::none: break;
    }
    return "none";
}

// Assesses the run here; the overload below takes a design already assessed from the same results.
std::string jsonResults(const std::string& name, const std::vector<ProblemResults>& results) {
    return jsonResults(name, results, design::assessRun(results));
}

std::string jsonResults(const std::string& name, const std::vector<ProblemResults>& results,
                        const design::RunDesign& design) {
    // KESTRO_VERSION is a preprocessor name that the build must define for this to compile.
    json document{{"schemaVersion", resultsSchemaVersion}, {"engineVersion", KESTRO_VERSION}, {"run", name}};
    json problems = json::array();
    // design.problems[i] is read in step with results[i], so the design must have been assessed
    // from this same results vector.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ProblemResults& r = results[i];
        // Each problem is written in its own units, and "units" records them, because a run may
        // change its unit system between stages. The CSV tables instead convert to the first
        // problem's units.
        const DocumentUnits u = documentUnits(r);
        json p{{"problem", r.problemNumber},
               {"stage", r.stageNumber},
               {"longTerm", r.longTerm},
               {"title", r.title},
               {"units", unitsObject(u)},
               {"solved", r.solved},
               {"verdict", r.verdict},
               {"iterations", r.iterations},
               {"deflectionChanges", r.deflectionChanges},
               {"excavationDepth", u.depthOf(r.excavationDepth)},
               {"wall", wallObject(r.problem, u)}};
        // A stage that started from the state of the stage before says so, with the deflection it
        // gained and the state of each spring; a problem without "staging" started undeflected.
        const bool cumulative = r.staging == Staging::cumulative;
        if (cumulative) p["staging"] = "cumulative";
        json stations = json::array();
        for (std::size_t s = 0; s < r.stations.size(); ++s) {
            const StationResult& st = r.stations[s];
            stations.push_back({{"station", st.station}, {"depth", u.depthOf(st.depth)}, {"deflection", st.deflection},
                                {"slope", st.slope}, {"moment", st.moment}, {"shear", st.shear},
                                {"soilReaction", st.soilReaction}, {"netForce", st.netForce}, {"EI", st.EI}});
            // A station gets "deflectionGained" only in a cumulative stage, and only when that
            // stage has an entry at this station's index.
            if (cumulative && s < r.deflectionGained.size()) stations.back()["deflectionGained"] = r.deflectionGained[s];
        }
        p["stations"] = std::move(stations);
        json tieBacks = json::array();
        for (const TieBackOutcome& t : r.tieBacks) {
            // "depth" is the input depth of the described tie-back with the same number, and
            // "stationDepth" is the depth of the station it was placed at. With no match both are
            // the station depth; with several matches the last one wins.
            double inputDepth = t.depth;
            for (const DescribedTieBack& d : r.problem.tieBacks) {
                if (d.number == t.number) inputDepth = d.depth;
            }
            // The three forces are written with their signs reversed from the results.
            tieBacks.push_back({{"number", t.number}, {"station", t.station}, {"depth", u.depthOf(inputDepth)},
                                {"stationDepth", u.depthOf(t.depth)}, {"horizontalForce", -t.horizontalForce},
                                {"tendonForce", -t.tendonForce}, {"anchorForce", -t.anchorForce}});
        }
        p["tieBacks"] = std::move(tieBacks);
        json restraints = json::array();
        for (const RestraintOutcome& t : r.restraints) {
            restraints.push_back({{"record", t.record}, {"station", t.station}, {"depth", u.depthOf(t.depth)},
                                  {"force", t.force}, {"moment", t.moment}});
        }
        p["restraints"] = std::move(restraints);
        json reactions = json::array();
        for (const NodeReaction& t : r.nodeReactions) {
            reactions.push_back({{"number", t.number}, {"station", t.station}, {"depth", u.depthOf(t.depth)},
                                 {"force", t.force}});
        }
        p["nodeReactions"] = std::move(reactions);
        json pressure = json::array();
        for (const PressureAtStation& t : r.drivingPressure) {
            pressure.push_back({{"station", t.station}, {"depth", u.depthOf(t.depth)}, {"total", t.total},
                                {"earth", t.earth}, {"water", t.water}, {"uniformSurcharge", t.uniformSurcharge},
                                {"listSurcharges", t.listSurcharges}, {"apparent", t.apparent},
                                {"waterBackfill", t.waterBackfill}, {"waterExcavation", t.waterExcavation}});
        }
        p["drivingPressure"] = std::move(pressure);
        json springs = json::array();
        for (const SpringAtStation& t : r.springs) {
            // Curve number 0 is written as null, and so is a paired curve number of 0.
            json curve = t.curve == 0 ? json(nullptr) : json(t.curve);
            json paired = t.pairedCurve == 0 ? json(nullptr) : json(t.pairedCurve);
            springs.push_back({{"station", t.station}, {"depth", u.depthOf(t.depth)}, {"curve", curve},
                               {"pairedCurve", paired}, {"secantStiffness", t.secantStiffness},
                               {"resistance", t.resistance}, {"mobilisation", t.mobilisation}});
            if (cumulative) springs.back()["state"] = springStateName(t.state);
        }
        p["springs"] = std::move(springs);
        p["checks"] = checksObject(design.problems[i], u);
        problems.push_back(std::move(p));
    }
    document["problems"] = std::move(problems);
    json envelopes = json::array();
    for (const design::GroupDesign& g : design.groups) {
        // g.problems holds indices into results, and front() needs each group to hold at least
        // one. The group's envelope uses its first problem's units.
        envelopes.push_back(envelopeObject(g, documentUnits(results[g.problems.front()]), results));
    }
    document["envelopes"] = std::move(envelopes);
    // Titles come from the input file as bytes: a byte that is not UTF-8 is replaced, not fatal.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

namespace {

// Factors that bring a problem's values into the units of the CSV header (those of the run's first
// problem): a run may change its unit system between stages.
struct CsvScale {
    // Each factor is 1 when the problem and the header share a unit system; perWidth is 1 when
    // they share a width basis.
    double depth = 1.0;
    double length = 1.0;
    double force = 1.0;
    double perWidth = 1.0;  // for a problem whose width basis differs from the header's
};

// Exact inch in metres; the next constant is one pound-force in kilonewtons.
constexpr double metresPerInch = 0.0254;
constexpr double kilonewtonsPerPound = 4.4482216152605e-3;

// The width a problem's per-width values stand for, in metres.
double basisWidth(const DocumentUnits& u) {
    // A per-metre basis stands for 1 m, and a per-foot basis for 12 × 0.0254 = 0.3048 m. Any other
    // basis is the analysis width, in inches under English units and in metres otherwise.
    if (u.basisSuffix == "per_m") return 1.0;
    if (u.basisSuffix == "per_ft") return 12.0 * metresPerInch;
    return u.english ? u.analysisWidth * metresPerInch : u.analysisWidth;
}

CsvScale csvScale(const DocumentUnits& from, const DocumentUnits& to) {
    CsvScale s;
    if (from.english != to.english) {
        s.length = from.english ? metresPerInch : 1.0 / metresPerInch;
        s.force = from.english ? kilonewtonsPerPound : 1.0 / kilonewtonsPerPound;
        s.depth = from.english ? 12.0 * metresPerInch : 1.0 / (12.0 * metresPerInch);
    }
    // Per-width values are rescaled by the ratio of basis widths; a per-foot value under a
    // per-metre header gets 1 / 0.3048 ≈ 3.281. A problem whose basis width is not positive keeps
    // a factor of 1.
    if (from.basis != to.basis && basisWidth(from) > 0.0) s.perWidth = basisWidth(to) / basisWidth(from);
    return s;
}

// Each column name carries its unit, and the per-width columns also carry the basis suffix. Depth,
// deflection and slope carry no basis.
std::string stationHeader(const DocumentUnits& u) {
    const std::string basis = "_" + u.basisSuffix;
    return "problem,stage,station,depth_" + std::string(u.depth) + ",deflection_" + u.length +
           ",slope_rad,moment_" + columnUnit(u.moment) + basis + ",shear_" + columnUnit(u.force) + basis +
           ",soil_reaction_" + columnUnit(u.perLength) + basis + ",net_force_" + columnUnit(u.force) + basis +
           ",EI_" + columnUnit(u.english ? "lb-in2" : "kN-m2") + basis + "\n";
}

// Scientific notation with seven significant digits, so 1234.5 becomes "1.234500e+03".
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6e", value);
    return text;
}

}  // namespace

std::string csvResults(const std::vector<ProblemResults>& results) {
    // With no results, the file is the header alone, built from default units.
    if (results.empty()) return stationHeader(DocumentUnits{});
    const DocumentUnits header = documentUnits(results.front());
    std::string s = stationHeader(header);
    // Stages that carried their state add the deflection gained in the stage and the spring's state.
    const bool cumulative = std::any_of(results.begin(), results.end(),
                                        [](const ProblemResults& r) { return r.staging == Staging::cumulative; });
    // The two extra column names go just before the header's closing newline.
    if (cumulative) s.insert(s.size() - 1, ",deflection_gained_" + std::string(header.length) + ",spring_state");
    for (const ProblemResults& r : results) {
        const DocumentUnits u = documentUnits(r);
        const CsvScale k = csvScale(u, header);
        for (std::size_t i = 0; i < r.stations.size(); ++i) {
            const StationResult& st = r.stations[i];
            char depth[40];
            // Depth uses %.6g, so 12.5 prints as "12.5" while the results use the fixed scientific
            // form.
            std::snprintf(depth, sizeof depth, "%.6g", u.depthOf(st.depth) * k.depth);
            // Compound units take products of the factors: moment force × length, soil reaction
            // force ÷ length, EI force × length². For an English problem under an SI header, a
            // moment in lb-in gets ×0.0044482 × 0.0254 to become kN-m.
            s += std::to_string(r.problemNumber) + "," + std::to_string(r.stageNumber) + "," +
                 std::to_string(st.station) + "," + depth + "," + number(st.deflection * k.length) + "," +
                 number(st.slope) + "," + number(st.moment * k.force * k.length * k.perWidth) + "," +
                 number(st.shear * k.force * k.perWidth) + "," +
                 number(st.soilReaction * k.force / k.length * k.perWidth) + "," +
                 number(st.netForce * k.force * k.perWidth) + "," +
                 number(st.EI * k.force * k.length * k.length * k.perWidth);
            if (cumulative) {
                // Rows of non-cumulative stages in a cumulative file leave both extra fields empty
                // but keep the commas, so each row has as many fields as the header. The spring
                // state is written only when that station has a spring entry.
                const bool carried = r.staging == Staging::cumulative && i < r.deflectionGained.size();
                s += "," + (carried ? number(r.deflectionGained[i] * k.length) : std::string()) + "," +
                     (carried && i < r.springs.size() ? springStateName(r.springs[i].state) : "");
            }
            s += "\n";
        }
    }
    return s;
}

std::string csvEnvelopes(const std::vector<ProblemResults>& results) {
    return csvEnvelopes(results, design::assessRun(results));
}

// Uses the same header units and scaling as csvResults, so both tables of a run agree when they
// are read side by side.
std::string csvEnvelopes(const std::vector<ProblemResults>& results, const design::RunDesign& design) {
    const DocumentUnits header = results.empty() ? DocumentUnits{} : documentUnits(results.front());
    const std::string basis = "_" + header.basisSuffix;
    std::string s = "group,station,depth_" + std::string(header.depth);
    for (const std::string& q : {"deflection_" + std::string(header.length),
                                 "moment_" + columnUnit(header.moment) + basis,
                                 "shear_" + columnUnit(header.force) + basis,
                                 "soil_reaction_" + columnUnit(header.perLength) + basis}) {
        s += "," + q + "_max," + q + "_min";
    }
    s += ",deflection_max_stage,deflection_min_stage,moment_max_stage,moment_min_stage,shear_max_stage,"
         "shear_min_stage,soil_reaction_max_stage,soil_reaction_min_stage\n";
    // Groups are numbered from 1 in the order of design.groups.
    int groupNumber = 0;
    for (const design::GroupDesign& g : design.groups) {
        ++groupNumber;
        const DocumentUnits u = documentUnits(results[g.problems.front()]);
        const CsvScale k = csvScale(u, header);
        for (const design::EnvelopeStation& e : g.envelope.stations) {
            char depth[40];
            std::snprintf(depth, sizeof depth, "%.6g", u.depthOf(e.depth) * k.depth);
            // Writes the maximum, then the minimum, of one quantity, both with the same scale
            // factor.
            auto pair = [&](const design::EnvelopeValue& v, double scale) {
                return "," + number(v.max * scale) + "," + number(v.min * scale);
            };
            s += std::to_string(groupNumber) + "," + std::to_string(e.station) + "," + depth +
                 pair(e.deflection, k.length) + pair(e.moment, k.force * k.length * k.perWidth) +
                 pair(e.shear, k.force * k.perWidth) + pair(e.soilReaction, k.force / k.length * k.perWidth);
            // Stage numbers are written as they are, with no scaling, in the order deflection,
            // moment, shear, soil reaction, maximum before minimum.
            for (const design::EnvelopeValue* v : {&e.deflection, &e.moment, &e.shear, &e.soilReaction}) {
                s += "," + std::to_string(v->maxStage) + "," + std::to_string(v->minStage);
            }
            s += "\n";
        }
    }
    return s;
}

}  // namespace kestro::app
