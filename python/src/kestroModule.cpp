// The extension module kestro._kestro: the in-memory engine, the model file and the cases of a study, as Python objects.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <ctime>
#include <filesystem>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "design/anchorForces.h"
#include "design/embedment.h"
#include "design/structuralCheck.h"
#include "documentUnits.h"
#include "input/deckDocument.h"
#include "input/modelFile.h"
#include "kestro/engine.h"
#include "modelTree.h"
#include "resultDocuments.h"

namespace py = pybind11;

namespace kestro::python {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Each thread runs its analyses on an engine of its own.
Engine& threadEngine() {
    thread_local Engine engine;
    return engine;
}

// The texts of a run are bytes as the files hold them; each byte is one character in Python, so
// that a text written back in Latin-1 is the same file.
py::str latin1(const std::string& text) {
    return py::reinterpret_steal<py::str>(PyUnicode_DecodeLatin1(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr));
}

// A fault of the input as Python receives it: (path, line, message).
using Fault = std::tuple<std::string, int, std::string>;

std::vector<Fault> faultsOf(const std::vector<input::ModelError>& errors) {
    std::vector<Fault> faults;
    for (const input::ModelError& e : errors) faults.emplace_back(e.path, e.line, e.message);
    return faults;
}

Fault faultOf(const input::InputError& error) {
    std::string path = error.problemNumber > 0 ? "problem " + std::to_string(error.problemNumber) : std::string();
    if (!error.record.empty()) path += (path.empty() ? "" : ", ") + error.record;
    if (error.valueNumber > 0) path += ", value " + std::to_string(error.valueNumber);
    return {path, error.line, error.message()};
}

const char* outcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::solved: return "solved";
        case RunOutcome::noSolution: return "no solution";
        case RunOutcome::stopped: return "stopped";
        case RunOutcome::startUpFailed: return "start-up failed";
        case RunOutcome::processStop: return "process stop";
        case RunOutcome::workArrayFailure: return "work array failure";
        case RunOutcome::writeFailed: return "write failed";
    }
    return "unknown";
}

// A finished run, shared with the Python objects drawn from it.
struct RunHandle {
    std::shared_ptr<const RunResult> result;
    std::vector<Fault> faults;  // the input's faults when it could not be read; the run is then empty
};

struct RunRequest {
    std::string inputName = "input.dat";  // the names the report header and messages show
    std::string reportName = "input.out";
    std::string plotName = "input.plt";
    bool keepReport = true;
    bool keepPlotFile = false;
    bool keepIterationLog = false;
    std::optional<LocalDateTime> at;
    Staging staging = Staging::independent;  // cumulative carries the state of each stage into the next
};

RunOptions optionsOf(const RunRequest& request) {
    RunOptions options;
    options.inputName = request.inputName;
    options.reportName = request.reportName;
    options.plotName = request.plotName;
    options.versionText = KESTRO_VERSION;
    options.keepReport = request.keepReport;
    options.keepPlotFile = request.keepPlotFile;
    options.keepIterationLog = request.keepIterationLog;
    options.analysis.staging = request.staging;
    if (request.at) {
        const LocalDateTime at = *request.at;
        options.clock = [at] { return at; };
    }
    return options;
}

// Analyses a deck. Where the run stopped on input the deck reader cannot read, the reader's fault
// comes back beside the run; a stop the input asks for is no fault.
RunHandle runDeck(const std::string& text, const RunRequest& request) {
    RunHandle handle;
    auto result = std::make_shared<RunResult>(threadEngine().run(text, optionsOf(request)));
    if (result->outcome == RunOutcome::stopped) {
        const auto deck = input::readDeck(text, request.inputName);
        if (!deck) handle.faults.push_back(faultOf(deck.error()));
    }
    handle.result = std::move(result);
    return handle;
}

RunHandle runModel(const std::string& text, const RunRequest& request) {
    const input::ModelReadResult model = input::readModel(text, request.inputName);
    if (!model.errors.empty()) return RunHandle{nullptr, faultsOf(model.errors)};
    RunOptions options = optionsOf(request);
    options.analysis.capacities = input::givenCapacities(model.run);  // beside the deck, which has none
    return RunHandle{std::make_shared<RunResult>(threadEngine().run(input::writeDeck(model.run), options)), {}};
}

