// Driving pressure on the stations: the generated profile or the specified table, the rows shown and the loads.
#include "wall/drivingPressure.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "model/problemData.h"
#include "pressure/surcharge.h"

namespace kestro {
namespace {

constexpr int wholeProfileLimit = 50;          // profiles up to this many rows are shown whole
constexpr double emptyColumnMark = 1.0E-7f;    // stands for a zero in column 3 of the plot rows
constexpr double widthRatioLimit = 1.1f;       // WA/WP from which the curves take the wall width
constexpr double passiveYDivisor = 80.0;       // the curve reaches the passive pressure at 3L/80
constexpr double peakYDivisor = 10667.0;       // ... its intermediate point at L/10667
constexpr double activeYDivisor = 357.0;       // ... and the active pressure at L/357

// Option 1: column 2 becomes a force per station, and with surcharges the list pressure on the
// width WA joins the specified pressure. Returns whether the surcharges are left out.
bool completePressureTable(ActivePressureProfile& profile, const DrivingPressureInput& given) {
    const double h = given.wall.incrementLength;
    for (ActivePressureRow& row : profile.rows) row.netActive *= h;
    if (given.surcharges.empty()) return false;
    for (ActivePressureRow& row : profile.rows) {
        row.surcharge = pressure::listSurchargePressure(given.surcharges, given.earthPressure.freeHeight,
                                                        given.wall.wallLength, row.depth) *
                        given.earthPressure.WA;
        row.netActive = (row.activeWithoutSurcharge + row.surcharge) * h;
    }
    return pressure::surchargesLeftOut(given.surcharges, given.earthPressure.freeHeight);
}

// The first row r >= 2 whose depth reaches x, found by bisection over the running maximum of the
// depths (which is what a scan from row 2 meets first); 0 when no row reaches x.
class RowFinder {
public:
    explicit RowFinder(const ActivePressureProfile& profile) {
        double deepest = -HUGE_VAL;
        for (int r = 2; r <= profile.rowCount(); ++r) {
            deepest = std::max(deepest, profile.row(r).depth);
            runningMaximum_.push_back(deepest);
        }
    }
    int find(double x) const {
        const auto at = std::lower_bound(runningMaximum_.begin(), runningMaximum_.end(), x);
        if (at == runningMaximum_.end()) return 0;
        return static_cast<int>(at - runningMaximum_.begin()) + 2;
    }

private:
    std::vector<double> runningMaximum_;  // of the depths of rows 2 ... r, at index r - 2
};

// KPY code of the soil layer of the input that holds depth x (the last layer below the soil).
double pyModulusCodeAt(std::span<const SoilLayerInput> soilLayers, double x) {
    if (soilLayers.empty()) return 0.0;
    for (const SoilLayerInput& layer : soilLayers) {
        if (x <= layer.bottomDepth) return std::trunc(layer.top.KPY);
    }
    return std::trunc(soilLayers.back().top.KPY);
}

// The six-point pressure-displacement curve of the retained soil at depth x from the passive,
// at-rest and active pressures of the profile row there. A negative y moves the wall towards the
// backfill and meets the passive pressure; a positive one relaxes it to the active pressure.
std::vector<PyPoint> pressureDisplacementCurve(const DrivingPressureInput& given, double x, double pp, double p0,
                                               double pa) {
    const bool english = given.control.unitSystem() == UnitSystem::english;
    const double W = given.wall.analysisWidth;
    const double WA = given.earthPressure.WA;
    const double WP = given.earthPressure.WP;
    const double ratio = std::max(1.0, WA / WP);
    const double L = ratio < widthRatioLimit ? given.unitWidth : W;
    const double yEnd = english ? 40.0 : 1.0;
    double pm = pyModulusCodeAt(given.soilLayers, x) * x * W / peakYDivisor + p0;
    if (pm > pp || pm <= p0) pm = 1.5 * p0;
    return {{-yEnd, pp}, {-3.0 * L / passiveYDivisor, pp}, {-L / peakYDivisor, pm},
            {0.0, p0},   {L / activeYDivisor, pa},         {yEnd, pa}};
}

// The driving pressure and its components at stations 0 ... N, interpolated between the profile
// rows as the loads are; stations below the profile get none.
std::vector<PressureAtStation> pressureAtStations(const WallModel& wall, const ActivePressureProfile& profile) {
    std::vector<PressureAtStation> list;
    if (profile.rowCount() == 0) return list;
    const double h = wall.incrementLength;
    const RowFinder finder(profile);
    for (int I = 0; I <= wall.incrementCount; ++I) {
        const double x = I * h;
        const int r = x <= profile.row(1).depth ? 1 : finder.find(x);
        if (r == 0) break;
        const ActivePressureRow& lower = profile.row(r);
        const ActivePressureRow& upper = profile.row(std::max(r - 1, 1));
        const double span = lower.depth - upper.depth;
        const double t = span != 0.0 ? (x - upper.depth) / span : 1.0;
        auto at = [&](double ActivePressureRow::*column) { return upper.*column + t * (lower.*column - upper.*column); };
        // Where a negative earth pressure was taken from the water, the water applied is shown in
        // full and the earth pressure with its negative value; their sum is the same.
        const double fromWater = at(&ActivePressureRow::earthFromWater);
        list.push_back({.station = I,
                        .depth = x,
                        .total = at(&ActivePressureRow::total),
                        .earth = fromWater != 0.0 ? at(&ActivePressureRow::earth) + fromWater
                                                  : at(&ActivePressureRow::earth),
                        .water = fromWater != 0.0 ? at(&ActivePressureRow::water) - fromWater
                                                  : at(&ActivePressureRow::water),
                        .uniformSurcharge = at(&ActivePressureRow::qPart),
                        .listSurcharges = at(&ActivePressureRow::listSurcharge),
                        .apparent = at(&ActivePressureRow::apparentEarth),
                        .waterBackfill = at(&ActivePressureRow::waterBackfill),
                        .waterExcavation = at(&ActivePressureRow::waterExcavation)});
    }
    return list;
}

}  // namespace

DrivingPressureInput drivingPressureInput(const ProblemData& data) {
    const int layerCount = std::clamp(data.soilProfile.layerCount, 0, static_cast<int>(data.soilLayers.size()));
    return DrivingPressureInput{.control = data.control,
                                .wall = data.wall,
                                .earthPressure = data.earthPressure,
                                .surcharges = data.surcharges,
                                .soilLayers = std::span(data.soilLayers).first(static_cast<std::size_t>(layerCount)),
                                .unitWidth = data.unitWidth,
                                .curves = data.options.curves,
                                .lastStation = data.stations.lastStation()};
}

TakenProfile takePressureProfile(std::span<const ActivePressureRow> generatedProfile, double WA, double WP,
                                 double excavationDepth, double h, UnitSystem units) {
    TakenProfile taken;
    const int rowCount = static_cast<int>(generatedProfile.size());
    ActivePressureProfile& profile = taken.profile;
    profile.rows.reserve(generatedProfile.size());
    double width = WA;
    for (ActivePressureRow row : generatedProfile) {
        // Below the excavation level the pressure acts on the width that resists.
        if (row.depth > excavationDepth) width = WP;
        row.netActive = row.total * width;
        for (double* column : {&row.activeWithoutSurcharge, &row.surcharge, &row.passive, &row.atRest, &row.earth,
                               &row.water, &row.qPart, &row.listSurcharge, &row.apparentEarth, &row.total,
                               &row.waterBackfill, &row.waterExcavation, &row.earthFromWater}) {
            *column *= width;
        }
        profile.rows.push_back(row);
    }
    profile.capacity = profile.rows.size();

    const int step = shownRowStep(rowCount, units);
    for (int r = 1; r <= rowCount; ++r) {
        if ((r - 1) % step != 0 && r != rowCount) continue;
        taken.shown.push_back({profile.row(r).depth, profile.row(r).netActive});
    }
    for (ActivePressureRow& row : profile.rows) row.netActive *= h;
    return taken;
}

int shownRowStep(int rowCount, UnitSystem units) {
    if (rowCount <= wholeProfileLimit) return 1;
    return units == UnitSystem::english ? 6 : 4;
}

int plotRowStep(int rowCount, int earthPressureOption, UnitSystem units) {
    return earthPressureOption == 1 ? 1 : shownRowStep(rowCount, units);
}

bool shownRow(int r, int rowCount, int step) { return (r - 1) % step == 0 || r == rowCount; }

void markShownRows(ActivePressureProfile& profile, double h, int earthPressureOption, UnitSystem units) {
    const int rowCount = profile.rowCount();
    const int step = plotRowStep(rowCount, earthPressureOption, units);
    for (int r = 1; r <= rowCount; ++r) {
        if (!shownRow(r, rowCount, step)) continue;
        ActivePressureRow& row = profile.row(r);
        if (row.activeWithoutSurcharge == 0.0) row.activeWithoutSurcharge = emptyColumnMark;
        if (earthPressureOption == 1) row.total = row.netActive / h;
    }
}

namespace {

// The driving load of every station as the integral of the pressure over the station's share of
// the wall: half an increment on each side, half at the top and at the tip. The pressure varies
// linearly between the profile rows and is zero outside them. Column 2 of a row holds the pressure
// times the width and h; the integral of column 2 / h is the station's force.
std::vector<StationLoad> consistentDrivingLoads(const ActivePressureProfile& profile, double h, int N) {
    const int rowCount = profile.rowCount();
    std::vector<StationLoad> loads;
    loads.reserve(static_cast<std::size_t>(N + 1));
    int r = 2;  // the row at the lower end of the segment in use
    for (int I = 0; I <= N; ++I) {
        const double from = std::max(0.0, (I - 0.5) * h);
        const double to = std::min(N * h, (I + 0.5) * h);
        while (r < rowCount && profile.row(r).depth <= from) ++r;
        double force = 0.0;
        for (int j = r; j <= rowCount; ++j) {
            const ActivePressureRow& upper = profile.row(j - 1);
            const ActivePressureRow& lower = profile.row(j);
            if (upper.depth >= to) break;
            const double span = lower.depth - upper.depth;
            const double a = std::max(from, upper.depth);
            const double b = std::min(to, lower.depth);
            if (!(span > 0.0) || b <= a) continue;
            auto at = [&](double x) {
                return upper.netActive + (lower.netActive - upper.netActive) * (x - upper.depth) / span;
            };
            force += 0.5 * (at(a) + at(b)) * (b - a) / h;
        }
        loads.push_back({I, force});
    }
    return loads;
}

}  // namespace

DrivingLoads drivingLoads(const DrivingPressureInput& given, const ActivePressureProfile& profile) {
    DrivingLoads result;
    const int rowCount = profile.rowCount();
    const bool curves = given.control.earthPressureOption == 4;
    result.curvesFromPressure = curves;
    if (rowCount == 0) return result;
    const double h = given.wall.incrementLength;
    const int N = given.wall.incrementCount;
    if (given.curves == CurveDensity::everyStation && !curves) {
        result.loads = consistentDrivingLoads(profile, h, N);
        return result;
    }
    // Stations beyond N + 3 do not exist; loads that reach N + 1 ... N + 3 are caught by the check
    // of data beyond the tip.
    const double stationLimit = N + 4.0;
    const int Lmax = static_cast<int>(std::clamp(std::round(profile.row(rowCount).depth / h) + 1.0, 0.0, stationLimit));
    // The retained soil above the excavation level acts through curves at stations 1 ... E - 1;
    // stations 1 ... E get no driving load, unless the station at the excavation level keeps its own.
    const int E = curves ? static_cast<int>(std::clamp(std::round(given.wall.excavationDepth / h), 0.0, stationLimit)) : 0;

    std::vector<UserPyCurve> curveList;
    std::vector<PyPoint> points;
    const RowFinder finder(profile);
    double v = 0.0;
    for (int I = 1; I <= std::max(Lmax, E - 1); ++I) {
        const double x = I * h;
        const int r = finder.find(x);
        if (r != 0) {
            const ActivePressureRow& upper = profile.row(r - 1);
            const ActivePressureRow& lower = profile.row(r);
            const double span = lower.depth - upper.depth;
            v = span != 0.0 ? upper.netActive + (lower.netActive - upper.netActive) * (x - upper.depth) / span
                            : lower.netActive;
        }
        if (curves && I < E) {
            if (r != 0) {
                const ActivePressureRow& row = profile.row(r);
                points = pressureDisplacementCurve(given, x, row.passive, row.atRest,
                                                   row.activeWithoutSurcharge + row.surcharge);
            } else if (points.empty()) {
                points = pressureDisplacementCurve(given, x, 0.0, 0.0, 0.0);
            }
            UserPyCurve curve;
            curve.station = I;
            curve.pointCount = static_cast<int>(points.size());
            curve.pMultiplier = 1.0;
            curve.yMultiplier = 1.0;
            curve.given = points;
            curve.multiplied = points;
            curveList.push_back(std::move(curve));
        }
        if (curves && (I < E || (I == E && !given.excavationStationLoaded))) continue;
        if (I < Lmax && I <= given.lastStation) result.loads.push_back({I, v});
    }
    if (curves) result.pressureCurves = std::move(curveList);
    return result;
}

void addDrivingLoads(StationTable& stations, std::span<const StationLoad> loads) {
    for (const StationLoad& load : loads) stations.at(stations.Q, load.station) += load.load;
}

DrivingPressure applyDrivingPressure(const DrivingPressureInput& given, ActivePressureProfile specifiedTable,
                                     std::span<const ActivePressureRow> generatedProfile) {
    DrivingPressure result;
    const int option = given.control.earthPressureOption;
    if (option <= 0) return result;
    if (option == 1) {
        assert(specifiedTable.held());
        result.profile = std::move(specifiedTable);
        result.echo.surchargesLeftOut = completePressureTable(result.profile, given);
    } else {
        TakenProfile taken = takePressureProfile(generatedProfile, given.earthPressure.WA, given.earthPressure.WP,
                                                 given.wall.excavationDepth, given.wall.incrementLength,
                                                 given.control.unitSystem());
        result.profile = std::move(taken.profile);
        result.echo.profileTaken = true;
        result.echo.rows = std::move(taken.shown);
    }
    markShownRows(result.profile, given.wall.incrementLength, option, given.control.unitSystem());
    result.atStations = pressureAtStations(given.wall, result.profile);
    result.loads = drivingLoads(given, result.profile);
    return result;
}

}  // namespace kestro
