// The "STIFFNESS AND LOAD DATA" table: wall-section, load, restraint and tie-back rows spread onto the stations.
#include "input/inputStop.h"
#include "input/stiffnessAndLoadTable.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <ostream>
#include <string>

#include "input/recordFault.h"
#include "input/tieBacks.h"
#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"
#include "input/tieBackStation.h"

namespace kestro::input {
namespace {

using report::writeLine;

// clang-format off
constexpr auto openingRowLayout  = "5X,I4,4X,I3,1X,1P,6E10.3";
constexpr auto closingRowLayout  = "9X,I4,I3,1X,1P,6E10.3";
constexpr auto completeRowLayout = "5X,2I4,I3,1X,1P,6E10.3";
// clang-format on

// What a row does with its range, from its continuation code c and the code c' of the row before
// it in the same pass: k = c + 2(c' - 1).
enum class RowKind {
    complete = 1,    // a range of its own, with the row's values at both ends
    opens = 2,       // opens a linear range at `from`
    closes = 3,      // closes the open range at `to`
    closesAndOpens = 4,  // closes the open range at `to` and opens a new one there
};

struct TableRow {
    int code = 1;       // continuation code, 1 or 2
    int from = 0;
    int to = 0;
    RowValues values;   // what the row adds to the columns
    RowValues printed;  // what the table shows
};

// One pass of rows that share the continuation rule: the wall sections, the load records, or the
// restraint records with the tie-backs.
class TablePass {
public:
    TablePass(StationTable& stations, std::ostream& report) : stations_(stations), report_(report) {}

    RowKind kindOf(int code) const { return static_cast<RowKind>(code + 2 * (previousCode_ - 1)); }
    bool rangeIsOpen() const { return open_.has_value(); }

    // Prints the row and spreads it; a range that ends before it starts stops the run.
    void handle(const TableRow& row) {
        const RowKind kind = kindOf(row.code);
        print(kind, row);
        previousCode_ = row.code;
        switch (kind) {
            case RowKind::complete: spread(row.from, row.to, row.values, row.values); break;
            case RowKind::opens: open_ = Open{row.from, row.values}; break;
            case RowKind::closes:
            case RowKind::closesAndOpens: {
                assert(open_);
                const Open start = *open_;
                open_.reset();
                spread(start.station, row.to, start.values, row.values);
                if (kind == RowKind::closesAndOpens) open_ = Open{row.to, row.values};
                break;
            }
        }
    }

private:
    struct Open {
        int station;
        RowValues values;
    };

    // An opening row shows its first station, a closing row its last, a complete row both; the
    // code is shown as c - 1.
    void print(RowKind kind, const TableRow& row) {
        const RowValues& v = row.printed;
        const int shownCode = row.code - 1;
        switch (kind) {
            case RowKind::opens:
                writeLine(report_, openingRowLayout,
                          row.from,
                          shownCode,
                          v.EI,
                          v.Q,
                          v.S,
                          v.T,
                          v.R,
                          v.P);
                break;
            case RowKind::closes:
            case RowKind::closesAndOpens:
                writeLine(report_, closingRowLayout,
                          row.to,
                          shownCode,
                          v.EI,
                          v.Q,
                          v.S,
                          v.T,
                          v.R,
                          v.P);
                break;
            case RowKind::complete:
                writeLine(report_, completeRowLayout,
                          row.from,
                          row.to,
                          shownCode,
                          v.EI,
                          v.Q,
                          v.S,
                          v.T,
                          v.R,
                          v.P);
                break;
        }
    }

    void spread(int a, int b, const RowValues& start, const RowValues& end) {
        if (!spreadRow(stations_, a, b, start, end)) {
            writeLine(report_, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
            throw RunStopped{"the stations of the stiffness and load table are not in order"};
        }
    }

    StationTable& stations_;
    std::ostream& report_;
    int previousCode_ = 1;
    std::optional<Open> open_;
};

std::string numbered(const char* record, int i, int count) {
    return std::string(record) + " " + std::to_string(i) + " of " + std::to_string(count);
}

// The EI column at a row's first station, as the row shows it; 0 off the table, where a closing
// row's unused first station may point.
double shownEI(const StationTable& stations, int station) {
    return stations.holds(station) ? stations.at(stations.EI, station) : 0.0;
}

// A load or restraint record: its continuation code must be 1 or 2, and the stations its kind uses
// must lie in the table.
struct RecordCheck {
    const FreeFieldReader& reader;
    const std::string& record;
    const StationTable& table;

