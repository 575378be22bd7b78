// The results block of a problem in the plot file.
#include "output/writeProblemToPlot.h"

#include "report/lineWriter.h"
#include "report/listWriter.h"

namespace kestro {

void writeProblemToPlot(std::ostream& plot, const ResultColumns& results, int unitFlag, int status) {
    report::writeListRecord(plot, status, results.lastStation, unitFlag);
    if (status == 0) return;
    for (int I = 0; I < results.lastStation && I < static_cast<int>(results.depth.size()); ++I) {
        const auto i = static_cast<std::size_t>(I);
        report::writeLine(plot, "7(1X,1P,E13.4)", results.depth[i], results.deflection[i], results.moment[i],
                          results.shear[i], results.netForce[i], results.EI[i], results.soilReaction[i]);
    }
    report::writeListRecord(plot, results.tieBacks.size());
    int n = 0;
    for (const TieBackResult& result : results.tieBacks) {
        const TieBack& tieBack = result.tieBack;
        // The layout has eight force fields; the line ends after the seventh.
        report::writeLine(plot, "1X,I5,2X,I5,2X,1P,E12.3,7(2X,1P,E15.4)", ++n, tieBack.station, tieBack.depth,
                          tieBack.spacing, tieBack.area, tieBack.angle, result.force.horizontal,
                          result.force.tendon, result.force.anchor, tieBack.prestress);
    }
}

}  // namespace kestro
