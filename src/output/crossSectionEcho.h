// The echo of the cross sections: each block as read, their properties and their moment-curvature tables.
#pragma once

#include <iosfwd>
#include <span>

#include "input/crossSections.h"
#include "model/crossSection.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// What reading the cross sections made, up to a fault: nothing when the wall sections failed
// their check; else the "CROSS SECTIONS" heading and the sections read whole, each echoed; once
// all are read, the "CROSS SECTIONS PROPERTIES" block; once the tables are read, the "USER DEFINED
// NONLINEAR EI" and "INTERNALLY GENERATED NONLINEAR EI" blocks.
void echoCrossSections(std::ostream& report, const input::CrossSectionsRead& read, int userEISetCount,
                       const report::UnitLabels& units);

void echoCrossSection(std::ostream& report, int number, const CrossSection& section,
                      const report::UnitLabels& units);

// The "CROSS SECTIONS PROPERTIES" block: diameter and I of the elastic sections (top and bottom of
// a tapered one), then the nonlinear sections.
void printSectionProperties(std::ostream& report, std::span<const CrossSection> sections,
                            const report::UnitLabels& units);

// The "USER DEFINED NONLINEAR EI" block (when there are user sets and a user-EI section) and the
// "INTERNALLY GENERATED NONLINEAR EI" block (when a nonlinear section of types 1 to 9 exists).
void echoNonlinearEITables(std::ostream& report, std::span<const CrossSection> sections,
                           int userEISetCount, const report::UnitLabels& units);

}  // namespace kestro