    std::optional<InputError> code(int valueNumber, int code) const {
        if (code == 1 || code == 2) return std::nullopt;
        return recordFault(reader, record, valueNumber, foundText(code), "a continuation code of 1 or 2");
    }

    std::optional<InputError> station(int valueNumber, int station) const {
        if (table.holds(station)) return std::nullopt;
        return recordFault(reader, record, valueNumber, foundText(station),
                           "a station from -3 to " + std::to_string(table.lastStation()));
    }

    std::optional<InputError> rangeStations(RowKind kind, int fromValue, int from, int toValue, int to) const {
        if (kind != RowKind::closes && kind != RowKind::closesAndOpens) {
            if (auto fault = station(fromValue, from)) return fault;
        }
        if (kind != RowKind::opens) return station(toValue, to);
        return std::nullopt;
    }
};

// A pass must not end with a range open: the row that opened it would be lost.
void checkPassIsClosed(const TablePass& pass, const FreeFieldReader& reader, const char* record, int count) {
    if (!pass.rangeIsOpen()) return;
    const char* expected = "a continuation code of 1, as the last record must close its range";
    const int codeValue = std::string_view(record) == "load record" ? 1 : 3;
    throw InputStop{recordFault(reader, numbered(record, count, count), codeValue, "2", expected)};
}

void printHeading(std::ostream& report, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    writeLine(report, "6X,'*        STIFFNESS AND LOAD DATA                 *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,'");
    writeLine(report, "6X,'S - STIFFNESS OF TRANSVERSE RESISTANCE,'");
    writeLine(report, "6X,'T - TORQUE,             P - AXIAL LOAD,'");
    writeLine(report, "6X,'R - STIFFNESS OF TORSIONAL RESISTANCE.',//");
    writeLine(report, "'     FROM TO CONTD     EI         Q        S','        T         R         P'");
    writeLine(report, "18X,A4,A1,A2,A2,A1,4X,A4,4X,A4,A1,A2,3X,A3,A1,A3,2X,A3,A1,A3,4X,A4",
              u.force4, u.dash, u.length2, u.power, u.two,
              u.force4,
              u.force4, u.slash, u.length2,
              u.length3, u.dash, u.force3,
              u.length3, u.dash, u.force3,
              u.force4);
    // clang-format on
}

// Each wall section opens a range at the station of its top with E I at the top and closes it at
// the station of its bottom with E I at the bottom.
void addWallSectionRows(ProblemData& data, TablePass& pass) {
    const UnitSystem units = data.control.unitSystem();
    const double h = data.wall.incrementLength;
    for (const WallSection& section : data.wallSections) {
        assert(section.crossSection >= 1 && section.crossSection <= static_cast<int>(data.crossSections.size()));
        const CrossSection& c = data.crossSections[static_cast<std::size_t>(section.crossSection - 1)];
        const int top = static_cast<int>(stationAtDepth(section.top, h, units));
        const int bottom = static_cast<int>(stationAtDepth(section.bottom, h, units));
        const RowValues topValues{.EI = c.EItop};
        const RowValues bottomValues{.EI = c.EIbottom};
        pass.handle(TableRow{2, top, top, topValues, topValues});
        pass.handle(TableRow{1, top, bottom, bottomValues, bottomValues});
    }
}

// Reads the count record of the `item` records that follow.
int readCount(FreeFieldReader& reader, const char* record, const char* item) {
    int count = 0;
    stopOnFault(reader.read(record, count));
    reader.noteCount(item, count, std::string("the ") + record, 1, reader.recordLine());
    return count;
}

// Returns the number of load records.
int readLoadRecords(ProblemContext& context, TablePass& pass) {
    ProblemData& data = context.data;
    FreeFieldReader& reader = context.input;
    StiffnessAndLoad& table = data.stiffnessAndLoad;
    const double h = data.wall.incrementLength;
    const int count = readCount(reader, "load count record", "load record");
    table.appliedCouples.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string record = numbered("load record", i, count);
        int contd = 0, from = 0, to = 0;
        double q = 0.0, t = 0.0, p = 0.0;
        stopOnFault(reader.read(record, contd, from, to, q, t, p));
        const RecordCheck check{reader, record, data.stations};
        stopOnFault(check.code(1, contd));
        stopOnFault(check.rangeStations(pass.kindOf(contd), 2, from, 3, to));
        // The P column holds the axial load with its sign reversed; the table shows it as read.
        const RowValues values{.Q = q, .T = t, .P = -p};
        const RowValues printed{.EI = shownEI(data.stations, from), .Q = q, .T = t, .P = p};
        pass.handle(TableRow{contd, from, to, values, printed});
        if (t != 0.0) table.appliedCouples.push_back(AppliedCouple{from, t / data.wall.twoH});
        if (from == to && i == 1) table.topSupportDepth = from * h;
        if (from == to && i == count) table.bottomSupportDepth = from * h;
    }
    checkPassIsClosed(pass, reader, "load record", count);
    return std::max(count, 0);
}

// The restraint records and the tie-backs make one pass; a tie-back is a single-station row.
// Returns the number of rows.
int readRestraintsAndTieBacks(ProblemContext& context, TablePass& pass) {
    ProblemData& data = context.data;
    FreeFieldReader& reader = context.input;
    StiffnessAndLoad& table = data.stiffnessAndLoad;
    const double h = data.wall.incrementLength;
    const int count = readCount(reader, "restraint count record", "restraint record");
    if (count > restraintCapacity) {
        throw InputStop{recordFault(reader, "restraint count record", 1, foundText(count),
                                    "at most " + std::to_string(restraintCapacity) + " restraint records")};
    }
    const int restraintRows = std::max(count, 0);
    const int tieBackCount = std::max(data.control.tieBackCount, 0);
    const int lastRow = restraintRows + tieBackCount;
    auto setSupportDepths = [&](int row, int from, int to) {
        if (from != to) return;
        if (row == 1) table.topSupportDepth = from * h;
        if (row == restraintRows || row == lastRow) table.bottomSupportDepth = from * h;
    };

    table.restraints.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string record = numbered("restraint record", i, count);
        int from = 0, to = 0, contd = 0;
        double s = 0.0, r = 0.0;
        stopOnFault(reader.read(record, from, to, contd, s, r));
        const RecordCheck check{reader, record, data.stations};
        stopOnFault(check.code(3, contd));
        stopOnFault(check.rangeStations(pass.kindOf(contd), 1, from, 2, to));
        const RowValues values{.S = s, .R = r};
        const RowValues printed{.EI = shownEI(data.stations, from), .S = s, .R = r};
        pass.handle(TableRow{contd, from, to, values, printed});
        table.restraints.push_back(RestraintRecord{from, to, s, r});
        setSupportDepths(i, from, to);
    }
    checkPassIsClosed(pass, reader, "restraint record", count);

