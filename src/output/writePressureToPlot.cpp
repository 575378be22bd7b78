// The driving-pressure block of the plot file.
#include "output/writePressureToPlot.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "wall/drivingPressure.h"

namespace kestro {

void writePressureToPlot(std::ostream& plot, const ActivePressureProfile& profile, double h,
                         int earthPressureOption, UnitSystem units) {
    const int rowCount = profile.rowCount();
    const int step = plotRowStep(rowCount, earthPressureOption, units);
    // This count is written before the rows. It counts rows 1, 1 + step, 1 + 2·step, and so on,
    // plus the last row when it falls between steps. For example, rowCount 10 with step 3 gives
    // 9/3 + 1 = 4, and rowCount 11 gives 10/3 + 1 + 1 = 5.
    const int shown = rowCount == 0 ? 0 : (rowCount - 1) / step + 1 + ((rowCount - 1) % step != 0 ? 1 : 0);
    report::writeListRecord(plot, shown);
    for (int r = 1; r <= rowCount; ++r) {
        // Rows are numbered from 1. Only the rows shownRow passes are written, and they have to
        // agree with the count written above.
        if (!shownRow(r, rowCount, step)) continue;
        const ActivePressureRow& row = profile.row(r);
        report::writeLine(plot, "8(2X,E12.5)",
                          row.depth,
                          row.netActive / h,
                          row.total,
                          row.earth,
                          row.qPart,
                          row.apparentEarth,
                          row.listSurcharge,
                          row.water);
    }
}

std::vector<PressureProfileRow> plottedPressureProfile(const ActivePressureProfile& profile, double h,
                                                       int earthPressureOption, UnitSystem units) {
    const int rowCount = profile.rowCount();
    const int step = plotRowStep(rowCount, earthPressureOption, units);
    std::vector<PressureProfileRow> rows;
    for (int r = 1; r <= rowCount; ++r) {
        if (!shownRow(r, rowCount, step)) continue;
        // Uses the same step and shownRow selection as writePressureToPlot, so the results carry
        // exactly the plotted rows. Each row holds its depth and netActive divided by h.
        rows.push_back({profile.row(r).depth, profile.row(r).netActive / h});
    }
    return rows;
}

}  // namespace kestro
