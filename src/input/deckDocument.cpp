// The whole input data file as values: read without analysing, and written back record for record.
#include "input/deckDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "input/controlRecord.h"
#include "input/crossSections.h"
#include "input/earthPressureRecords.h"
#include "input/freeFieldReader.h"
#include "input/laterRecordCounts.h"
#include "input/pressureTable.h"
#include "input/pyFactorRecords.h"
#include "input/recordFault.h"
#include "input/tieBacks.h"
#include "input/wallRecord.h"
#include "model/problemData.h"

namespace kestro::input {
namespace {

// Surcharge distances in SI decks are written back in millimetres. millimetresOf multiplies by
// this factor and then checks that dividing by it gives the metre value again.
constexpr double millimetresPerMetre = 1000.0;

// Builds the record label used in fault messages and reads. For example, numbered("load record",
// 2, 5) gives "load record 2 of 5".
std::string numbered(const std::string& record, int i, int count) {
    return record + " " + std::to_string(i) + " of " + std::to_string(count);
}

// A point where the analysis ends the run while it reads: the file cannot be taken as values past it.
InputError endsTheRun(const FreeFieldReader& reader, std::string record, int valueNumber, std::string found,
                      std::string expected) {
    // Gives the same fault as recordFault. The separate name marks the checks where the analysis
    // stops the run, so no value past that record can be taken.
    return recordFault(reader, std::move(record), valueNumber, std::move(found), std::move(expected));
}

// The records that keep their values from one problem to the next: a record ended early by a
// slash keeps what the last problem that had it left.
struct HeldRecords {
    // Resized to the new cross-section count in each problem. Entries within the count keep the
    // earlier problem's values, and readCrossSection fills them in place. Entries past the count
    // are dropped.
    std::vector<CrossSection> crossSections;
    std::vector<NonlinearEITable> userEISets;
    std::vector<TieBack> tieBacks;
    // readPyFactors receives the previous factors and returns the new ones. Both this member and
    // the problem get the result.
    PyFactors pyFactors;
    EarthPressureRecords earthPressureRecords;
};

// Reads one problem into `problem`, with `scratch` holding what earlier problems left in the
// records that keep their values between problems.
std::optional<InputError> readProblem(FreeFieldReader& reader, HeldRecords& scratch, ProblemInput& problem) {
    // The trailing blanks of the title are removed. If the title is all blanks, find_last_not_of
    // gives npos, npos + 1 wraps to 0, and the erase leaves an empty title.
    auto title = readTitle(reader);
    if (!title) return title.error();
    problem.title = *title;
    problem.title.erase(problem.title.find_last_not_of(' ') + 1);
    auto control = readControlRecord(reader);
    if (!control) return control.error();
    // Taken right after the control record is read, so both count checks name the control record's
    // line, not a later one.
    const int controlLine = reader.lineNumber();
    // c refers to problem.control itself, so every later check and read sees the stored copy.
    ControlParameters& c = problem.control = *control;
    if (auto fault = checkControlParameters(c, reader, controlLine)) return fault;
    if (auto fault = checkLaterRecordCounts(c, reader, controlLine)) return fault;

    auto wall = readWallRecord(reader);
    if (!wall) return wall.error();
    problem.wall = *wall;
    if (auto fault = checkWallRecord(problem.wall, reader, reader.lineNumber())) return fault;
    // A negative iteration limit is reported as the eighth value of the wall record. It ends the
    // run after checkWallRecord has passed.
    if (problem.wall.maxIterations < 0) {
        return endsTheRun(reader, "wall record", 8, foundText(problem.wall.maxIterations),
                          "a maximum number of iterations of 0 or more (a negative one ends the run)");
    }

    const int pointCount = c.specifiedPointCount;
    if (pointCount < 0 || pointCount > specifiedPointCapacity) {
        return endsTheRun(reader, "control record", 2, foundText(pointCount),
                          "from 0 to 20 specified points (other counts end the run)");
    }
    // Pre-sizing puts point i at index i - 1. This lets the order check read the point before it
    // while the loop is still filling the vector.
    problem.specifiedConditions.assign(static_cast<std::size_t>(pointCount), SpecifiedCondition{});
    for (int i = 1; i <= pointCount; ++i) {
        SpecifiedCondition& point = problem.specifiedConditions[static_cast<std::size_t>(i - 1)];
        const std::string record = numbered("specified deflection point", i, pointCount);
        if (auto fault = reader.read(record, point.caseCode, point.station, point.deflection, point.slope)) {
            return fault;
        }
        // The first station is only compared against -1. Each later station must be at least the
        // one before it, and equal stations pass. For example, stations 0, 5, 5 are read whole,
        // but 5 followed by 3 faults on value 2 of the third point.
        const int lowest = i == 1 ? -1 : problem.specifiedConditions[static_cast<std::size_t>(i - 2)].station;
        if (point.station < lowest) {
            return endsTheRun(reader, record, 2, foundText(point.station), "stations in order");
        }
    }
    // A negative wall-section count ends the run. It is checked even when the problem has no
    // wall-section records.
    if (c.wallSectionCount < 0) {
        return endsTheRun(reader, "control record", 3, foundText(c.wallSectionCount),
                          "0 or more wall sections (a negative count ends the run)");
    }

    // Everything from the wall sections through the earth-pressure records is read only when the
    // problem has wall-section records. The p-y curve and continuation records below are read
    // either way.
    if (problem.hasWallSectionRecords()) {
        auto sections = readWallSections(reader, c.wallSectionCount);
        if (!sections) return sections.error();
        problem.wallSections = *sections;
        // A negative cross-section count is treated as zero. The reader's line number here is that
        // of the last wall section, and checkWallSections counts the earlier lines back from it.
        if (auto fault = checkWallSections(problem.wallSections, std::max(c.crossSectionCount, 0), problem.wall,
                                           c.unitSystem(), reader, reader.lineNumber())) {
            return fault;
        }
        const int crossSectionCount = std::max(c.crossSectionCount, 0);
        // Resizing keeps the leading entries left by the previous problem. This is how a
        // cross-section record ended early by a slash keeps its earlier values.
        scratch.crossSections.resize(static_cast<std::size_t>(crossSectionCount));
        for (int j = 1; j <= crossSectionCount; ++j) {
            if (auto fault = readCrossSection(reader, j, crossSectionCount, c.userEISetCount, c.unitSystem(),
                                              scratch.crossSections[static_cast<std::size_t>(j - 1)])) {
                return fault;
            }
        }
        // The user EI sets go into scratch so that they carry over. The problem gets a copy only
        // when the count is positive; otherwise its sets are cleared.
        if (auto fault = readUserEISets(reader, c.userEISetCount, scratch.userEISets)) return fault;
        if (auto fault = readGeneratedEITables(reader, scratch.crossSections)) return fault;
        // Copied after readGeneratedEITables, so every section copied already holds its generated
        // table from this problem.
        problem.crossSections = scratch.crossSections;
        problem.userEISets.clear();
        if (c.userEISetCount > 0) problem.userEISets = scratch.userEISets;

        // The load count has no bound. A zero or negative count reads no load records, and loads
        // are not held from earlier problems.
        int loadCount = 0;
        if (auto fault = reader.read("load count record", loadCount)) return fault;
        for (int i = 1; i <= loadCount; ++i) {
            LoadRecord load;
            if (auto fault = reader.read(numbered("load record", i, loadCount), load.contd, load.from, load.to,
                                         load.q, load.t, load.p)) {
                return fault;
            }
            // Each load is checked right after it is read and appended only when its continuation
            // code is 1 or 2. The fault names value 1 of that record.
            if (load.contd != 1 && load.contd != 2) {
                return endsTheRun(reader, numbered("load record", i, loadCount), 1, foundText(load.contd),
                                  "a continuation code of 1 or 2");
            }
            problem.loads.push_back(load);
        }
        int restraintCount = 0;
        if (auto fault = reader.read("restraint count record", restraintCount)) return fault;
        // Only the upper bound is checked, and a negative count reads nothing. This fault is a
        // plain record fault, not one that ends the run.
        if (restraintCount > restraintCapacity) {
            return recordFault(reader, "restraint count record", 1, foundText(restraintCount),
                               "at most " + std::to_string(restraintCapacity) + " restraint records");
        }
        for (int i = 1; i <= restraintCount; ++i) {
            RestraintInput restraint;
            if (auto fault = reader.read(numbered("restraint record", i, restraintCount), restraint.from,
                                         restraint.to, restraint.contd, restraint.s, restraint.r)) {
                return fault;
            }
            if (restraint.contd != 1 && restraint.contd != 2) {
                return endsTheRun(reader, numbered("restraint record", i, restraintCount), 3,
                                  foundText(restraint.contd), "a continuation code of 1 or 2");
            }
            problem.restraints.push_back(restraint);
        }
        // Tie-backs are handled like cross sections. The vector is resized to the new count,
        // readTieBack fills entries in place, and the problem takes a copy.
        const int tieBackCount = std::max(c.tieBackCount, 0);
        scratch.tieBacks.resize(static_cast<std::size_t>(tieBackCount));
        for (int n = 1; n <= tieBackCount; ++n) {
            if (auto fault = readTieBack(reader, n, tieBackCount, problem.wall, c.unitSystem(),
                                         scratch.tieBacks[static_cast<std::size_t>(n - 1)])) {
                return fault;
            }
        }
        problem.tieBacks = scratch.tieBacks;

        auto factors = readPyFactors(reader, c.pyFactorCount, scratch.pyFactors);
        if (!factors) return factors.error();
        // The assignment runs right to left. scratch takes the new factors by move, and the
        // problem then gets a copy of scratch.
        problem.pyFactors = scratch.pyFactors = std::move(*factors);

        if (problem.hasPressureTable()) {
            int rowCount = 0;
            if (auto fault = reader.read("pressure table count record", rowCount)) return fault;
            // The row count must lie between 0 and pressureTableCapacity. Rows are appended in
            // file order with their depth and pressure.
            if (rowCount < 0 || rowCount > pressureTableCapacity) {
                return recordFault(reader, "pressure table count record", 1, foundText(rowCount),
                                   "a number of rows from 0 to " + std::to_string(pressureTableCapacity));
            }
            for (int r = 1; r <= rowCount; ++r) {
                PressureTableRow row;
                if (auto fault = reader.read(numbered("pressure table row", r, rowCount), row.depth, row.pressure)) {
                    return fault;
                }
                problem.pressureTable.push_back(row);
            }
        }
        if (problem.hasEarthPressureRecords()) {
            // The held earth-pressure records are moved into the reader and the result is moved
            // back. Earlier values thus survive into records ended by a slash. Four parts are then
            // copied into the problem.
            auto records = readEarthPressureRecords(reader, c, std::move(scratch.earthPressureRecords));
            if (!records) return records.error();
            scratch.earthPressureRecords = std::move(*records);
            problem.earthPressure = scratch.earthPressureRecords.setting;
            problem.surcharges = scratch.earthPressureRecords.surcharges;
            problem.soilProfile = scratch.earthPressureRecords.soilProfile;
            problem.soilLayers = scratch.earthPressureRecords.soilLayers;
        }
    }

    // With earth pressure option 4, a p-y option of 0 or 1 ends the run. This holds only when the
    // problem has wall-section records, because the number of curves is known only after the
    // pressure is analysed.
    if (c.earthPressureOption == 4 && c.pyOption != 2 && problem.hasWallSectionRecords() &&
        (c.pyOption == 0 || c.pyOption == 1)) {
        return endsTheRun(reader, "control record", 7, foundText(c.pyOption),
                          "p-y option 2 with earth pressure option 4 (the number of curves the file holds "
                          "is known only once the pressure is analysed)");
    }
    // The user p-y curve count is bounded only for p-y options 0 and 1. Other options skip this
    // check.
    if ((c.pyOption == 0 || c.pyOption == 1) && c.userPyCurveCount > userPyCurveCapacity) {
        return endsTheRun(reader, "control record", 8, foundText(c.userPyCurveCount),
                          "at most 400 user p-y curves (more end the run)");
    }
    // Each curve has a header (station, point count, p and y multipliers) followed by one record
    // per point. The header is checked before any point is read.
    if (problem.hasUserPyCurveRecords()) {
        const int count = c.userPyCurveCount;
        for (int i = 1; i <= count; ++i) {
            const std::string record = numbered("user p-y curve", i, count);
            UserPyCurveInput curve;
            int curvePointCount = 0;
            if (auto fault = reader.read(record, curve.station, curvePointCount, curve.pMultiplier, curve.yMultiplier)) {
                return fault;
            }
            if (curvePointCount < 2 || curvePointCount > userPyCurvePointCapacity) {
                return recordFault(reader, record, 2, foundText(curvePointCount),
                                   "a point count from 2 to " + std::to_string(userPyCurvePointCapacity));
            }
            // Stations below -3 fall outside the station table, which starts at -3.
            if (curve.station < -3) {
                return recordFault(reader, record, 1, foundText(curve.station), "a station of -3 or more");
            }
            curve.points.resize(static_cast<std::size_t>(curvePointCount));
            for (int j = 1; j <= curvePointCount; ++j) {
                PyPoint& point = curve.points[static_cast<std::size_t>(j - 1)];
                if (auto fault = reader.read(record + ", point " + std::to_string(j) + " of " +
                                                 std::to_string(curvePointCount),
                                             point.y, point.p)) {
                    return fault;
                }
            }
            problem.userPyCurves.push_back(std::move(curve));
        }
    }
    // The continuation record is read last in every problem. readDeck uses its code to decide
    // whether another problem follows.
    if (auto fault = reader.read("continuation record", problem.continuationCode)) return fault;
    return std::nullopt;
}

// --- Writing -------------------------------------------------------------------------------------

class DeckWriter {
public:
    // One record: the values separated by blanks, on one line.
    template <class... Values>
    void record(const Values&... values) {
        // The fold calls append once per value, left to right. Each value must match the int or
        // the double overload, and the shared flag puts a blank before every value but the first.
        bool first = true;
        ((append(first, values)), ...);
        text_ += '\n';
    }
    void line(const std::string& text) {
        text_ += text;
        text_ += '\n';
    }
    // Moves the text out. Call it once, after the last problem is written.
    std::string take() { return std::move(text_); }

private:
    void append(bool& first, int value) {
        separate(first);
        text_ += std::to_string(value);
    }
    void append(bool& first, double value) {
        separate(first);
        // Uses exactText, the shortest text that reads back as the same double, so values survive
        // a round trip.
        text_ += exactText(value);
    }
    void separate(bool& first) {
        if (!first) text_ += ' ';
        first = false;
    }
    std::string text_;
};

// Cuts trailing blanks only. A string that is empty or all blanks gives an empty string.
std::string trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Writes the eight dimensions of one end of an elastic section as one record, in the order shown.
void writeDimensions(DeckWriter& out, const ElasticDimensions& d) {
    out.record(d.equivalentDiameter, d.internalDiameter, d.externalWidth, d.externalDepth, d.internalWidth,
               d.internalDepth, d.flangeThickness, d.webThickness);
}

void writeCrossSection(DeckWriter& out, const CrossSection& c) {
    // The header record holds two zeros, the elastic shape and the nonlinear flag. The name
    // follows on its own line with trailing blanks trimmed.
    out.record(0, 0, c.elasticShape, c.nonlinearFlag);
    out.line(trimmed(c.name));
    if (!c.isNonlinear()) {
        const ElasticDescription& e = c.elastic;
        writeDimensions(out, e.top);
        out.record(0.0, 0.0, 0.0, c.momentOfInertia, 0.0, 0.0, 0.0, 0.0, c.youngModulus, 0.0, 0.0, c.tapered);
        if (c.tapered >= 1) {
            writeDimensions(out, e.bottom);
            out.record(0.0, 0.0, 0.0, e.momentOfInertiaBottom, 0.0, 0.0, 0.0, 0.0, e.youngModulusBottom, 0.0, 0.0);
        }
        out.record(e.aiscShape, 0, e.pipeThickness, 0, 0);
        out.line(trimmed(e.shapeName));
        return;
    }
    // Nonlinear sections write a fixed sequence of records: properties, geometry, materials, steel
    // name, rebar layout and transverse bars. Rebar coordinates follow, then the strand layout and
    // strand coordinates, then the EI record and the strain-hardening record.
    const NonlinearDescription& n = c.nonlinear;
    out.record(n.equivalentDiameter, 0.0, n.propertyValues[0], n.propertyValues[1], n.momentOfInertia,
               n.propertyValues[2], n.propertyValues[3], n.propertyValues[4], n.equivalentModulus);
    out.record(c.nonlinearType, n.externalWidth, n.externalDepth, n.externalDiameter, n.voidDiameter,
               n.cornerChamfer, n.webThickness, n.flangeThickness, n.casingDiameter, n.casingThickness,
               n.steelDiameter);
    out.record(n.steelThickness, n.concreteStrength, n.casingModulus, n.casingYieldStrength, n.steelModulus,
               n.steelYieldStrength, n.embeddedSteelKind, n.hFlag, n.aiscShape, 0);
    out.line(trimmed(n.steelSectionName));
    out.record(0, n.rebarLayout, 0, 0, n.rebarCount, n.rebarArea, n.rebarDiameter, n.rebarCover, n.rebarModulus,
               n.rebarYieldStrength, n.confinementFlag);
    out.record(n.transverseType, 0, 0, n.transverseBarCount, n.legsY, n.legsZ, n.transverseBarArea,
               n.transverseBarDiameter, n.transverseSpacing, n.transverseYieldStrength);
    // Bounded by both the count and the stored bars. For example, rebarCount 6 with only 4 bars
    // stored writes 4 bar records.
    for (int i = 0; i < n.rebarCount && i < static_cast<int>(n.rebars.size()); ++i) {
        const Bar& bar = n.rebars[static_cast<std::size_t>(i)];
        out.record(bar.diameter, bar.area, bar.y, bar.z, 0.0);
    }
    out.record(0, 0, n.strandLayout, 0, n.strandCount, n.strandDiameter, n.strandArea, n.strandCover,
               n.strandUltimateStrength, n.initialPrestressForce, 0.0, 0.0);
    for (int i = 0; i < n.strandCount && i < static_cast<int>(n.strands.size()); ++i) {
        const Bar& bar = n.strands[static_cast<std::size_t>(i)];
        out.record(bar.diameter, bar.area, bar.y, bar.z, 0.0);
    }
    out.record(0, 0, 0, 0.0, 0.0);
    // The EI record carries the EI record code third and the section's user EI set index fourth,
    // followed by esh, esu and fu/fy.
    out.record(0, 0, n.eiRecordCode, c.eiIndex, 0, 0, 0, 0.0, n.esh, n.esu, n.fuOverFy);
    out.record(n.strainHardeningFlag, 0, 0, 0, 0.0, 0.0);
}

// A generated table's thrust record has a second value of 0.0, while a user set's has the thrust
// alone. Then comes a record of 0 and the point count, then one moment-curvature pair per record.
void writeTable(DeckWriter& out, const NonlinearEITable& table, bool generated) {
    if (generated) {
        out.record(table.axialThrust, 0.0);
    } else {
        out.record(table.axialThrust);
    }
    out.record(0, static_cast<int>(table.points.size()));
    for (const MomentCurvaturePoint& point : table.points) out.record(point.moment, point.curvature);
}

// Follows the order readProblem reads in. The control record's counts come from the stored control
// values, while the load, restraint, surcharge and soil-layer counts come from the vector sizes.
void writeProblem(DeckWriter& out, const ProblemInput& p) {
    const ControlParameters& c = p.control;
    out.line(p.title);
    out.record(c.unitFlag, c.specifiedPointCount, c.wallSectionCount, c.crossSectionCount, c.pyFactorCount,
               c.earthPressureOption, c.pyOption, c.userPyCurveCount, c.stageCount, c.userEISetCount,
               c.tieBackCount, c.hingeOption);
    const WallModel& w = p.wall;
    out.record(w.incrementCount, w.incrementLength, w.maxDeflection, w.closureTolerance, w.excavationDepth,
               w.analysisWidth, w.wallHeight, w.maxIterations, w.reserved1, w.reserved2);
    for (const SpecifiedCondition& s : p.specifiedConditions) out.record(s.caseCode, s.station, s.deflection, s.slope);
    if (p.hasWallSectionRecords()) {
        for (const WallSection& s : p.wallSections) out.record(s.top, s.bottom, s.crossSection);
        for (const CrossSection& section : p.crossSections) writeCrossSection(out, section);
        // When the problem has user EI sets, a lead record of 0 comes first, then each set.
        if (c.userEISetCount > 0) {
            out.record(0);
            for (const NonlinearEITable& set : p.userEISets) writeTable(out, set, false);
        }
        for (const CrossSection& section : p.crossSections) {
            // A section counts as having a table when the table has points or a non-zero thrust.
            // Otherwise its block is written as 0, 0 with no set, which readGeneratedEITables
            // reads back as an empty table.
            const bool hasTable = !section.table.points.empty() || section.table.axialThrust != 0.0;
            out.record(0, hasTable ? 1 : 0);
            if (hasTable) writeTable(out, section.table, true);
        }
        out.record(static_cast<int>(p.loads.size()));
        for (const LoadRecord& l : p.loads) out.record(l.contd, l.from, l.to, l.q, l.t, l.p);
        out.record(static_cast<int>(p.restraints.size()));
        for (const RestraintInput& r : p.restraints) out.record(r.from, r.to, r.contd, r.s, r.r);
        for (const TieBack& t : p.tieBacks) {
            out.record(t.depth, t.area, t.modulus, t.unbondedLength, t.angle, t.spacing, t.prestress);
        }
        // The lead record with the group-reduction option and the factor rows are written only
        // when the control record asks for p-y factors.
        if (c.pyFactorCount > 0) {
            out.record(p.pyFactors.groupReductionOption);
            for (const PyFactorRow& row : p.pyFactors.rows) out.record(row.depth, row.pFactor, row.yFactor);
        }
        if (p.hasPressureTable()) {
            out.record(static_cast<int>(p.pressureTable.size()));
            for (const PressureTableRow& row : p.pressureTable) out.record(row.depth, row.pressure);
        }
        if (p.hasEarthPressureRecords()) {
            const EarthPressureSetting& e = p.earthPressure;
            out.record(e.freeHeight, e.WA, e.WP, e.waterTableBackfill, e.waterTableExcavation, e.modFactor,
                       e.waterFlag, e.backfillSlope, e.excavationSlope);
            out.record(e.uniformPressure, e.surchargeHorizontalDistance, e.surchargePointLoad, e.surchargeLineLoad,
                       e.surchargeStripLoad, e.surchargeStripWidth);
            out.record(static_cast<int>(p.surcharges.size()));
            // Unit flag 2 means SI. Surcharge distances are held in metres and written back in
            // millimetres through millimetresOf.
            const bool si = c.unitFlag == 2;
            for (const SurchargeLoad& s : p.surcharges) {
                if (si) {
                    out.record(s.kind, s.load, millimetresOf(s.horizontalDistance), millimetresOf(s.stripWidth),
                               millimetresOf(s.verticalDistance), s.factor);
                } else {
                    out.record(s.kind, s.load, s.horizontalDistance, s.stripWidth, s.verticalDistance, s.factor);
                }
            }
            // Writes the layer count, loading flag and cycle count. Each layer then gets its soil
            // type and bottom depth, followed by two value records, top first and then bottom.
            out.record(static_cast<int>(p.soilLayers.size()), p.soilProfile.loadingFlag, p.soilProfile.cycleCount);
            for (const SoilLayerInput& layer : p.soilLayers) {
                out.record(layer.soilType, layer.bottomDepth);
                for (const SoilLayerValues* v : {&layer.top, &layer.bottom}) {
                    out.record(v->unitWeight, v->strength, v->phi, v->e50, v->KPY, v->sixthValue);
                }
            }
        }
    }
    if (p.hasUserPyCurveRecords()) {
        for (const UserPyCurveInput& curve : p.userPyCurves) {
            out.record(curve.station, static_cast<int>(curve.points.size()), curve.pMultiplier, curve.yMultiplier);
            for (const PyPoint& point : curve.points) out.record(point.y, point.p);
        }
    }
    out.record(p.continuationCode);
}

}  // namespace

// With no format given, std::to_chars writes the shortest text that reads back as exactly this
// double. 64 characters is more than any double needs.
std::string exactText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

double millimetresOf(double metres) {
    // The reader divides the millimetres by 1000; the product may land an ulp off the value
    // that was read, so the neighbours are tried until one divides back exactly.
    double candidate = metres * millimetresPerMetre;
    // Infinity and NaN are returned as they are. Stepping neighbours from them would never divide
    // back to the metre value.
    if (!std::isfinite(candidate)) return candidate;
    double down = candidate;
    double up = candidate;
    // Up to eight neighbours are tried on each side, the lower one first at each step. If none
    // divides back exactly, the plain product is returned.
    for (int step = 0; step < 8; ++step) {
        if (down / millimetresPerMetre == metres) return down;
        if (up / millimetresPerMetre == metres) return up;
        down = std::nextafter(down, -HUGE_VAL);
        up = std::nextafter(up, HUGE_VAL);
    }
    return candidate;
}

// For callers who do not need the record shapes. The shapes go into a local vector that is then
// dropped.
ReadResult<RunInput> readDeck(std::string text, std::string fileName) {
    std::vector<FreeFieldReader::RecordShape> records;
    return readDeck(std::move(text), std::move(fileName), records);
}

ReadResult<RunInput> readDeck(std::string text, std::string fileName,
                              std::vector<FreeFieldReader::RecordShape>& records) {
    // One reader and one set of held records serve every problem, so slash-ended records can take
    // values from the problems before them.
    FreeFieldReader reader(std::move(text), std::move(fileName));
    HeldRecords scratch;
    RunInput run;
    for (int number = 1;; ++number) {
        // Set before the problem is read, so every fault names the problem it came from.
        reader.setProblemNumber(number);
        // The reader keeps the record before the problem (the continuation record) in its history.
        const std::size_t carried = reader.history().size();
        ProblemInput problem;
        // The first fault ends the whole read. Problems already read are dropped and only the
        // fault is returned.
        if (auto fault = readProblem(reader, scratch, problem)) return *fault;
        // Only the history entries added since the size was taken are appended. records thus grows
        // by exactly this problem's records.
        records.insert(records.end(), reader.history().begin() + static_cast<std::ptrdiff_t>(carried),
                       reader.history().end());
        run.problems.push_back(std::move(problem));
        const ProblemInput& last = run.problems.back();
        const int code = last.continuationCode;
        // Reading stops on continuation code 0, on a code equal to the stage count, or at the end
        // of the text. For example, with a stage count of 3, code 3 ends the run, while code 1
        // reads another problem.
        if (code == 0 || code == last.control.stageCount || reader.atEnd()) break;
    }
    return run;
}

// Writes the problems in order into one text through a single writer, each with its own
// continuation record last.
std::string writeDeck(const RunInput& run) {
    DeckWriter out;
    for (const ProblemInput& problem : run.problems) writeProblem(out, problem);
    return out.take();
}

}  // namespace kestro::input