    reader.noteListStart("tie-back");
    data.tieBacks.resize(static_cast<std::size_t>(tieBackCount));
    for (int n = 1; n <= tieBackCount; ++n) {
        TieBack& tieBack = data.tieBacks[static_cast<std::size_t>(n - 1)];
        stopOnFault(readTieBack(reader, n, tieBackCount, data.wall, data.control.unitSystem(), tieBack));
        const int station = tieBack.station;
        const RowValues values{.Q = tieBack.prestressLoad, .S = tieBack.stiffness};
        const RowValues printed{.EI = shownEI(data.stations, station), .Q = tieBack.prestressLoad,
                                .S = tieBack.stiffness};
        pass.handle(TableRow{1, station, station, values, printed});
        setSupportDepths(restraintRows + n, station, station);
    }
    return lastRow;
}

}  // namespace

bool spreadRow(StationTable& table, int a, int b, const RowValues& start, const RowValues& end) {
    if (b < a) return false;
    assert(table.holds(a) && table.holds(b));
    struct Column {
        std::vector<double>& values;
        double start;
        double end;
    };
    const Column columns[] = {
        {table.EI, start.EI, end.EI}, {table.Q, start.Q, end.Q}, {table.S, start.S, end.S},
        {table.T, start.T, end.T},    {table.R, start.R, end.R}, {table.P, start.P, end.P},
    };
    for (const Column& column : columns) {
        for (int j = a; j <= b; ++j) {
            const double value =
                b == a ? column.start : column.start + (column.end - column.start) * (j - a) / (b - a);
            table.at(column.values, j) += value;
        }
        if (b > a) {
            table.at(column.values, a) -= column.start / 2.0;
            table.at(column.values, b) -= column.end / 2.0;
        }
    }
    return true;
}

void buildStiffnessAndLoadTable(ProblemContext& context) {
    ProblemData& data = context.data;
    printHeading(context.report, *data.units);

    TablePass wallSections(data.stations, context.report);
    addWallSectionRows(data, wallSections);

    TablePass loads(data.stations, context.report);
    const int loadRows = readLoadRecords(context, loads);

    TablePass restraints(data.stations, context.report);
    const int restraintAndTieBackRows = readRestraintsAndTieBacks(context, restraints);

    data.stiffnessAndLoad.tableRowCount = loadRows + restraintAndTieBackRows;
}

}  // namespace kestro::input