// ---- Results as columns ----

using Columns = std::vector<std::pair<std::string, std::vector<double>>>;

py::dict dictOf(const Columns& columns) {
    py::dict out;
    for (const auto& [name, values] : columns) out[py::str(name)] = py::array_t<double>(values.size(), values.data());
    return out;
}

py::object optionalNumber(const std::optional<double>& value) {
    return value ? py::object(py::float_(*value)) : py::object(py::none());
}

py::dict unitsOf(const app::DocumentUnits& u) {
    py::dict units;
    units["system"] = u.english ? "English" : "SI";
    units["depth"] = u.depth;
    units["length"] = u.length;
    units["force"] = u.force;
    units["moment"] = u.moment;
    units["per_length"] = u.perLength;
    units["basis"] = u.basis;
    units["analysis_width"] = u.analysisWidth;
    return units;
}

// What a problem came to, in a few numbers: built for every problem of a run.
py::dict summaryOf(const RunResult& run, std::size_t index) {
    const ProblemResults& r = run.results.at(index);
    const ProblemSummary& s = run.problems.at(index);
    const app::DocumentUnits u = app::documentUnits(r);
    py::dict p;
    p["problem"] = r.problemNumber;
    p["stage"] = r.stageNumber;
    p["long_term"] = r.longTerm;
    p["title"] = latin1(r.title);
    p["units"] = unitsOf(u);
    p["solved"] = r.solved;
    p["verdict"] = latin1(r.verdict);
    p["iterations"] = r.iterations;
    p["excavation_depth"] = u.depthOf(r.excavationDepth);
    p["max_deflection"] = s.maxDeflection;
    p["max_deflection_depth"] = u.depthOf(s.maxDeflectionDepth);
    p["max_moment"] = s.maxMoment;
    p["max_moment_depth"] = u.depthOf(s.maxMomentDepth);
    return p;
}

// The tables of a problem, built when Python first asks for one of them.
py::dict tablesOf(const RunResult& run, std::size_t index) {
    const ProblemResults& r = run.results.at(index);
    const app::DocumentUnits u = app::documentUnits(r);
    const std::string basis = "_" + u.basisSuffix;
    const std::string depth = std::string("_") + u.depth;
    const std::string force = "_" + app::columnUnit(u.force);
    const std::string perLength = "_" + app::columnUnit(u.perLength);

    py::dict p;
    p["deflection_changes"] = r.deflectionChanges;
    const bool cumulative = r.staging == Staging::cumulative;
    p["staging"] = cumulative ? "cumulative" : "independent";

    Columns stations = {{"station", {}}, {"depth" + depth, {}}, {std::string("deflection_") + u.length, {}},
                        {"slope_rad", {}}, {"moment_" + app::columnUnit(u.moment) + basis, {}},
                        {"shear" + force + basis, {}}, {"soil_reaction" + perLength + basis, {}},
                        {"net_force" + force + basis, {}},
                        {"EI_" + app::columnUnit(u.english ? "lb-in2" : "kN-m2") + basis, {}}};
    for (const StationResult& st : r.stations) {
        const double row[] = {double(st.station), u.depthOf(st.depth), st.deflection, st.slope, st.moment,
                              st.shear, st.soilReaction, st.netForce, st.EI};
        for (std::size_t c = 0; c < stations.size(); ++c) stations[c].second.push_back(row[c]);
    }
    // A cumulative stage: the deflection it gained, beside the total.
    if (cumulative) stations.push_back({std::string("deflection_gained_") + u.length, r.deflectionGained});
    p["stations"] = dictOf(stations);

    py::list tieBacks;
    for (const design::AnchorForce& a : design::anchorForces(r)) {
        py::dict t;
        t["number"] = a.number;
        t[py::str("depth" + depth)] = u.depthOf(a.depth);
        t["station"] = a.station;
        t[py::str("station_depth" + depth)] = u.depthOf(a.stationDepth);
        t["angle_deg"] = a.angle;
        t[py::str("horizontal" + force + basis)] = a.horizontalPerWidth;
        t[py::str("horizontal" + force)] = a.horizontal;
        t[py::str("tendon" + force)] = a.tendon;
        t[py::str("capacity" + force)] = optionalNumber(a.capacity);
        t["utilisation"] = optionalNumber(a.utilisation);
        tieBacks.append(t);
    }
    p["tie_backs"] = tieBacks;

    Columns springs = {{"station", {}}, {"depth" + depth, {}}, {"curve", {}}, {"paired_curve", {}},
                       {"secant_stiffness" + perLength + "_per_" + u.length + basis, {}},
                       {"resistance" + perLength + basis, {}}, {"mobilisation", {}}};
    for (const SpringAtStation& sp : r.springs) {
        const double row[] = {double(sp.station), u.depthOf(sp.depth), double(sp.curve), double(sp.pairedCurve),
                              sp.secantStiffness, sp.resistance, sp.mobilisation};
        for (std::size_t c = 0; c < springs.size(); ++c) springs[c].second.push_back(row[c]);
    }
    p["springs"] = dictOf(springs);
    if (cumulative) {
        py::list states;
        for (const SpringAtStation& sp : r.springs) states.append(app::springStateName(sp.state));
        p["spring_states"] = states;
    }

    Columns pressure = {{"station", {}}, {"depth" + depth, {}}, {"total" + perLength, {}},
                        {"earth" + perLength, {}}, {"water" + perLength, {}},
                        {"uniform_surcharge" + perLength, {}}, {"list_surcharges" + perLength, {}},
                        {"apparent" + perLength, {}}, {"water_backfill" + perLength, {}},
                        {"water_excavation" + perLength, {}}};
    for (const PressureAtStation& pr : r.drivingPressure) {
        const double row[] = {double(pr.station), u.depthOf(pr.depth), pr.total,   pr.earth,
                              pr.water,           pr.uniformSurcharge, pr.listSurcharges, pr.apparent,
                              pr.waterBackfill,   pr.waterExcavation};
        for (std::size_t c = 0; c < pressure.size(); ++c) pressure[c].second.push_back(row[c]);
    }
    p["driving_pressure"] = dictOf(pressure);
    return p;
}

