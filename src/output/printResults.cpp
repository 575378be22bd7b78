// The results report of a problem: the station table, restraint, tie-back and node results.
#include "output/printResults.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "model/problemContext.h"
#include "model/problemData.h"
#include "report/lineWriter.h"
#include "wall/stationResults.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::writeLine;

// The first `count` entries of a list; fewer when the list holds fewer.
template <class T>
std::span<const T> firstOf(const std::vector<T>& list, int count) {
    return std::span<const T>(list).first(std::min(list.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// Depths of the report: feet in the English system (h in inches), metres in SI.
double reportDepth(int station, double h, UnitSystem units) {
    const double depth = station * h;
    return units == UnitSystem::english ? depth / 12.0 : depth;
}

void printStationTable(std::ostream& report, const ResultColumns& results, int N, double h, UnitSystem system,
                       const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "/,'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ','   EI'");
    writeLine(report, "12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1,/,"
                      "'   ------    ----        ----       -----     ',' ------      ------    ---------   ---------   ','---------'",
              u.depthLabel, u.length3, u.force3, u.dash, u.length2, u.force4, u.force3, u.length2, u.force4,
              u.force3, u.dash, u.length2, u.power, u.two);
    // clang-format on
    for (int I = 0; I <= N; ++I) {
        const auto i = static_cast<std::size_t>(I);
        writeLine(report, "2X,I4,2X,1P,E10.3,1P,7E12.3", I, reportDepth(I, h, system), results.deflection[i],
                  results.slope[i], results.moment[i], results.shear[i], results.soilReaction[i],
                  results.netForce[i], results.EI[i]);
    }
}

void printRestraintResults(std::ostream& report, std::span<const RestraintRecord> restraints,
                           const StationTable& table, double h, UnitSystem system, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "//,'     LATERAL AND ROTATIONAL RESTRAINT RESULTS',/,"
                      "'     ----------------------------------------',//,"
                      "'     STA         X             FORCE           MOMENT',/,"
                      "'               ',A3,14X,A3,11X,A3,'-',A3,/,"
                      "'    -----    ---------       ---------       ---------'",
              u.depthLabel, u.force3, u.force3, u.length3);
    // clang-format on
    const int N = table.incrementCount;
    for (const RestraintRecord& restraint : restraints) {
        // The slope needs both neighbours, so rows stop at the last stations that have them.
        const int first = std::max(restraint.from, -2);
        const int last = std::min(restraint.to, N + 2);
        for (int I = first; I <= last; ++I) {
            const double y = table.at(table.y, I);
            const double slope = (table.at(table.y, I + 1) - table.at(table.y, I - 1)) / (2.0 * h);
            // The layout's third force field gets no value: the line ends after the moment.
            writeLine(report, "3X,I5,2X,1P,E12.3,2(2X,1P,E15.4)", I, reportDepth(I, h, system), restraint.s * y,
                      restraint.r * slope);
        }
    }
}

void printTieBackResults(std::ostream& report, std::span<const TieBackResult> tieBacks, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "//,'     TIE BACK RESULTS',/,"
                      "'     ----------------',//,"
                      "'     N     STA         X       ',' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK',/,"
                      "'                     ',A3,12X,A3,15X,A3,15X,A3,/,"
                      "'   -----  -----    --------    ',' --------------   --------------   --------------'",
              u.depthLabel, u.force3, u.force3, u.force3);
    // clang-format on
    int n = 0;
    for (const TieBackResult& result : tieBacks) {
        // The layout has eight force fields; the line ends after the third.
        writeLine(report, "1X,I5,2X,I5,2X,1P,E12.3,3(2X,1P,E15.4)", ++n, result.tieBack.station,
                  result.tieBack.depth, result.force.horizontal, result.force.tendon, result.force.anchor);
    }
}

void printNodeReactions(std::ostream& report, std::span<const SpecifiedCondition> conditions,
                        const ResultColumns& results, const ProblemData& data, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "//,'     NODE REACTIONS',/,"
                      "'     --------------',//,"
                      "'     N     STA         X            FORCE    ',/,"
                      "'                     ',A3,12X,A3,/,"
                      "'   -----  -----    --------    --------------'",
              u.depthLabel, u.force3);
    // clang-format on
    const double h = data.wall.incrementLength;
    int n = 0;
    for (const SpecifiedCondition& condition : conditions) {
        const double force = netForceAt(results, data.stations, h, data.stiffnessAndLoad.appliedCouples,
                                        condition.station);
        // The layout has eight force fields; the line ends after the first.
        writeLine(report, "1X,I5,2X,I5,2X,1P,E12.3,2X,1P,E15.4", ++n, condition.station,
                  reportDepth(condition.station, h, data.control.unitSystem()), force);
    }
}

}  // namespace

void printResults(ProblemContext& context, const ResultColumns& results, const IterationVerdict& verdict) {
    const ProblemData& data = context.data;
    if (verdict.failed()) return;
    const ControlParameters& control = data.control;
    const double h = data.wall.incrementLength;
    const UnitSystem system = control.unitSystem();
    // Restraints and tie-backs belong to the stiffness and load table, which only a problem with
    // wall sections reads.
    const bool tableRead = control.wallSectionCount > 0;
    const report::UnitLabels& units = *data.units;
    std::ostream& report = context.report;
    printStationTable(report, results, data.stations.incrementCount, h, system, units);
    if (tableRead && !data.stiffnessAndLoad.restraints.empty()) {
        printRestraintResults(report, data.stiffnessAndLoad.restraints, data.stations, h, system, units);
    }
    if (!results.tieBacks.empty()) printTieBackResults(report, results.tieBacks, units);
    const auto conditions = firstOf(data.specifiedConditions, control.specifiedPointCount);
    if (!conditions.empty()) printNodeReactions(report, conditions, results, data, units);
}

}  // namespace kestro
