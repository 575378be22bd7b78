// The "STIFFNESS AND LOAD DATA" table: wall-section, load, restraint and tie-back rows spread onto the stations.
#include "input/stiffnessAndLoadTable.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "input/recordFault.h"
#include "input/tieBackStation.h"
#include "input/tieBacks.h"

namespace kestro::input {
namespace {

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
    explicit TablePass(StiffnessAndLoadTableRead& table) : table_(table) {}

    TableRowKind kindOf(int code) const { return static_cast<TableRowKind>(code + 2 * (previousCode_ - 1)); }
    bool rangeIsOpen() const { return open_.has_value(); }

    // Shows the row and spreads it; false, the table stopped, when a range ends before it starts.
    bool handle(const TableRow& row) {
        const TableRowKind kind = kindOf(row.code);
        table_.rows.push_back(ShownTableRow{kind, row.from, row.to, row.code, row.printed});
        previousCode_ = row.code;
        switch (kind) {
            case TableRowKind::complete: return spread(row.from, row.to, row.values, row.values);
            case TableRowKind::opens: open_ = Open{row.from, row.values}; return true;
            case TableRowKind::closes:
            case TableRowKind::closesAndOpens: {
                assert(open_);
                const Open start = *open_;
                open_.reset();
                if (!spread(start.station, row.to, start.values, row.values)) return false;
                if (kind == TableRowKind::closesAndOpens) open_ = Open{row.to, row.values};
                return true;
            }
        }
        return true;
    }

private:
    struct Open {
        int station;
        RowValues values;
    };

    bool spread(int a, int b, const RowValues& start, const RowValues& end) {
        if (spreadRow(table_.stations, a, b, start, end)) return true;
        table_.stationsNotInOrder = true;
        return false;
    }

    StiffnessAndLoadTableRead& table_;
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

    std::optional<InputError> rangeStations(TableRowKind kind, int fromValue, int from, int toValue, int to) const {
        if (kind != TableRowKind::closes && kind != TableRowKind::closesAndOpens) {
            if (auto fault = station(fromValue, from)) return fault;
        }
        if (kind != TableRowKind::opens) return station(toValue, to);
        return std::nullopt;
    }
};

// Builds the table pass by pass. Each pass returns false when the table stops: on a fault, kept in
// the table, or on a range that ends before it starts.
class Builder {
public:
    Builder(FreeFieldReader& reader, const ControlParameters& control, const WallModel& wall,
            StiffnessAndLoadTableRead& table, TieBackStiffness tieBackRule)
        : reader_(reader), control_(control), wall_(wall), table_(table), tieBackRule_(tieBackRule) {}

    // Each wall section opens a range at the station of its top with E I at the top and closes it
    // at the station of its bottom with E I at the bottom.
    bool addWallSectionRows(std::span<const WallSection> wallSections, std::span<const CrossSection> crossSections) {
        TablePass pass(table_);
        const UnitSystem units = control_.unitSystem();
        const double h = wall_.incrementLength;
        for (const WallSection& section : wallSections) {
            assert(section.crossSection >= 1 && section.crossSection <= static_cast<int>(crossSections.size()));
            const CrossSection& c = crossSections[static_cast<std::size_t>(section.crossSection - 1)];
            const int top = static_cast<int>(stationAtDepth(section.top, h, units));
            const int bottom = static_cast<int>(stationAtDepth(section.bottom, h, units));
            const RowValues topValues{.EI = c.EItop};
            const RowValues bottomValues{.EI = c.EIbottom};
            if (!pass.handle(TableRow{2, top, top, topValues, topValues})) return false;
            if (!pass.handle(TableRow{1, top, bottom, bottomValues, bottomValues})) return false;
        }
        return true;
    }

    // Adds the number of load records to `rowCount`.
    bool readLoadRecords(int& rowCount) {
        TablePass pass(table_);
        StiffnessAndLoad& loads = table_.stiffnessAndLoad;
        const StationTable& stations = table_.stations;
        const double h = wall_.incrementLength;
        int count = 0;
        if (!readCount("load count record", "load record", count)) return false;
        loads.appliedCouples.clear();
        for (int i = 1; i <= count; ++i) {
            const std::string record = numbered("load record", i, count);
            int contd = 0, from = 0, to = 0;
            double q = 0.0, t = 0.0, p = 0.0;
            if (stopsOn(reader_.read(record, contd, from, to, q, t, p))) return false;
            const RecordCheck check{reader_, record, stations};
            if (stopsOn(check.code(1, contd))) return false;
            if (stopsOn(check.rangeStations(pass.kindOf(contd), 2, from, 3, to))) return false;
            // The P column holds the axial load with its sign reversed; the table shows it as read.
            const RowValues values{.Q = q, .T = t, .P = -p};
            const RowValues printed{.EI = shownEI(stations, from), .Q = q, .T = t, .P = p};
            if (!pass.handle(TableRow{contd, from, to, values, printed})) return false;
            if (t != 0.0) loads.appliedCouples.push_back(AppliedCouple{from, t / wall_.twoH});
            if (from == to && i == 1) loads.topSupportDepth = from * h;
            if (from == to && i == count) loads.bottomSupportDepth = from * h;
        }
        if (stopsOn(passLeftOpen(pass, "load record", count))) return false;
        rowCount += std::max(count, 0);
        return true;
    }