// ---- Study cases ----

using FieldValue = std::variant<double, std::int64_t, std::string>;

// The largest positive and the most negative value of a station result, with their depths.
struct SignedExtremes {
    double positive = notANumber;
    double positiveDepth = notANumber;
    double negative = notANumber;
    double negativeDepth = notANumber;
};

SignedExtremes signedExtremes(const ProblemResults& r, double StationResult::*column, const app::DocumentUnits& u) {
    SignedExtremes e{0.0, 0.0, 0.0, 0.0};
    if (!r.stations.empty()) e.positiveDepth = e.negativeDepth = u.depthOf(r.stations.front().depth);
    for (const StationResult& station : r.stations) {
        const double value = station.*column;
        if (value > e.positive) e = {value, u.depthOf(station.depth), e.negative, e.negativeDepth};
        if (value < e.negative) e = {e.positive, e.positiveDepth, value, u.depthOf(station.depth)};
    }
    return e;
}

// What one problem of one case came to.
struct CaseRow {
    std::size_t caseIndex = 0;
    int problem = 0;  // 0 when the case's input could not be read
    int stage = 0;
    std::string verdict;
    bool solved = false;
    int iterations = 0;
    app::DocumentUnits units;
    double topDeflection = notANumber;  // of station 0, in or m
    double maxDeflection = notANumber;
    double maxDeflectionDepth = notANumber;
    double maxMoment = notANumber;
    double maxMomentDepth = notANumber;
    // The signed extremes: the largest positive and the most negative value with their depths (0
    // and the depth of the top where the result has no value of that sign).
    SignedExtremes deflection;
    SignedExtremes moment;
    std::vector<double> anchorForces;  // tendon force of one anchor per tie-back, tension positive
    double embedmentFactor = notANumber;
    double utilisation = notANumber;
};

// Sets the fields of one case in a copy of the model, analyses it and extracts its outputs.
// Which design checks a study asks for; each costs more than the analysis of a small wall.
struct CaseChecks {
    bool structural = true;
    bool embedment = true;
};

