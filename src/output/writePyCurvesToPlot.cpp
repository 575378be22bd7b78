// The p-y curve block of the plot file: the curves of a problem as the front end draws them.
#include "output/writePyCurvesToPlot.h"

#include <algorithm>
#include <span>

#include "report/lineWriter.h"
#include "report/listWriter.h"

namespace kestro {
namespace {

using report::writeListRecord;

// Writes one list record of y and p per plot point, in stored order. It writes no count of its
// own; the curve's header record before it supplies that.
void writePoints(std::ostream& plot, const PyCurveTableEntry& curve) {
    for (const PyPoint& point : curve.plotPoints) writeListRecord(plot, point.y, point.p);
}

}  // namespace

void writePyCurvesToPlot(std::ostream& plot, int unitFlag, PyCurveSource source, const PyCurveTable& table,
                         bool noCurvesRecord, bool leaveOutUserCurves) {
    const std::span<const PyCurveTableEntry> curves(table.curves);
    const int curveCount = static_cast<int>(curves.size());
    // Clamping keeps both spans in range. For example, userCurveCount 5 over 3 curves gives 3 user
    // curves and no generated ones, and a negative count gives no user curves.
    const auto userCount = static_cast<std::size_t>(std::clamp(table.userCurveCount, 0, curveCount));
    const std::span<const PyCurveTableEntry> userCurves = curves.first(userCount);
    const std::span<const PyCurveTableEntry> generatedCurves = curves.subspan(userCount);

    switch (source) {
        // Without noCurvesRecord nothing at all is written, so the plot file then has no p-y block
        // for this problem.
        case PyCurveSource::none:
            if (noCurvesRecord) writeListRecord(plot, unitFlag, 0);
            return;
        case PyCurveSource::userOnly:
            // userOnly writes every curve in the table, whatever userCurveCount says. Each curve
            // is headed by its first station.
            writeListRecord(plot, unitFlag, curves.size());
            for (const PyCurveTableEntry& curve : curves) {
                writeListRecord(plot, curve.firstStation, curve.plotPoints.size());
                writePoints(plot, curve);
            }
            return;
        case PyCurveSource::generatedOnly:
            writeListRecord(plot, unitFlag, curves.size());
            for (const PyCurveTableEntry& curve : curves) {
                // Generated curves get a formatted header instead of a list record: depth as F10.2
                // and point count as I5.
                report::writeLine(plot, "1X,F10.2,1X,I5", curve.depth, curve.plotPoints.size());
                writePoints(plot, curve);
            }
            return;
        case PyCurveSource::userAndGenerated:
            // The count has to equal the curves that follow: the generated ones alone when the
            // user curves are left out.
            writeListRecord(plot, unitFlag, leaveOutUserCurves ? generatedCurves.size() : curves.size());
            if (!leaveOutUserCurves) {
                for (const PyCurveTableEntry& curve : userCurves) {
                    writeListRecord(plot, curve.depth, curve.plotPoints.size());
                    writePoints(plot, curve);
                }
            }
            for (const PyCurveTableEntry& curve : generatedCurves) {
                writeListRecord(plot, curve.depth, curve.plotPoints.size());
                writePoints(plot, curve);
            }
            return;
    }
}

void writePyCurveBlock(std::ostream& plot, const ControlParameters& control, PyCurveSource source,
                       int userCurveCount, const PyCurveTable& table) {
    // leaveOutUserCurves only takes effect in the userAndGenerated case; generatedOnly sets it but
    // ignores it. The no-curves record needs all three conditions: source none, p-y option 0 and a
    // user curve count of 0.
    const bool generated = source == PyCurveSource::generatedOnly || source == PyCurveSource::userAndGenerated;
    const bool noCurvesRecord = source == PyCurveSource::none && control.pyOption == 0 && userCurveCount == 0;
    writePyCurvesToPlot(plot, control.unitFlag, source, table, noCurvesRecord,
                        generated && control.earthPressureOption == 4);
}

}  // namespace kestro
