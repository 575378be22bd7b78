// The scratch pressure file: the driving pressure profile where the run names a file for it.
#include "output/pressureScratchFile.h"

#include <fstream>

#include "report/lineWriter.h"
#include "report/listWriter.h"

namespace kestro {

bool writePressureScratchFile(const std::filesystem::path& path, const ActivePressureProfile& profile,
                              int announcedRowCount) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) return false;
    report::writeListRecord(out, announcedRowCount);
    for (const ActivePressureRow& row : profile.rows) {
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
    out.close();
    return !out.fail();
}

}  // namespace kestro