void runCase(const ModelTree& base, const std::string& name, const std::vector<std::string>& paths,
             const std::vector<FieldValue>& values, std::size_t caseIndex, CaseChecks wanted,
             std::vector<CaseRow>& rows) {
    ModelTree model = base;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string fault = std::visit([&](const auto& v) { return model.set(paths[k], v); }, values[k]);
        if (!fault.empty()) {
            rows.push_back(CaseRow{.caseIndex = caseIndex, .verdict = "input error: " + paths[k] + ": " + fault});
            return;
        }
    }
    const input::ModelReadResult read = input::readModel(model.text(), name);
    if (!read.errors.empty()) {
        const input::ModelError& e = read.errors.front();
        rows.push_back(CaseRow{.caseIndex = caseIndex, .verdict = "input error: " + e.path + ": " + e.message});
        return;
    }
    RunOptions options;
    options.inputName = name;
    options.analysis.capacities = input::givenCapacities(read.run);
    const RunResult run = threadEngine().run(input::writeDeck(read.run), options);
    if (run.results.empty()) {
        std::string message = run.console.substr(0, run.console.find('\n'));
        rows.push_back(CaseRow{.caseIndex = caseIndex, .verdict = std::string(outcomeName(run.outcome)) + ": " + message});
        return;
    }
    for (std::size_t i = 0; i < run.results.size(); ++i) {
        const ProblemResults& r = run.results[i];
        const ProblemSummary& s = run.problems[i];
        CaseRow row{.caseIndex = caseIndex, .problem = r.problemNumber, .stage = r.stageNumber,
                    .verdict = r.verdict, .solved = r.solved, .iterations = r.iterations,
                    .units = app::documentUnits(r)};
        if (r.solved) {
            if (!r.stations.empty()) row.topDeflection = r.stations.front().deflection;
            row.maxDeflection = s.maxDeflection;
            row.maxDeflectionDepth = row.units.depthOf(s.maxDeflectionDepth);
            row.maxMoment = s.maxMoment;
            row.maxMomentDepth = row.units.depthOf(s.maxMomentDepth);
            row.deflection = signedExtremes(r, &StationResult::deflection, row.units);
            row.moment = signedExtremes(r, &StationResult::moment, row.units);
        }
        for (const design::AnchorForce& a : design::anchorForces(r)) row.anchorForces.push_back(a.tendon);
        if (wanted.embedment) {
            const design::EmbedmentCheck embedment = design::checkEmbedment(r);
            if (embedment.method != design::EmbedmentMethod::notApplicable) row.embedmentFactor = embedment.factorOfSafety;
        }
        if (wanted.structural && r.solved) {
            const design::StructuralCheck structural = design::checkStructure(r);
            if (structural.maxUtilisation) row.utilisation = *structural.maxUtilisation;
        }
        rows.push_back(std::move(row));
    }
}

py::list studyRows(const std::vector<CaseRow>& rows) {
    py::list out;
    for (const CaseRow& r : rows) {
        py::dict d;
        d["case"] = r.caseIndex;
        d["problem"] = r.problem;
        d["stage"] = r.stage;
        d["verdict"] = latin1(r.verdict);
        d["solved"] = r.solved;
        d["iterations"] = r.iterations;
        if (r.problem > 0) {
            const app::DocumentUnits& u = r.units;
            const std::string depth = std::string("_") + u.depth;
            d[py::str(std::string("top_deflection_") + u.length)] = r.topDeflection;
            d[py::str(std::string("max_deflection_") + u.length)] = r.maxDeflection;
            d[py::str("max_deflection_depth" + depth)] = r.maxDeflectionDepth;
            d[py::str("max_moment_" + app::columnUnit(u.moment) + "_" + u.basisSuffix)] = r.maxMoment;
            d[py::str("max_moment_depth" + depth)] = r.maxMomentDepth;
            // Beside the value of largest magnitude with its sign: the magnitude, which a plot over a
            // parameter shows without a jump where the governing value changes side, and the signed
            // extremes of each side.
            const std::string deflectionUnit = std::string("_") + u.length;
            const std::string momentUnit = "_" + app::columnUnit(u.moment) + "_" + u.basisSuffix;
            d[py::str("abs_max_deflection" + deflectionUnit)] = std::fabs(r.maxDeflection);
            d[py::str("max_positive_deflection" + deflectionUnit)] = r.deflection.positive;
            d[py::str("max_positive_deflection_depth" + depth)] = r.deflection.positiveDepth;
            d[py::str("max_negative_deflection" + deflectionUnit)] = r.deflection.negative;
            d[py::str("max_negative_deflection_depth" + depth)] = r.deflection.negativeDepth;
            d[py::str("abs_max_moment" + momentUnit)] = std::fabs(r.maxMoment);
            d[py::str("max_positive_moment" + momentUnit)] = r.moment.positive;
            d[py::str("max_positive_moment_depth" + depth)] = r.moment.positiveDepth;
            d[py::str("max_negative_moment" + momentUnit)] = r.moment.negative;
            d[py::str("max_negative_moment_depth" + depth)] = r.moment.negativeDepth;
            for (std::size_t a = 0; a < r.anchorForces.size(); ++a)
                d[py::str("anchor" + std::to_string(a + 1) + "_force_" + app::columnUnit(u.force))] = r.anchorForces[a];
            d["min_embedment_factor"] = r.embedmentFactor;
            d["utilisation"] = r.utilisation;
        }
        out.append(d);
    }
    return out;
}

