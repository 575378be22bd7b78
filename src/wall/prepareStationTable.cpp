// Sets up the station columns of a problem before its stiffness and load data are spread.
#include "wall/prepareStationTable.h"

namespace kestro {

void prepareStationTable(StationTable& table, int incrementCount,
                         const std::vector<SpecifiedCondition>& conditions) {
    table.incrementCount = incrementCount;
    const auto size = static_cast<std::size_t>(incrementCount + 7);
    for (std::vector<double>* column : {&table.EI, &table.Q, &table.S, &table.T, &table.R, &table.P,
                                        &table.Qtotal, &table.Stotal, &table.soilReaction, &table.A,
                                        &table.B, &table.C}) {
        column->assign(size, 0.0);
    }
    // The deflections of the previous problem stay: the first stiffness update of the next problem
    // starts from them. A table of another length starts from zero.
    if (table.y.size() != size) table.y.assign(size, 0.0);
    table.stationCode.assign(size, 1);
    auto setCode = [&](int station, int code) {
        if (station >= table.firstStation() && station <= table.lastStation()) {
            table.stationCode[StationTable::position(station)] = code;
        }
    };
    for (const SpecifiedCondition& condition : conditions) {
        const int m = condition.station;
        if (condition.caseCode == 2) {
            setCode(m - 1, 3);
            setCode(m + 1, 5);
        } else if (condition.caseCode >= 3) {
            setCode(m - 1, 3);
            setCode(m, 4);
            setCode(m + 1, 5);
        } else {
            setCode(m, 2);
        }
    }
}

}  // namespace kestro
