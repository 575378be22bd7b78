// The scratch pressure file: the driving pressure profile where the caller names a file for it.
#include "output/pressureScratchFile.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/listWriter.h"

namespace kestro {

// The first record is the row count as the caller passes it, and it is not checked against
// profile.rows. One line per row follows.
void writePressureScratchFile(std::ostream& out, const ActivePressureProfile& profile, int announcedRowCount) {
    report::writeListRecord(out, announcedRowCount);
    for (const ActivePressureRow& row : profile.rows) {
        // Each row has twelve fields, each a blank and a 12-wide exponent value, in the order
        // depth, net active, active without surcharge, surcharge, passive, at-rest, earth, water,
        // qPart, list surcharge, apparent earth, total.
        report::writeLine(out, "12(1X,E12.5)",
                          row.depth,
                          row.netActive,
                          row.activeWithoutSurcharge,
                          row.surcharge,
                          row.passive,
                          row.atRest,
                          row.earth,
                          row.water,
                          row.qPart,
                          row.listSurcharge,
                          row.apparentEarth,
                          row.total);
    }
}

}  // namespace kestro
