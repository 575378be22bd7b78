// The cross sections of a problem and their moment-curvature tables.
#include "input/crossSections.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "input/recordFault.h"
#include "input/tieBackStation.h"

namespace kestro::input {
namespace {

// Every name line is read up to 80 characters and blank-filled to 80, so each name is held in
// exactly nameWidth characters.
constexpr std::size_t nameWidth = 80;

// I is given in mm^4 in SI and E I is wanted with I in m^4.
constexpr double mm4PerM4 = 1.0E12f;

std::string padded(std::string text) {
    text.resize(nameWidth, ' ');
    return text;
}

// Names the records of one cross-section block: "cross section 2 of 3, rebar record".
class BlockRecords {
public:
    // Builds the block's prefix once: operator() gives "cross section 2 of 3, rebar record" and
    // item gives "cross section 2 of 3, rebar 4 of 6" for the fault messages.
    BlockRecords(int number, int count)
        : section_("cross section " + std::to_string(number) + " of " + std::to_string(count)) {}
    std::string operator()(std::string_view record) const { return section_ + ", " + std::string(record); }
    std::string item(std::string_view what, int i, int n) const {
        return section_ + ", " + std::string(what) + " " + std::to_string(i) + " of " + std::to_string(n);
    }

private:
    std::string section_;
};

// On a read fault the name keeps its old value; on success it is replaced by the padded line.
std::optional<InputError> readName(FreeFieldReader& reader, const std::string& record, std::string& name) {
    auto line = reader.readText(record, nameWidth);
    if (!line) return line.error();
    name = padded(std::move(*line));
    return std::nullopt;
}

// Reads `count` rebars or strands in place; the count is within the capacity.
std::optional<InputError> readBars(FreeFieldReader& reader, const BlockRecords& records, std::string_view what,
                                   int count, std::vector<Bar>& bars) {
    // A negative count sizes the list to zero and the loop reads nothing; entries kept by the
    // resize are overwritten one by one. Each record holds five reals, of which the fifth is read
    // and dropped.
    bars.resize(static_cast<std::size_t>(std::max(count, 0)));
    double unused = 0.0;
    for (int i = 1; i <= count; ++i) {
        Bar& bar = bars[static_cast<std::size_t>(i - 1)];
        if (auto fault = reader.read(records.item(what, i, count), bar.diameter, bar.area, bar.y, bar.z, unused)) {
            return fault;
        }
    }
    return std::nullopt;
}

// Reads past `count` records of one real that carry nothing the engine uses.
std::optional<InputError> skipValues(FreeFieldReader& reader, const BlockRecords& records, std::string_view what,
                                     int count) {
    // Each skipped record holds one real; reading it keeps the reader at the record that follows.
    // A count of zero or below skips nothing.
    double unused = 0.0;
    for (int i = 1; i <= count; ++i) {
        if (auto fault = reader.read(records.item(what, i, count), unused)) return fault;
    }
    return std::nullopt;
}

std::optional<InputError> barCountFault(const FreeFieldReader& reader, const std::string& record, int count,
                                        const char* what) {
    // The count is the fifth value on both the rebar and the strand record; a negative count
    // passes here and gives an empty list in readBars.
    if (count <= barCapacity) return std::nullopt;
    return recordFault(reader, record, 5, foundText(count),
                       "at most " + std::to_string(barCapacity) + " " + what);
}

std::optional<InputError> readElastic(FreeFieldReader& reader, const BlockRecords& records, UnitSystem units,
                                      CrossSection& c) {
    ElasticDescription& e = c.elastic;
    double unused[10] = {};
    double spare = 0.0;
    int unusedInteger = 0;
    // The eight dimensions of one end, in the same order for the top and the bottom.
    auto readDimensions = [&](const char* record, ElasticDimensions& d) {
        return reader.read(records(record), d.equivalentDiameter, d.internalDiameter, d.externalWidth,
                           d.externalDepth, d.internalWidth, d.internalDepth, d.flangeThickness,
                           d.webThickness);
    };
    if (auto fault = readDimensions("top dimensions record", e.top)) return fault;
    // Ten properties, of which the 4th is I and the 9th E, then a value not used and the taper flag.
    // A negative or non-finite stiffness has no meaning: the wall would bend against its load.
    auto checkStiffness = [&](const std::string& record, double I, double E) -> std::optional<InputError> {
        // Written as !(x >= 0.0) so that NaN fails too; isfinite then catches infinity.
        if (!(I >= 0.0) || !std::isfinite(I)) {
            return recordFault(reader, record, 4, foundText(I), "a moment of inertia I of 0 or more");
        }
        if (!(E >= 0.0) || !std::isfinite(E)) {
            return recordFault(reader, record, 9, foundText(E), "a modulus of elasticity E of 0 or more");
        }
        return std::nullopt;
    };
    if (auto fault = reader.read(records("top properties record"), unused[0], unused[1], unused[2],
                                 c.momentOfInertia, unused[4], unused[5], unused[6], unused[7],
                                 c.youngModulus, unused[9], spare, c.tapered)) {
        return fault;
    }
    if (auto fault = checkStiffness(records("top properties record"), c.momentOfInertia, c.youngModulus)) return fault;
    // A taper flag of 1 or more gives the bottom its own dimension and property records, laid out
    // as the top's but without the taper flag; otherwise the bottom copies the top, and EIbottom
    // comes out equal to EItop.
    if (c.tapered >= 1) {
        if (auto fault = readDimensions("bottom dimensions record", e.bottom)) return fault;
        if (auto fault = reader.read(records("bottom properties record"), unused[0], unused[1], unused[2],
                                     e.momentOfInertiaBottom, unused[4], unused[5], unused[6], unused[7],
                                     e.youngModulusBottom, unused[9], spare)) {
            return fault;
        }
        if (auto fault = checkStiffness(records("bottom properties record"), e.momentOfInertiaBottom,
                                        e.youngModulusBottom)) {
            return fault;
        }
    } else {
        e.bottom = e.top;
        e.momentOfInertiaBottom = c.momentOfInertia;
        e.youngModulusBottom = c.youngModulus;
    }
    // Only the shape code and the pipe thickness are kept; the three integers land in one sink.
    if (auto fault = reader.read(records("rolled shape record"), e.aiscShape, unusedInteger, e.pipeThickness,
                                 unusedInteger, unusedInteger)) {
        return fault;
    }
    if (auto fault = readName(reader, records("shape name record"), e.shapeName)) return fault;

    const double scale = units == UnitSystem::si ? mm4PerM4 : 1.0;
    c.EItop = c.youngModulus * (c.momentOfInertia / scale);
    c.EIbottom = e.youngModulusBottom * (e.momentOfInertiaBottom / scale);
    // An elastic section carries no nonlinear type and no user EI set.
    c.nonlinearType = 0;
    c.eiIndex = 0;
    return std::nullopt;
}

std::optional<InputError> readNonlinear(FreeFieldReader& reader, const BlockRecords& records, int userEISetCount,
                                        CrossSection& c) {
    NonlinearDescription& n = c.nonlinear;
    // Both are sinks: several values on the records below are read only to keep the reader in step
    // and are overwritten by the next.
    double r = 0.0;  // values not used
    int i = 0;
    if (auto fault = reader.read(records("section properties record"), n.equivalentDiameter, r,
                                 n.propertyValues[0], n.propertyValues[1], n.momentOfInertia,
                                 n.propertyValues[2], n.propertyValues[3], n.propertyValues[4],
                                 n.equivalentModulus)) {
        return fault;
    }
    const std::string geometry = records("geometry record");
    if (auto fault = reader.read(geometry, c.nonlinearType, n.externalWidth, n.externalDepth,
                                 n.externalDiameter, n.voidDiameter, n.cornerChamfer, n.webThickness,
                                 n.flangeThickness, n.casingDiameter, n.casingThickness, n.steelDiameter)) {
        return fault;
    }
    // Checked before any later record of the block is read; userEIType is the type whose table
    // comes from a user EI set.
    if (c.nonlinearType < 1 || c.nonlinearType > userEIType) {
        return recordFault(reader, geometry, 1, foundText(c.nonlinearType), "a nonlinear section type from 1 to 10");
    }
    if (auto fault = reader.read(records("steel and concrete record"), n.steelThickness, n.concreteStrength,
                                 n.casingModulus, n.casingYieldStrength, n.steelModulus,
                                 n.steelYieldStrength, n.embeddedSteelKind, n.hFlag, n.aiscShape, i)) {
        return fault;
    }
    if (auto fault = readName(reader, records("steel section name record"), n.steelSectionName)) return fault;

    const std::string rebarRecord = records("rebar record");
    if (auto fault = reader.read(rebarRecord, i, n.rebarLayout, i, i, n.rebarCount, n.rebarArea,
                                 n.rebarDiameter, n.rebarCover, n.rebarModulus, n.rebarYieldStrength,
                                 n.confinementFlag)) {
        return fault;
    }
    // The rebar count is checked right after its record, but the bars themselves follow the
    // transverse reinforcement record, so the reads keep the order of the records in the input.
    if (auto fault = barCountFault(reader, rebarRecord, n.rebarCount, "rebars")) return fault;
    if (auto fault = reader.read(records("transverse reinforcement record"), n.transverseType, i, i,
                                 n.transverseBarCount, n.legsY, n.legsZ, n.transverseBarArea,
                                 n.transverseBarDiameter, n.transverseSpacing, n.transverseYieldStrength)) {
        return fault;
    }
    if (auto fault = readBars(reader, records, "rebar", n.rebarCount, n.rebars)) return fault;

    const std::string strandRecord = records("strand record");
    if (auto fault = reader.read(strandRecord, i, i, n.strandLayout, i, n.strandCount, n.strandDiameter,
                                 n.strandArea, n.strandCover, n.strandUltimateStrength,
                                 n.initialPrestressForce, r, r)) {
        return fault;
    }
    if (auto fault = barCountFault(reader, strandRecord, n.strandCount, "strands")) return fault;
    if (auto fault = readBars(reader, records, "strand", n.strandCount, n.strands)) return fault;

    // The first value of the spare count record gives how many one-real records follow; they are
    // read past.
    int spareCount = 0;
    if (auto fault = reader.read(records("spare count record"), spareCount, i, i, r, r)) return fault;
    if (auto fault = skipValues(reader, records, "spare value", spareCount)) return fault;

    const std::string indexRecord = records("EI index record");
    // The fourth value is the EI index; it matters only for the user EI type, where it is checked
    // against the number of user sets the control record announced.
    if (auto fault = reader.read(indexRecord, i, i, n.eiRecordCode, c.eiIndex, i, i, i, r, n.esh, n.esu,
                                 n.fuOverFy)) {
        return fault;
    }
    if (c.nonlinearType == userEIType && (c.eiIndex < 1 || c.eiIndex > userEISetCount)) {
        const std::string expected = userEISetCount < 1
                                         ? "a user EI set, but the control record announces none"
                                         : "a user EI set from 1 to " + std::to_string(userEISetCount);
        return recordFault(reader, indexRecord, 4, foundText(c.eiIndex), expected);
    }
    int hardeningCount = 0;
    int hardeningValues = 0;
    if (auto fault = reader.read(records("strain hardening record"), n.strainHardeningFlag, i, hardeningCount,
                                 hardeningValues, r, r)) {
        return fault;
    }
    // Strain hardening records are read past only when the fourth value is positive, and then as
    // many as the third value gives: a third value of 4 with a fourth of 1 skips four records,
    // with a fourth of 0 none.
    if (hardeningValues > 0) {
        if (auto fault = skipValues(reader, records, "strain hardening value", hardeningCount)) return fault;
    }
    // A nonlinear section has no fixed EI; its stiffness lies in the moment-curvature table chosen
    // later.
    c.EItop = 0.0;
    c.EIbottom = 0.0;
    return std::nullopt;
}


std::optional<InputError> readTable(FreeFieldReader& reader, const std::string& owner, NonlinearEITable& table,
                                    bool generated) {
    double unused = 0.0;
    int unusedInteger = 0;
    // Replaced by the count record's second value before it is used.
    int pointCount = static_cast<int>(table.points.size());
    const std::string thrustRecord = owner + ", thrust record";
    // A generated table's thrust record holds a second value that is dropped; a user set's holds
    // the thrust alone.
    if (generated) {
        if (auto fault = reader.read(thrustRecord, table.axialThrust, unused)) return fault;
    } else {
        if (auto fault = reader.read(thrustRecord, table.axialThrust)) return fault;
    }
    const std::string countRecord = owner + ", point count record";
    if (auto fault = reader.read(countRecord, unusedInteger, pointCount)) return fault;
    // Only the upper bound is checked: a negative count sizes the table to zero points and reads
    // none.
    if (pointCount > eiTablePointCapacity) {
        return recordFault(reader, countRecord, 2, foundText(pointCount),
                           "at most " + std::to_string(eiTablePointCapacity) + " points");
    }
    table.points.resize(static_cast<std::size_t>(std::max(pointCount, 0)));
    for (int i = 1; i <= pointCount; ++i) {
        MomentCurvaturePoint& point = table.points[static_cast<std::size_t>(i - 1)];
        const std::string record = owner + ", point " + std::to_string(i) + " of " + std::to_string(pointCount);
        if (auto fault = reader.read(record, point.moment, point.curvature)) return fault;
        // EI is the moment over the curvature: of opposite signs they make a negative stiffness.
        if (point.moment * point.curvature < 0.0 || !std::isfinite(point.moment * point.curvature)) {
            return recordFault(reader, record, 2, foundText(point.curvature),
                               "a curvature of the sign of the moment " + foundText(point.moment) +
                                   " (EI is the moment over the curvature)");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputError> checkWallSections(std::span<const WallSection> sections, int crossSectionCount,
                                            const WallModel& wall, UnitSystem units,
                                            const FreeFieldReader& reader, int lastLine) {
    const int count = static_cast<int>(sections.size());
    // Stations run from -3 to incrementCount + 3, both inclusive; a depth whose station lies
    // outside, or is NaN, is refused with the depth range that matches.
    const int lastStation = wall.incrementCount + 3;
    for (int i = 1; i <= count; ++i) {
        const WallSection& section = sections[static_cast<std::size_t>(i - 1)];
        const std::string record = "wall section " + std::to_string(i) + " of " + std::to_string(count);
        const int line = std::max(lastLine - (count - i), 1);
        const struct {
            int valueNumber;
            double depth;
        } ends[] = {{1, section.top}, {2, section.bottom}};
        for (const auto& end : ends) {
            const double station = stationAtDepth(end.depth, wall.incrementLength, units);
            if (!(station >= -3.0 && station <= lastStation)) {
                return recordFault(reader, record, end.valueNumber, foundText(end.depth),
                                   depthRangeText(-3, lastStation, wall.incrementLength, units), line);
            }
        }
        // Cross-section numbers are 1-based; with no cross sections announced every number is
        // refused.
        if (section.crossSection < 1 || section.crossSection > crossSectionCount) {
            const std::string expected =
                crossSectionCount < 1 ? "a cross section, but the control record announces none"
                                      : "a cross section from 1 to " + std::to_string(crossSectionCount);
            return recordFault(reader, record, 3, foundText(section.crossSection), expected, line);
        }
    }
    return std::nullopt;
}

std::optional<InputError> readCrossSection(FreeFieldReader& reader, int number, int count, int userEISetCount,
                                           UnitSystem units, CrossSection& section) {
    const BlockRecords records(number, count);
    int unused = 0;
    // The third and fourth values of the type record are the elastic shape and the nonlinear flag;
    // the first two are read and dropped.
    if (auto fault = reader.read(records("type record"), unused, unused, section.elasticShape,
                                 section.nonlinearFlag)) {
        return fault;
    }
    if (auto fault = readName(reader, records("name record"), section.name)) return fault;
    // The flag decides which of the two record layouts follows the name record.
    return section.isNonlinear() ? readNonlinear(reader, records, userEISetCount, section)
                                 : readElastic(reader, records, units, section);
}

std::optional<InputError> readUserEISets(FreeFieldReader& reader, int count, std::vector<NonlinearEITable>& sets) {
    // With no user sets announced, not even the lead record is read.
    if (count <= 0) return std::nullopt;
    int unused = 0;
    if (auto fault = reader.read("user EI lead record", unused)) return fault;
    // The list is sized to the count first, and each set is read whole before the next.
    sets.resize(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
        const std::string owner = "user EI set " + std::to_string(k) + " of " + std::to_string(count);
        if (auto fault = readTable(reader, owner, sets[static_cast<std::size_t>(k - 1)], false)) return fault;
    }
    return std::nullopt;
}

std::optional<InputError> readGeneratedEITables(FreeFieldReader& reader, std::span<CrossSection> sections) {
    const int count = static_cast<int>(sections.size());
    for (int j = 1; j <= count; ++j) {
        CrossSection& section = sections[static_cast<std::size_t>(j - 1)];
        const std::string owner = "EI tables of cross section " + std::to_string(j) + " of " + std::to_string(count);
        int unused = 0;
        int setCount = 0;
        if (auto fault = reader.read(owner + ", set count record", unused, setCount)) return fault;
        // With no sets the section's table is emptied; a user-EI section's table is replaced later
        // in selectNonlinearEITables in any case.
        if (setCount < 1) section.table = NonlinearEITable{};
        NonlinearEITable later;
        // Every set is read to keep the reader in step, but only the first lands in the section's
        // table; later sets go into a scratch table that is dropped.
        for (int s = 1; s <= setCount; ++s) {
            const std::string set = owner + ", set " + std::to_string(s) + " of " + std::to_string(setCount);
            if (auto fault = readTable(reader, set, s == 1 ? section.table : later, true)) return fault;
        }
    }
    return std::nullopt;
}

// Runs once every table has been read: elastic sections lose any table, user-EI sections take a
// copy of their set, and the other nonlinear sections keep their first generated set.
void selectNonlinearEITables(std::span<CrossSection> sections, std::span<const NonlinearEITable> userSets) {
    for (CrossSection& section : sections) {
        if (!section.isNonlinear()) {
            section.table = NonlinearEITable{};
        } else if (section.nonlinearType == userEIType) {
            // The index was checked against the sets when the section was read.
            section.table = userSets[static_cast<std::size_t>(section.eiIndex - 1)];
        }
    }
}


// Reads in input order: the wall sections are checked first, then each cross section, the user EI
// sets and the generated tables, and last the tables are chosen. The first fault stops the read
// and returns what is held, with wallSectionsChecked, sectionsRead and tablesRead telling how far
// it got.
CrossSectionsRead readCrossSections(FreeFieldReader& reader, const ControlParameters& control,
                                    const WallModel& wall, std::span<const WallSection> wallSections,
                                    int lastWallSectionLine, std::vector<CrossSection> sections,
                                    std::vector<NonlinearEITable> userEISets) {
    CrossSectionsRead read;
    // The given vectors are moved in and resized, so their storage is reused and their entries
    // overwritten as records are read.
    read.sections = std::move(sections);
    read.userEISets = std::move(userEISets);
    // A negative count is taken as no cross sections.
    const int count = std::max(control.crossSectionCount, 0);
    read.fault = checkWallSections(wallSections, count, wall, control.unitSystem(), reader, lastWallSectionLine);
    if (read.fault) return read;
    read.wallSectionsChecked = true;
    read.sections.resize(static_cast<std::size_t>(count));
    for (int j = 1; j <= count; ++j) {
        CrossSection& section = read.sections[static_cast<std::size_t>(j - 1)];
        read.fault = readCrossSection(reader, j, count, control.userEISetCount, control.unitSystem(), section);
        if (read.fault) return read;
        // Counts the sections read whole, so after a fault in section 3 it stays at 2.
        read.sectionsRead = j;
    }
    read.fault = readUserEISets(reader, control.userEISetCount, read.userEISets);
    if (read.fault) return read;
    read.fault = readGeneratedEITables(reader, read.sections);
    if (read.fault) return read;
    selectNonlinearEITables(read.sections, read.userEISets);
    read.tablesRead = true;
    return read;
}

}  // namespace kestro::input
