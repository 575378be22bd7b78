// Lateral pressure of point, line and strip surcharges on the backfill.
#pragma once

#include <vector>

#include "model/earthPressureSetting.h"
#include "model/surchargeLoad.h"

namespace kestro::pressure {

// Kinds of a listed surcharge; any other code is ignored everywhere.
enum class SurchargeKind { point, line, strip, ignored };

constexpr SurchargeKind surchargeKindOf(int code) {
    switch (code) {
        case 1: return SurchargeKind::point;
        case 2: return SurchargeKind::line;
        case 3: return SurchargeKind::strip;
        default: return SurchargeKind::ignored;
    }
}

// The layer table integrates the line and strip formulas with rounded constants; the depth-wise
// profile uses 4/pi and 2/pi.
enum class SurchargeConstants { layerIntegration, listBased };

// The loads the layer table integrates: at first those of the second earth pressure record; the
// surcharge echo then makes each listed surcharge current in turn, so the last one stays.
struct CurrentSurcharge {
    double x = 0.0;   // horizontal distance from the wall (to the middle of a strip), in or m
    double QP = 0.0;  // point load, force
    double QL = 0.0;  // line load, force/length
    double QS = 0.0;  // strip pressure, force/length^2
    double B = 0.0;   // strip width, in or m
};

CurrentSurcharge initialSurcharge(const EarthPressureSetting& setting);

// The surcharge the layer table integrates: that of the setting, then each listed surcharge made
// current in input order (its load taken once), so that the last one of a kind that acts stays.
CurrentSurcharge layerTableSurcharge(const EarthPressureSetting& setting, const std::vector<SurchargeLoad>& list);

// Makes a listed surcharge current with its load times `loadFactor`: its distance and the load of
// its kind, the two other loads 0, and for a strip its width (left as it was for the other kinds).
// A surcharge of an ignored kind leaves the current one unchanged.
void makeCurrent(CurrentSurcharge& current, const SurchargeLoad& load, double loadFactor);

// Lateral pressure at depth z below the level of the load, for a wall of free height H (> 0).
double pointLoadPressure(double QP, double x, double H, double z);
double lineLoadPressure(double QL, double x, double H, double z, SurchargeConstants constants);
double stripLoadPressure(double QS, double x, double B, double H, double z, SurchargeConstants constants);

// Force of the current surcharge on a layer of the layer table, per unit width of wall: each load
// above 1.0E-4 summed over the ten tenths of the layer at the bottom of each tenth.
double surchargeLayerForce(const CurrentSurcharge& current, double H, double layerTop, double thickness);

// P(d): the pressure of the whole list at depth d below the top of the backfill, each load times
// its factor, read from a grid of 200 steps over the wall length L at the last grid point above the
// level of the depth. 0 for an empty list and for a free height below 1.0E-6 (no surcharge acts
// on a wall without free height).
double listSurchargePressure(const std::vector<SurchargeLoad>& list, double H, double wallLength, double d);

// True when the free height is too small for the surcharge formulas and the list holds a load
// that would act: the surcharges are left out.
bool surchargesLeftOut(const std::vector<SurchargeLoad>& list, double H);


}  // namespace kestro::pressure
