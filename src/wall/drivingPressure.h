// Driving pressure on the stations: the generated profile or the specified table, the rows shown and the loads.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kestro/engine.h"
#include "model/activePressureProfile.h"
#include "model/controlParameters.h"
#include "model/earthPressureSetting.h"
#include "model/soilLayerInput.h"
#include "model/surchargeLoad.h"
#include "model/userPyCurve.h"
#include "model/wallModel.h"

namespace kestro {

struct ProblemData;
struct StationTable;

// A row of the echo of the driving pressure: depth in in or m, pressure in force/length.
struct ProfileEchoRow {
    double depth = 0.0;
    double pressure = 0.0;
};

// What the report shows of the driving pressure as it is applied: with a specified table, whether
// the surcharges are left out (the wall has no free height); with a generated profile, the rows of
// its echo.
struct DrivingPressureEcho {
    bool surchargesLeftOut = false;
    bool profileTaken = false;         // option 2 or more: the echo with its heading
    std::vector<ProfileEchoRow> rows;  // the rows shownRowStep names, column 2 before it is times h
};

// What the driving pressure takes from the problem.
struct DrivingPressureInput {
    const ControlParameters& control;            // the earth pressure option and the units
    const WallModel& wall;                       // h, N, L, the excavation depth and the analysis width
    const EarthPressureSetting& earthPressure;   // WA, WP and the free height
    const std::vector<SurchargeLoad>& surcharges;  // the list a specified table takes
    std::span<const SoilLayerInput> soilLayers;  // the layers the soil count record counts: KPY for option 4
    double unitWidth = 0.0;                      // one foot: 12 in or 0.3048 m
    CurveDensity curves = CurveDensity::perLayer;
    int lastStation = 0;                         // of the station table: no load beyond it
    // Option 4: the station at the excavation level, which has no curve, keeps its driving load
    // (a model file's way); a deck's leaves it without either.
    bool excavationStationLoaded = false;
};

DrivingPressureInput drivingPressureInput(const ProblemData& data);

// A driving load on one station, added once to its Q.
struct StationLoad {
    int station = 0;
    double load = 0.0;  // force
};

// The loads of the driving pressure on the stations, and with option 4 the pressure-displacement
// curves of the retained soil above the excavation level.
struct DrivingLoads {
    std::vector<StationLoad> loads;  // in station order
    bool curvesFromPressure = false;  // option 4: the curves below take the place of the user p-y curves
    std::optional<std::vector<UserPyCurve>> pressureCurves;  // option 4 with a profile; none without one
};

// The driving pressure of a problem as the wall takes it.
struct DrivingPressure {
    ActivePressureProfile profile;  // column 2 a force per station, the rows shown marked (markShownRows)
    std::vector<PressureAtStation> atStations;  // the pressure and its components at stations 0 ... N
    DrivingLoads loads;
    DrivingPressureEcho echo;
};

// Every problem with earth pressure option 1 or more, once its stiffness and load data are spread
// and its driving pressure is read or generated, before the check of data beyond the tip. Option 1
// completes `specifiedTable` with the surcharges; option 2 or more takes the generated profile (the
// rows the pressure generation handed off), scaled for the widths WA and WP. Then the shown rows
// are marked (the plot block is written from the profile after this step), and the loads on the
// stations and, with option 4, the pressure-displacement curves are made from it.
DrivingPressure applyDrivingPressure(const DrivingPressureInput& given, ActivePressureProfile specifiedTable,
                                     std::span<const ActivePressureRow> generatedProfile);

// Adds each load to the Q column of its station.
void addDrivingLoads(StationTable& stations, std::span<const StationLoad> loads);

// The pieces of applyDrivingPressure.

// The generated profile as the wall takes it, with the rows its echo shows.
struct TakenProfile {
    ActivePressureProfile profile;
    std::vector<ProfileEchoRow> shown;  // depth and column 2 of the rows shownRowStep names
};

// Takes the generated profile with column 2 the total times the width and columns 3 to 12 times the
// width (WA, and WP below the excavation level), shows depth and column 2, then multiplies column 2
// by h.
TakenProfile takePressureProfile(std::span<const ActivePressureRow> generatedProfile, double WA, double WP,
                                 double excavationDepth, double h, UnitSystem units);

// Step between the rows the echo and the plot block show: every row of a profile of at most 50
// rows, else every 6th (English) or 4th (SI).
int shownRowStep(int rowCount, UnitSystem units);

// The two conventions of the rows the plot block shows (rows 1, 1 + k, ... and the last; every row
// of a specified table), kept as numbers of the profile from here on: a zero in column 3 becomes
// 1.0E-7, and with option 1 column 12 becomes column 2 over h. The pressure at the stations and the
// pressure-displacement curves of option 4 are taken from the profile after this step.
void markShownRows(ActivePressureProfile& profile, double h, int earthPressureOption, UnitSystem units);

// The rows the plot block shows: every row of a specified table (option 1), else those the echo
// shows; shownRow tells whether row r (from 1) is one of them for that step.
int plotRowStep(int rowCount, int earthPressureOption, UnitSystem units);
bool shownRow(int r, int rowCount, int step);

// The loads of the profile on stations 1 ... Lmax - 1, by interpolation at the station depths (at
// every station the integral over its share, where the run asks for curves at every station); with
// option 4 the stations down to the excavation level get no load, and those above it a six-point
// pressure-displacement curve each.
DrivingLoads drivingLoads(const DrivingPressureInput& given, const ActivePressureProfile& profile);

}  // namespace kestro
