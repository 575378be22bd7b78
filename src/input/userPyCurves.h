// The user p-y curves of a problem: where its curves come from, and the curves the input gives.
#pragma once

#include <optional>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/pyCurveSource.h"
#include "model/pyCurveTable.h"
#include "model/userPyCurve.h"
#include "model/wallModel.h"

namespace kestro::input {

// Where the p-y curves of a problem come from, by its p-y option P and its number of user curves
// NU (with earth pressure option 4, the number of pressure-displacement curves that the driving
// pressure step leaves in their place):
//   P = 2: NU = 0 generated only; NU > 0 user and generated; NU < 0 none;
//   P = 0 or 1: NU > 0 user only; otherwise none;
//   any other P: none.
PyCurveSource pyCurveSource(int pyOption, int userCurveCount);

// The user curves as read. After a fault, the curves begun before it: the last one with the points
// read before the fault.
struct UserPyCurvesRead {
    bool listed = false;       // the input holds the curves: the report lists them
    bool tooMuchData = false;  // more curves than the solver's table holds: the run stops unread
    bool withGeneration = false;  // the curves join the generated ones in the p-y curve set
    std::vector<UserPyCurve> userPart;  // the user part of the p-y curve set, for the generation
    std::vector<UserPyCurve> shown;     // the curves begun, in input order, as the report lists them
    std::vector<int> shownFlags;        // the CONTD column of each: 1, interpolated with the next curve
    int lastCurvePoints = 0;            // the points read of the last curve begun
    std::optional<PyCurveTable> table;  // without generation: the curves as the solver takes them
    std::optional<InputError> fault;
};

// The step for the curves the input file holds, after the driving pressure has been applied:
// - userAndGenerated (unless the earth pressure option is 4, whose user curves are not in the
//   file): `userCurveCount` curves, read over `userPart` (what the last problem with user curves
//   left there: a record ended early by a slash keeps its values), each kept with its points as
//   given and multiplied, for the generation to copy into the set; the CONTD column shows 1, the
//   interpolation with the next curve that the curves get when they join the set;
// - userOnly: for more than 400 curves, tooMuchData and nothing read; otherwise the curves, each
//   put straight into the solver's table (y times its y-multiplier; p times its p-multiplier and h
//   in `points`, per unit length in `plotPoints`), interpolated with the next curve when its
//   station lies at or below the excavation;
// - otherwise nothing.
// A curve needs 2 to 34 points and a station of -3 or more.
UserPyCurvesRead readUserPyCurves(FreeFieldReader& reader, const ControlParameters& control, const WallModel& wall,
                                  PyCurveSource source, int userCurveCount, std::vector<UserPyCurve> userPart);

}  // namespace kestro::input
