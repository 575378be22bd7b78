// The report blocks of the driving pressure: the specified table as read, the echo of the profile
// the wall takes, and the stop line of data beyond the tip.
#include "output/drivingPressureBlocks.h"

#include <ostream>

#include "output/earthPressureBlocks.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::writeLine;

double depthScaleOf(UnitSystem units) { return units == UnitSystem::english ? 12.0 : 1.0; }

void writeProfileHeading(std::ostream& report, const report::UnitLabels& labels) {
    // clang-format off
    writeLine(report, "//,8X,' DEPTH         ACTIVE EARTH PRESSURE'");
    writeLine(report, "8X,1X,A3,17X,A4,A1,A2", labels.secondDepthLabel, labels.force4, labels.slash, labels.length2);
    writeLine(report, "8X,'--------       ------------------------'");
    // clang-format on
}

constexpr auto profileRowLayout = "5X,1PE12.5,8X,1PE12.5";

}  // namespace

void writeSpecifiedPressureTable(std::ostream& report, const input::SpecifiedPressureTable& table, UnitSystem units,
                                 const report::UnitLabels& labels) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*        SPECIFIED ACTIVE EARTH PRESSURE         *'");
    writeLine(report, "6X,50('*'),/");
    // clang-format on
    writeProfileHeading(report, labels);
    for (const ActivePressureRow& row : table.profile.rows) {
        writeLine(report, profileRowLayout, row.depth / depthScale, row.netActive);
    }
}

void writeDrivingPressureEcho(std::ostream& report, const DrivingPressureEcho& echo, UnitSystem units,
                              const report::UnitLabels& labels) {
    if (echo.surchargesLeftOut) writeSurchargesLeftOutWarning(report);
    if (!echo.profileTaken) return;
    const double depthScale = depthScaleOf(units);
    writeProfileHeading(report, labels);
    for (const ProfileEchoRow& row : echo.rows) writeLine(report, profileRowLayout, row.depth / depthScale, row.pressure);
}

void writeDataBeyondTipStop(std::ostream& report) {
    report::writeLine(report, "//,'     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END'");
}

}  // namespace kestro