FieldValue fieldValueOf(const py::handle& value) {
    if (py::isinstance<py::bool_>(value)) throw py::type_error("a field takes a number or a text, not a truth value");
    if (py::isinstance<py::int_>(value)) return value.cast<std::int64_t>();
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    return value.cast<double>();
}

}  // namespace
}  // namespace kestro::python

PYBIND11_MODULE(_kestro, m) {
    using namespace kestro;
    using namespace kestro::python;
    m.doc() = "The in-memory engine of kestro; use the package kestro, which wraps it.";
#if defined(__GLIBC__)
    // An analysis takes some MB of memory for a moment. A process started with a small
    // MALLOC_TRIM_THRESHOLD_ (Dask's worker processes are) hands it back to the system after every
    // analysis and faults it in again, page by page, in the next: half the speed of a thread. The
    // module keeps it instead: blocks up to 32 MB come from the arenas, and an arena keeps up to
    // 64 MB of free memory. Set here, it holds however the process was started.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif

    py::class_<RunHandle>(m, "RunHandle")
        .def_property_readonly("faults", [](const RunHandle& h) { return h.faults; })
        .def_property_readonly("has_faults", [](const RunHandle& h) { return !h.faults.empty(); })
        .def_property_readonly("outcome", [](const RunHandle& h) { return outcomeName(h.result->outcome); })
        .def_property_readonly("console", [](const RunHandle& h) { return latin1(h.result->console); })
        .def_property_readonly("report", [](const RunHandle& h) { return latin1(h.result->report); })
        .def_property_readonly("plot_file", [](const RunHandle& h) { return latin1(h.result->plotFile); })
        .def_property_readonly("iteration_log", [](const RunHandle& h) { return latin1(h.result->iterationLog); })
        .def_property_readonly("problem_count", [](const RunHandle& h) { return h.result->results.size(); })
        .def("summary", [](const RunHandle& h, std::size_t i) { return summaryOf(*h.result, i); })
        .def("tables", [](const RunHandle& h, std::size_t i) { return tablesOf(*h.result, i); })
        .def("json", [](const RunHandle& h, const std::string& name) { return app::jsonResults(name, h.result->results); })
        .def("csv", [](const RunHandle& h) { return app::csvResults(h.result->results); });

    // The report and plot file take the names the command line gives them: STEM.out and STEM.plt.
    auto request = [](std::string name, bool report, bool plot, bool log, std::optional<std::vector<int>> at,
                      const std::string& staging) {
        const std::string stem = std::filesystem::path(name).stem().string();
        RunRequest r{name, stem + ".out", stem + ".plt", report, plot, log, std::nullopt};
        if (staging == "cumulative") {
            r.staging = Staging::cumulative;
        } else if (staging != "independent" && !staging.empty()) {
            throw py::value_error("staging takes \"cumulative\" or \"independent\", not '" + staging + "'");
        }
        if (at) {
            if (at->size() != 6) throw py::value_error("at takes (year, month, day, hour, minute, second)");
            r.at = LocalDateTime{(*at)[0], (*at)[1], (*at)[2], (*at)[3], (*at)[4], (*at)[5]};
        }
        return r;
    };
    m.def("run_deck", [request](const std::string& text, std::string name, bool report, bool plot, bool log,
                                std::optional<std::vector<int>> at, const std::string& staging) {
        const RunRequest r = request(std::move(name), report, plot, log, std::move(at), staging);
        py::gil_scoped_release release;
        return runDeck(text, r);
    }, py::arg("text"), py::arg("name"), py::arg("report"), py::arg("plot_file"), py::arg("iteration_log"),
       py::arg("at"), py::arg("staging") = std::string());
    m.def("run_model", [request](const std::string& text, std::string name, bool report, bool plot, bool log,
                                 std::optional<std::vector<int>> at, const std::string& staging) {
        const RunRequest r = request(std::move(name), report, plot, log, std::move(at), staging);
        py::gil_scoped_release release;
        return runModel(text, r);
    }, py::arg("text"), py::arg("name"), py::arg("report"), py::arg("plot_file"), py::arg("iteration_log"),
       py::arg("at"), py::arg("staging") = std::string());

    m.def("model_to_deck", [](const std::string& text, const std::string& name) {
        const input::ModelReadResult model = input::readModel(text, name);
        if (!model.errors.empty()) return std::make_pair(py::str(), faultsOf(model.errors));
        return std::make_pair(latin1(input::writeDeck(model.run)), std::vector<Fault>{});
    });
    m.def("deck_to_model", [](const std::string& text, const std::string& name) {
        const auto deck = input::readDeck(text, name);
        if (!deck) return std::make_pair(py::bytes(), std::vector<Fault>{faultOf(deck.error())});
        return std::make_pair(py::bytes(input::writeModel(*deck)), std::vector<Fault>{});
    });

    py::class_<ModelTree>(m, "ModelTree")
        .def(py::init([](const std::string& text, const std::string& name) {
            auto tree = parseModel(text, name);
            if (!tree.fault.empty()) throw py::value_error(tree.fault);
            return std::move(*tree.tree);
        }))
        .def("copy", [](const ModelTree& t) { return ModelTree(t); })
        .def("text", &ModelTree::text)
        .def("kind", &ModelTree::kind)
        .def("keys", &ModelTree::keys)
        .def("length", &ModelTree::length)
        .def("get", [](const ModelTree& t, const std::string& path) -> py::object {
            const auto value = t.get(path);
            if (!value) throw py::key_error(path);
            return std::visit([](const auto& v) { return py::cast(v); }, *value);
        })
        .def("set", [](ModelTree& t, const std::string& path, const py::handle& value) {
            const std::string fault = std::visit([&](const auto& v) { return t.set(path, v); }, fieldValueOf(value));
            if (!fault.empty()) throw py::key_error(path + ": " + fault);
        });

    // For the benchmark of the binding: the thread CPU time of `repeats` runs of the C++ API on
    // this thread's engine, with the report kept as kestro.run keeps it by default.
    m.def("engine_cpu_seconds", [](const std::string& text, int repeats) {
        py::gil_scoped_release release;
        RunOptions options;
        options.keepReport = true;
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        for (int i = 0; i < repeats; ++i) threadEngine().run(text, options);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        return double(end.tv_sec - start.tv_sec) + 1e-9 * double(end.tv_nsec - start.tv_nsec);
    });

    // Runs the cases `first` ... `first + count - 1` of a study on this thread's engine: each sets
    // `values[case][k]` at `paths[k]` in a copy of the model. Returns one row per problem of each
    // case, with the bending utilisation and the embedment factor where asked for.
    m.def("run_cases", [](const std::string& modelText, const std::string& name, const std::vector<std::string>& paths,
                          const py::list& values, std::size_t first, bool structural, bool embedment) {
        auto tree = parseModel(modelText, name);
        if (!tree.fault.empty()) throw py::value_error(tree.fault);
        std::vector<std::vector<FieldValue>> cases;
        for (const py::handle& row : values) {
            std::vector<FieldValue> fields;
            for (const py::handle& v : row) fields.push_back(fieldValueOf(v));
            if (fields.size() != paths.size()) throw py::value_error("each case gives one value per field");
            cases.push_back(std::move(fields));
        }
        std::vector<CaseRow> rows;
        {
            py::gil_scoped_release release;
            for (std::size_t c = 0; c < cases.size(); ++c) runCase(*tree.tree, name, paths, cases[c], first + c, CaseChecks{structural, embedment}, rows);
        }
        return studyRows(rows);
    });
}
