// The results of a solved wall per station: deflection, slope, moment, shear, net force and EI, and
// the restraint, tie-back and node results.
#include "wall/stationResults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/runStop.h"
#include "wall/tieBackForces.h"

namespace kestro {
namespace {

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

// The net force at a station of the table, including station -1 (whose moment is taken as zero);
// zero for a station outside -1 ... N + 1.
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

}  // namespace

ResultColumns computeResults(const StationTable& table, const StationResultInput& input) {
    const int N = table.incrementCount;
    const double h = input.incrementLength;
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
    for (const AppliedCouple& couple : input.appliedCouples) {
        const double F = couple.value;
        correct(couple.station + 1, F, -F / 2.0);
        correct(couple.station - 1, -F, -F / 2.0);
        correct(couple.station, 0.0, -F);
    }
    // The movement of a station's supports since they were installed.
    auto supportMovement = [&](int I) {
        const double deflection = table.at(table.y, I);
        if (input.supportPosition.empty()) return deflection;
        return deflection - input.supportPosition[StationTable::position(I)];
    };
    for (int I = 0; I <= N + 1; ++I) {
        const double deflection = table.at(table.y, I);
        const double applied = table.at(table.Q, I);
        const double spring = -table.at(table.S, I) * supportMovement(I);
        const double installed =
            input.supportPosition.empty() ? 0.0 : table.at(table.S, I) * input.supportPosition[StationTable::position(I)];
        const double soil = (table.at(table.Qtotal, I) - applied - installed) -
                            (table.at(table.Stotal, I) - table.at(table.S, I)) * deflection;
        results.appliedForce += applied;
        results.springForce += spring;
        results.soilForce += soil;
        if (table.stationCode[StationTable::position(I)] != 1) {
            results.reactionForce += results.netForce[static_cast<std::size_t>(I)] - (applied + spring + soil);
        }
    }
    for (const TieBack& tieBack : input.tieBacks) {
        const double deflection = table.holds(tieBack.station) ? supportMovement(tieBack.station) : 0.0;
        results.tieBacks.push_back({tieBack, tieBackForces(tieBack, deflection, input.analysisWidth, input.units)});
    }
    results.restraintRecordCount = static_cast<int>(input.restraints.size());
    int record = 0;
    for (const RestraintRecord& restraint : input.restraints) {
        ++record;
        for (int I = std::max(restraint.from, -2); I <= std::min(restraint.to, N + 2); ++I) {
            const double slope = (table.at(table.y, I + 1) - table.at(table.y, I - 1)) / (2.0 * h);
            results.restraints.push_back({record, I, I * h, restraint.s * supportMovement(I), restraint.r * slope});
        }
    }
    int node = 0;
    for (const SpecifiedCondition& condition : input.nodes) {
        results.nodeReactions.push_back({++node, condition.station, condition.station * h,
                                         netForceAt(results, table, h, input.appliedCouples, condition.station)});
    }
    return results;
}

// A value that is not a finite number stops the run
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

}  // namespace kestro
