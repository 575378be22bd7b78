// The driving pressure profile on a fine depth grid, and the rows the wall analysis takes from it.
#pragma once

#include <vector>

#include "model/activePressureProfile.h"
#include "model/controlParameters.h"
#include "model/earthPressureLayer.h"
#include "model/soilLayerInput.h"
#include "model/surchargeLoad.h"

namespace kestro::pressure {

// What the profile takes besides the layers and the surcharges.
struct ProfileSettings {
    int earthPressureOption = 2;      // 3 and 5: apparent pressure above the excavation level
    UnitSystem units = UnitSystem::english;
    double wallLength = 0.0;          // L = h N, in or m
    int supportCount = 0;             // rows of the stiffness and load table that act as supports
    double topSupportDepth = 0.0;     // t1, in or m
    double bottomSupportDepth = 0.0;  // tn, in or m
    SoilType firstSoilType = SoilType::softClay;  // of the first soil layer of the input
};

// Grid points of a layer: about one per inch, or one per 0.05 m.
double gridPointCount(double thickness, UnitSystem units);

// Rows the work arrays must hold for the layers: 10 more than the grid needs, at least 2000.
double profileRowCapacity(const EarthPressureLayers& layers, UnitSystem units);

// The zones of an apparent pressure diagram above the excavation level: rising over the top zone,
// constant over the middle zone, falling to zero over the bottom zone.
struct ApparentDiagram {
    double a = 0.0;  // top zone
    double m = 0.0;  // middle zone
    double b = 0.0;  // bottom zone

    // Pressure of the diagram of peak p at depth d.
    double at(double d, double p) const;
};

ApparentDiagram apparentDiagram(double H, const ProfileSettings& settings);

// Peak pressure of an apparent diagram that carries the total force F over the free height H.
double apparentPeak(double F, double H, const ProfileSettings& settings);

// Builds the rows of the profile into the work arrays, which must hold profileRowCapacity rows:
// the surface row, then the grid points of every layer with the active, earth, water, passive,
// at-rest and surcharge columns, the excavation-side water and the floors; with options 3 and 5
// the rows above the excavation level take the apparent pressure diagram. The water of submerged
// sand is carried in the active columns where the setting's water flag says so or
// `waterAboveExcavation` (what the layer forces found, LayerForces) holds.
void buildPressureProfile(const EarthPressureLayers& layers, const std::vector<SurchargeLoad>& surcharges,
                          const ProfileSettings& settings, bool waterAboveExcavation,
                          ActivePressureProfile& profile);

// R, the rows down to the wall tip that the wall analysis takes (and the count record of the
// scratch file announces): the grid points of every layer but the last, and the last one's down to
// the wall length. Where the soil ends above the tip, fewer rows exist: R is then the number of rows
// built.
int scratchRowCount(const EarthPressureLayers& layers, const ProfileSettings& settings, int rowsBuilt);

// The profile as the wall analysis takes it: rows 1 ... R, every column rounded as its hand-off
// record carries it (report::pressureProfileField, five significant digits). A value the record
// cannot carry (not finite, or beyond 1E+99 in size) ends the run with a NumericStop naming the row.
std::vector<ActivePressureRow> handOffRows(const ActivePressureProfile& profile, int announcedRowCount);

}  // namespace kestro::pressure