    // The restraint records and the tie-backs make one pass; a tie-back is a single-station row.
    // Adds the number of rows to `rowCount`.
    bool readRestraintsAndTieBacks(int& rowCount) {
        TablePass pass(table_);
        StiffnessAndLoad& loads = table_.stiffnessAndLoad;
        const StationTable& stations = table_.stations;
        const double h = wall_.incrementLength;
        int count = 0;
        if (!readCount("restraint count record", "restraint record", count)) return false;
        if (count > restraintCapacity) {
            table_.fault = recordFault(reader_, "restraint count record", 1, foundText(count),
                                       "at most " + std::to_string(restraintCapacity) + " restraint records");
            return false;
        }
        const int restraintRows = std::max(count, 0);
        const int tieBackCount = std::max(control_.tieBackCount, 0);
        const int lastRow = restraintRows + tieBackCount;
        auto setSupportDepths = [&](int row, int from, int to) {
            if (from != to) return;
            if (row == 1) loads.topSupportDepth = from * h;
            if (row == restraintRows || row == lastRow) loads.bottomSupportDepth = from * h;
        };

        loads.restraints.clear();
        for (int i = 1; i <= count; ++i) {
            const std::string record = numbered("restraint record", i, count);
            int from = 0, to = 0, contd = 0;
            double s = 0.0, r = 0.0;
            if (stopsOn(reader_.read(record, from, to, contd, s, r))) return false;
            const RecordCheck check{reader_, record, stations};
            if (stopsOn(check.code(3, contd))) return false;
            if (stopsOn(check.rangeStations(pass.kindOf(contd), 1, from, 2, to))) return false;
            const RowValues values{.S = s, .R = r};
            const RowValues printed{.EI = shownEI(stations, from), .S = s, .R = r};
            if (!pass.handle(TableRow{contd, from, to, values, printed})) return false;
            loads.restraints.push_back(RestraintRecord{from, to, s, r});
            setSupportDepths(i, from, to);
        }
        if (stopsOn(passLeftOpen(pass, "restraint record", count))) return false;

        reader_.noteListStart("tie-back");
        table_.tieBacks.resize(static_cast<std::size_t>(tieBackCount));
        for (int n = 1; n <= tieBackCount; ++n) {
            TieBack& tieBack = table_.tieBacks[static_cast<std::size_t>(n - 1)];
            if (stopsOn(readTieBack(reader_, n, tieBackCount, wall_, control_.unitSystem(), tieBack, tieBackRule_))) {
                return false;
            }
            const int station = tieBack.station;
            const RowValues values{.Q = tieBack.prestressLoad, .S = tieBack.stiffness};
            const RowValues printed{.EI = shownEI(stations, station), .Q = tieBack.prestressLoad,
                                    .S = tieBack.stiffness};
            if (!pass.handle(TableRow{1, station, station, values, printed})) return false;
            setSupportDepths(restraintRows + n, station, station);
        }
        rowCount += lastRow;
        return true;
    }

private:
    // Keeps a fault as the table's; true when there is one.
    bool stopsOn(std::optional<InputError> fault) {
        if (!fault) return false;
        table_.fault = std::move(fault);
        return true;
    }

    // Reads the count record of the `item` records that follow.
    bool readCount(const char* record, const char* item, int& count) {
        if (stopsOn(reader_.read(record, count))) return false;
        reader_.noteCount(item, count, std::string("the ") + record, 1, reader_.recordLine());
        return true;
    }

    // A pass must not end with a range open: the row that opened it would be lost.
    std::optional<InputError> passLeftOpen(const TablePass& pass, const char* record, int count) const {
        if (!pass.rangeIsOpen()) return std::nullopt;
        const char* expected = "a continuation code of 1, as the last record must close its range";
        const int codeValue = std::string_view(record) == "load record" ? 1 : 3;
        return recordFault(reader_, numbered(record, count, count), codeValue, "2", expected);
    }

    FreeFieldReader& reader_;
    const ControlParameters& control_;
    const WallModel& wall_;
    StiffnessAndLoadTableRead& table_;
    TieBackStiffness tieBackRule_;
};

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

StiffnessAndLoadTableRead buildStiffnessAndLoadTable(FreeFieldReader& reader, const ControlParameters& control,
                                                 const WallModel& wall, std::span<const WallSection> wallSections,
                                                 std::span<const CrossSection> crossSections, StationTable stations,
                                                 StiffnessAndLoad previous, std::vector<TieBack> tieBacks,
                                                 TieBackStiffness tieBackRule) {
    StiffnessAndLoadTableRead table;
    table.stations = std::move(stations);
    table.stiffnessAndLoad = std::move(previous);
    table.tieBacks = std::move(tieBacks);
    Builder builder(reader, control, wall, table, tieBackRule);
    int rowCount = 0;
    if (builder.addWallSectionRows(wallSections, crossSections) && builder.readLoadRecords(rowCount) &&
        builder.readRestraintsAndTieBacks(rowCount)) {
        table.stiffnessAndLoad.tableRowCount = rowCount;
    }
    return table;
}

}  // namespace kestro::input
