// The flexural rigidity of the stations from the wall sections and their cross sections.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/wallSection.h"
#include "model/stationTable.h"

namespace kestro {

// Sets EI of stations 0 ... N from the wall sections, reading the deflections y of the table.
// The stations are walked with a running depth that grows by h per station (h/12 in the English
// system, where section depths are in feet and h in inches). An elastic cross section gives its
// top value above the first section, its bottom value below the last, and a linear interpolation
// within the section that holds the depth; a nonlinear one gives the secant stiffness M/phi of its
// moment-curvature table at the station's curvature. A station whose cross-section number names no
// cross section, or whose table has fewer than two points, keeps its EI. With no wall sections
// nothing changes.
void updateStationEI(StationTable& table, std::span<const WallSection> wallSections,
                     const std::vector<CrossSection>& crossSections, double incrementLength,
                     UnitSystem units);

// The secant stiffness M/phi of a moment-curvature table at curvature phi (not negative); nothing
// when the table cannot give one (fewer than two points, or a zero curvature to divide by).
std::optional<double> secantStiffness(const NonlinearEITable& table, double phi);

}  // namespace kestro
