// Driving pressure on the stations: the profile read back or the specified table, its echo, its plot block and the loads.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>

#include "input/inputError.h"
#include "model/activePressureProfile.h"
#include "model/controlParameters.h"

namespace kestro::input {
class FreeFieldReader;
}

namespace kestro {

struct ProblemContext;
struct ProblemData;

// Rows a specified active earth pressure table may hold: the work arrays obtained for it.
inline constexpr int pressureTableCapacity = 2000;

// Earth pressure option 4 builds its pressure-displacement curves as user curves that reach the
// wall only through p-y generation: with another p-y option the problem is rejected. `line` is the
// line the control record was read from.
std::optional<input::InputError> checkEarthPressureOption(const ControlParameters& control,
                                                          const input::FreeFieldReader& reader, int line);

// Earth pressure option 1, after the p-y modification factors: obtains the work arrays for 2000
// rows (WorkArrayFailure when they cannot be had), prints the "SPECIFIED ACTIVE EARTH PRESSURE"
// banner and the heading, then reads the count record and the rows (depth, force per unit length
// of wall), echoing and storing each one. A count outside 0 ... 2000 or a bad row is an InputStop.
void readPressureTable(ProblemContext& ctx);

// Every problem with earth pressure option 1 or more, once its stiffness and load data are spread
// and its driving pressure is read or generated, before the check of data beyond the tip. Option 1
// completes the specified table with the surcharges; option 2 or more takes the generated profile
// (the rows the pressure generation handed off), scales it for the widths WA and WP and echoes it.
// Then the shown rows are marked (markShownRows; the plot block is written from the profile after
// this step) and the profile goes onto the Q column of the stations; with option 4 the retained soil
// above the excavation level becomes pressure-displacement curves, stored as the user p-y curves
// with their count in `pressureCurveCount`.
void applyDrivingPressure(ProblemContext& ctx, std::span<const ActivePressureRow> generatedProfile);

// The pieces of applyDrivingPressure.

// Takes the generated profile into the work arrays, with column 2 the total times the width and
// columns 3 to 12 times the width, echoes depth and column 2, then multiplies column 2 by h.
void takePressureProfile(ProblemContext& ctx, std::span<const ActivePressureRow> generatedProfile);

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

// Adds the profile to the Q column of stations 1 ... Lmax - 1 by interpolation at the station
// depths; with option 4 the stations down to the excavation level get no load, and those above it
// a six-point pressure-displacement curve each.
void addDrivingPressure(ProblemData& data);

}  // namespace kestro
