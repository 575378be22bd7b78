// The earth pressure records: excavation level, widths, water tables and backfill.
#pragma once

namespace kestro {

// Lengths in inches (unit flag 1) or metres, forces in pounds or kilonewtons, angles in degrees.
struct EarthPressureSetting {
    double freeHeight = 0.0;            // depth of the excavation level below the top of the backfill
    double WA = 0.0;                    // width of wall on which earth and water pressure act
    double WP = 0.0;                    // width of wall on which soil resistance acts
    double waterTableBackfill = 0.0;    // depth of the water table on the backfill side
    double waterTableExcavation = 0.0;  // depth of the water table on the excavation side
    double modFactor = 0.0;             // modification factor for active earth pressure
    int waterFlag = 0;                  // water flag
    double backfillSlope = 0.0;         // beta, degrees
    double excavationSlope = 0.0;       // degrees
    double uniformPressure = 0.0;       // q on the backfill surface, force/length^2
    double waterUnitWeight = 0.0;       // not read: 9.81 kN/m^3 (SI) or 0.036 lb/in^3

    // The initial current surcharge of the second earth pressure record.
    double surchargeHorizontalDistance = 0.0;
    double surchargePointLoad = 0.0;
    double surchargeLineLoad = 0.0;
    double surchargeStripLoad = 0.0;
    double surchargeStripWidth = 0.0;
};

}  // namespace kestro
