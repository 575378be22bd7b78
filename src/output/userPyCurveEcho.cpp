// The "INPUTTED SOIL RESISTANCE (P-Y) CURVES" block: the user p-y curves as read.
#include "output/userPyCurveEcho.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::writeLine;

// The row of a curve: station(s), the interpolation flag under CONTD, the two multipliers and the
// point count. Without generation the layout follows the flag c of the curve and c' of the curve
// before it.
// clang-format off
constexpr auto rowAboveLayout      = "5X,2I4,I3,5X,2E14.3,8X,I4";        // c = 0 after c' = 0
constexpr auto rowFirstBelowLayout = "5X,I4,4X,I3,5X,1P,2E14.3,10X,I3";  // c = 1 after c' = 0
constexpr auto rowLayout           = "9X,I4,I3,5X,1P,2E14.3,10X,I3";     // after c' = 1; with generation
// clang-format on

void printBanner(std::ostream& report) {
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *'");
    writeLine(report, "6X,50('*'),/");
}

void printCurveHeading(std::ostream& report) {
    writeLine(report, "//,'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     '");
}

void printPointHeading(std::ostream& report, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "/,18X,'    Y    ',12X,'   P    '");
    writeLine(report, "18X,2X,A3,16X,A4,A1,A2", u.length3, u.force4, u.slash, u.length2);
    writeLine(report, "18X,'---------',12X,'--------'");
    // clang-format on
}

void printRow(std::ostream& report, const UserPyCurve& curve, int flag, int previousFlag, bool withGeneration) {
    if (withGeneration || previousFlag == 1) {
        writeLine(report, rowLayout,
                  curve.station,
                  flag,
                  curve.pMultiplier,
                  curve.yMultiplier,
                  curve.pointCount);
    } else if (flag == 1) {
        writeLine(report, rowFirstBelowLayout,
                  curve.station,
                  flag,
                  curve.pMultiplier,
                  curve.yMultiplier,
                  curve.pointCount);
    } else {
        writeLine(report, rowAboveLayout,
                  curve.station,
                  curve.station,
                  flag,
                  curve.pMultiplier,
                  curve.yMultiplier,
                  curve.pointCount);
    }
}

}  // namespace

void echoUserPyCurves(std::ostream& report, const input::UserPyCurvesRead& read, const report::UnitLabels& units) {
    if (!read.listed) return;
    printBanner(report);
    if (read.tooMuchData) {
        writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
        return;
    }
    int previousFlag = 0;
    for (std::size_t i = 0; i < read.shown.size(); ++i) {
        const UserPyCurve& curve = read.shown[i];
        const int flag = read.shownFlags[i];
        printCurveHeading(report);
        printRow(report, curve, flag, previousFlag, read.withGeneration);
        printPointHeading(report, units);
        const bool last = i + 1 == read.shown.size();
        const std::size_t pointCount =
            last ? static_cast<std::size_t>(read.lastCurvePoints) : curve.multiplied.size();
        for (std::size_t j = 0; j < pointCount; ++j) {
            writeLine(report, "17X,1PE10.3,10X,1PE10.3", curve.multiplied[j].y, curve.multiplied[j].p);
        }
        previousFlag = flag;
    }
}

}  // namespace kestro
