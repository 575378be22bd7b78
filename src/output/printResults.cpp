// The results report of a problem: the station table, restraint, tie-back and node results.
#include "output/printResults.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "model/problemContext.h"
#include "model/problemData.h"
#include "model/runStop.h"
#include "report/lineWriter.h"
#include "wall/tieBackForces.h"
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

// The moments of stations -1 ... N + 2, station I at index I + 1; M(-1) is zero.
std::vector<double> moments(const StationTable& table, double h) {
    const int N = table.incrementCount;
    const double* y = StationTable::zero(table.y);
    const double* EI = StationTable::zero(table.EI);
    std::vector<double> M(static_cast<std::size_t>(N + 4), 0.0);
    for (int I = 0; I <= N + 2; ++I) {
        M[static_cast<std::size_t>(I + 1)] = EI[I] * (y[I - 1] - 2.0 * y[I] + y[I + 1]) / (h * h);
    }
    return M;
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

ResultColumns computeResults(const StationTable& table, double incrementLength,
                             std::span<const AppliedCouple> appliedCouples, std::span<const TieBack> tieBacks,
                             double analysisWidth, UnitSystem units) {
    const int N = table.incrementCount;
    const double h = incrementLength;
    const double* y = StationTable::zero(table.y);
    const double* EI = StationTable::zero(table.EI);
    const std::vector<double> M = moments(table, h);
    auto moment = [&](int I) { return M[static_cast<std::size_t>(I + 1)]; };

    ResultColumns results;
    results.lastStation = N + 1;
    const auto size = static_cast<std::size_t>(N + 2);
    for (auto* column : {&results.depth, &results.deflection, &results.slope, &results.moment, &results.shear,
                         &results.netForce, &results.EI, &results.soilReaction}) {
        column->assign(size, 0.0);
    }
    for (int I = 0; I <= N + 1; ++I) {
        const auto i = static_cast<std::size_t>(I);
        results.depth[i] = I * h;
        results.deflection[i] = y[I];
        results.slope[i] = (y[I + 1] - y[I - 1]) / (2.0 * h);
        results.moment[i] = moment(I);
        results.shear[i] = (moment(I + 1) - moment(I - 1)) / (2.0 * h);
        results.netForce[i] = (moment(I - 1) - 2.0 * moment(I) + moment(I + 1)) / h;
        results.EI[i] = EI[I];
        results.soilReaction[i] = table.at(table.soilReaction, I);
    }
    // An applied couple T at station t enters the equations as the forces T/2h at t - 1 and -T/2h at
    // t + 1; they are taken out of the net force and the shear, which then show the wall's own forces.
    auto correct = [&](int station, double netForce, double shear) {
        if (station < 0 || station > N + 1) return;
        results.netForce[static_cast<std::size_t>(station)] += netForce;
        results.shear[static_cast<std::size_t>(station)] += shear;
    };
    for (const AppliedCouple& couple : appliedCouples) {
        const double F = couple.value;
        correct(couple.station + 1, F, -F / 2.0);
        correct(couple.station - 1, -F, -F / 2.0);
        correct(couple.station, 0.0, -F);
    }
    for (const TieBack& tieBack : tieBacks) {
        const double deflection = table.holds(tieBack.station) ? table.at(table.y, tieBack.station) : 0.0;
        results.tieBacks.push_back({tieBack, tieBackForces(tieBack, deflection, analysisWidth, units)});
    }
    return results;
}

double netForceAt(const ResultColumns& results, const StationTable& table, double incrementLength,
                  std::span<const AppliedCouple> appliedCouples, int station) {
    if (station >= 0 && station <= results.lastStation) return results.netForce[static_cast<std::size_t>(station)];
    if (station != -1) return 0.0;
    // Station -1: its moment and the one above it are zero, so only M(0) acts.
    const double h = incrementLength;
    const double* y = StationTable::zero(table.y);
    double force = table.at(table.EI, 0) * (y[-1] - 2.0 * y[0] + y[1]) / (h * h) / h;
    for (const AppliedCouple& couple : appliedCouples) {
        if (couple.station == 0) force -= couple.value;
    }
    return force;
}

namespace {

// The last guard before results are printed: a value that is not a finite number stops the run
// with the station and the column it stands in, so that no NaN or infinity reaches the report.
void refuseNonFiniteResults(const ResultColumns& results, int N) {
    const struct {
        const char* name;
        const std::vector<double>& column;
    } columns[] = {{"deflection", results.deflection}, {"slope", results.slope},
                   {"moment", results.moment},         {"shear", results.shear},
                   {"net force", results.netForce},    {"flexural rigidity", results.EI},
                   {"soil reaction", results.soilReaction}};
    for (int I = 0; I <= N; ++I) {
        for (const auto& [name, column] : columns) {
            const auto i = static_cast<std::size_t>(I);
            if (i >= column.size() || std::isfinite(column[i])) continue;
            std::string upperName = name;
            for (char& c : upperName) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            throw NumericStop{"station " + std::to_string(I), std::string("the ") + name + " is not a finite number",
                              "     ERROR STOP -- " + upperName + " AT STATION " + std::to_string(I) +
                                  " IS NOT A FINITE NUMBER"};
        }
    }
}

}  // namespace

void printResults(ProblemContext& context, const IterationVerdict& verdict) {
    ProblemData& data = context.data;
    const ControlParameters& control = data.control;
    const double h = data.wall.incrementLength;
    const UnitSystem system = control.unitSystem();
    // Restraints and tie-backs belong to the stiffness and load table, which only a problem with
    // wall sections reads.
    const bool tableRead = control.wallSectionCount > 0;
    const auto tieBacks = tableRead ? firstOf(data.tieBacks, control.tieBackCount) : std::span<const TieBack>{};

    data.results = computeResults(data.stations, h, data.stiffnessAndLoad.appliedCouples, tieBacks,
                                  data.wall.analysisWidth, system);
    if (verdict.failed()) return;

    refuseNonFiniteResults(data.results, data.stations.incrementCount);

    const report::UnitLabels& units = *data.units;
    std::ostream& report = context.report;
    printStationTable(report, data.results, data.stations.incrementCount, h, system, units);
    if (tableRead && !data.stiffnessAndLoad.restraints.empty()) {
        printRestraintResults(report, data.stiffnessAndLoad.restraints, data.stations, h, system, units);
    }
    if (!tieBacks.empty()) printTieBackResults(report, data.results.tieBacks, units);
    const auto conditions = firstOf(data.specifiedConditions, control.specifiedPointCount);
    if (!conditions.empty()) printNodeReactions(report, conditions, data.results, data, units);
}

}  // namespace kestro
