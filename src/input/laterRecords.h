// Walks the records that follow the wall sections, so that a file can be read to its end.
#pragma once

#include <iosfwd>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"

namespace kestro::input {

// What walking the soil-resistance records came to.
enum class UserCurveOutcome { read, tooMuchData };

// Reads the cross sections, the flexural-stiffness tables, the load and restraint records, the
// tie-backs, the p-y modification factors and the driving-pressure and soil records of a problem
// with wall sections, in file order, without echo. Cross sections and user flexural-stiffness sets
// are not read yet: a problem that has them is rejected.
std::optional<InputError> walkStiffnessAndSoilRecords(FreeFieldReader& reader,
                                                      const ControlParameters& control);

// Reads the user p-y curves the problem announces, under the rule that decides whether a problem
// reads, generates or does without p-y curves. With p-y option 0 or 1 and more curves than the
// curve table holds, the storage message is written and nothing is read.
ReadResult<UserCurveOutcome> walkUserPyCurves(FreeFieldReader& reader, std::ostream& report,
                                              const ControlParameters& control);

}  // namespace kestro::input
