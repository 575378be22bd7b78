// The results report of a problem: the station table, restraint, tie-back and node results.
#include "output/printResults.h"

#include <ostream>
#include <span>

#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::writeLine;

// Depths of the report from depths I h: feet in the English system (h in inches), metres in SI.
double reportDepth(double depth, UnitSystem units) {
    return units == UnitSystem::english ? depth / 12.0 : depth;
}

void printStationTable(std::ostream& report, const ResultColumns& results, UnitSystem system,
                       const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "/,'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ','   EI'");
    writeLine(report, "12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1,/,"
                      "'   ------    ----        ----       -----     ',' ------      ------    ---------   ---------   ','---------'",
              u.depthLabel, u.length3, u.force3, u.dash, u.length2, u.force4, u.force3, u.length2, u.force4,
              u.force3, u.dash, u.length2, u.power, u.two);
    // clang-format on
    for (int I = 0; I < results.lastStation; ++I) {
        const auto i = static_cast<std::size_t>(I);
        writeLine(report, "2X,I4,2X,1P,E10.3,1P,7E12.3", I, reportDepth(results.depth[i], system),
                  results.deflection[i], results.slope[i], results.moment[i], results.shear[i],
                  results.soilReaction[i], results.netForce[i], results.EI[i]);
    }
}

void printRestraintResults(std::ostream& report, std::span<const RestraintOutcome> restraints, UnitSystem system,
                           const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "//,'     LATERAL AND ROTATIONAL RESTRAINT RESULTS',/,"
                      "'     ----------------------------------------',//,"
                      "'     STA         X             FORCE           MOMENT',/,"
                      "'               ',A3,14X,A3,11X,A3,'-',A3,/,"
                      "'    -----    ---------       ---------       ---------'",
              u.depthLabel, u.force3, u.force3, u.length3);
    // clang-format on
    for (const RestraintOutcome& restraint : restraints) {
        // The layout's third force field gets no value: the line ends after the moment.
        writeLine(report, "3X,I5,2X,1P,E12.3,2(2X,1P,E15.4)", restraint.station, reportDepth(restraint.depth, system),
                  restraint.force, restraint.moment);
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

void printNodeReactions(std::ostream& report, std::span<const NodeReaction> reactions, UnitSystem system,
                        const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "//,'     NODE REACTIONS',/,"
                      "'     --------------',//,"
                      "'     N     STA         X            FORCE    ',/,"
                      "'                     ',A3,12X,A3,/,"
                      "'   -----  -----    --------    --------------'",
              u.depthLabel, u.force3);
    // clang-format on
    for (const NodeReaction& reaction : reactions) {
        // The layout has eight force fields; the line ends after the first.
        writeLine(report, "1X,I5,2X,I5,2X,1P,E12.3,2X,1P,E15.4", reaction.number, reaction.station,
                  reportDepth(reaction.depth, system), reaction.force);
    }
}

}  // namespace

void printResults(std::ostream& report, const ResultColumns& results, UnitSystem system,
                  const report::UnitLabels& units) {
    printStationTable(report, results, system, units);
    if (results.restraintRecordCount > 0) printRestraintResults(report, results.restraints, system, units);
    if (!results.tieBacks.empty()) printTieBackResults(report, results.tieBacks, units);
    if (!results.nodeReactions.empty()) printNodeReactions(report, results.nodeReactions, system, units);
}

}  // namespace kestro
