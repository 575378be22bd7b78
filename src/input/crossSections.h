// The cross sections of a problem, their moment-curvature tables and the echoes of both.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro {
struct ProblemContext;
}

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::input {

// The step, called for every problem with wall sections, right after they are read (also when the
// problem has no cross section). First checks the wall sections (see checkWallSections), then reads
// the `crossSectionCount` cross-section blocks, echoing each one after it is read,
// prints the "CROSS SECTIONS PROPERTIES" block, reads the user EI sets and the generated tables,
// gives every nonlinear cross section its moment-curvature table and prints the "USER DEFINED
// NONLINEAR EI" and "INTERNALLY GENERATED NONLINEAR EI" blocks. Fills `data.crossSections` and
// `data.userEISets`. Bad input throws InputStop.
void readCrossSections(ProblemContext& context);

// A wall section must name one of the `crossSectionCount` cross sections, and its top and its
// bottom must lie at stations of the station table (-3 ... N + 3). The fault names the section and
// the value. `lastLine` is the line of the last wall section; the line of an earlier one is counted
// back from it, one record a line, as the front end writes them.
std::optional<InputError> checkWallSections(std::span<const WallSection> sections, int crossSectionCount,
                                            const WallModel& wall, UnitSystem units,
                                            const FreeFieldReader& reader, int lastLine);

// Reads the block of cross section `number` of `count` into `section`, in place: a record ended
// early by a slash keeps what the section held. Sets EItop and EIbottom: E I of an elastic section
// (I turned from mm^4 into m^4 in SI), 0 for a nonlinear one. A nonlinear type outside 1 ... 10,
// more than 100 rebars or strands, and a user-EI section whose set is not one of the
// `userEISetCount` sets are faults.
std::optional<InputError> readCrossSection(FreeFieldReader& reader, int number, int count,
                                           int userEISetCount, UnitSystem units, CrossSection& section);

void echoCrossSection(std::ostream& report, int number, const CrossSection& section,
                      const report::UnitLabels& units);

// The "CROSS SECTIONS PROPERTIES" block: diameter and I of the elastic sections (top and bottom of
// a tapered one), then the nonlinear sections.
void printSectionProperties(std::ostream& report, std::span<const CrossSection> sections,
                            const report::UnitLabels& units);

// Reads the lead record and `count` user EI sets into `sets` (set K at index K - 1); nothing when
// the count is 0 or less.
std::optional<InputError> readUserEISets(FreeFieldReader& reader, int count,
                                         std::vector<NonlinearEITable>& sets);

// Reads one generated block per cross section and keeps its set 1 as the section's table (an empty
// table when the block has no set); the other sets are read past.
std::optional<InputError> readGeneratedEITables(FreeFieldReader& reader, std::span<CrossSection> sections);

// A user-EI section takes user set `eiIndex` in place of its generated table; an elastic section
// keeps no table.
void selectNonlinearEITables(std::span<CrossSection> sections, std::span<const NonlinearEITable> userSets);

// The "USER DEFINED NONLINEAR EI" block (when there are user sets and a user-EI section) and the
// "INTERNALLY GENERATED NONLINEAR EI" block (when a nonlinear section of types 1 to 9 exists).
void echoNonlinearEITables(std::ostream& report, std::span<const CrossSection> sections,
                           int userEISetCount, const report::UnitLabels& units);

}  // namespace kestro::input
