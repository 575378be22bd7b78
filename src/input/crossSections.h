// The cross sections of a problem and their moment-curvature tables.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro::input {

// The nonlinear section type whose moment-curvature table is a user EI set.
inline constexpr int userEIType = 10;

// The cross sections as read, and how far the reading came before a fault: the wall sections
// checked, then `sectionsRead` sections whole, then the user EI sets and the generated tables.
struct CrossSectionsRead {
    std::vector<CrossSection> sections;        // cross section J at index J - 1
    std::vector<NonlinearEITable> userEISets;  // set K at index K - 1
    bool wallSectionsChecked = false;
    int sectionsRead = 0;
    bool tablesRead = false;  // every nonlinear section has its table
    std::optional<InputError> fault;
};

// The step, called for every problem with wall sections, right after they are read (also when the
// problem has no cross section). First checks the wall sections (see checkWallSections), then reads
// the `crossSectionCount` cross-section blocks into `sections` (what the previous problem left:
// a record ended early by a slash keeps its values), then the user EI sets into `userEISets`
// (likewise) and the generated tables, and gives every nonlinear cross section its
// moment-curvature table. `lastWallSectionLine` is the line of the last wall section.
CrossSectionsRead readCrossSections(FreeFieldReader& reader, const ControlParameters& control,
                                    const WallModel& wall, std::span<const WallSection> wallSections,
                                    int lastWallSectionLine, std::vector<CrossSection> sections,
                                    std::vector<NonlinearEITable> userEISets);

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

}  // namespace kestro::input
