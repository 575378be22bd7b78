// The control record: counts of the records that follow and the options of a problem.
#pragma once

namespace kestro {

// Unit system of every value of a problem.
enum class UnitSystem { english = 1, si = 2 };

struct ControlParameters {
    int unitFlag = 0;              // 1 English (inch, pound), 2 SI (metre, kilonewton)
    int specifiedPointCount = 0;   // specified deflection and slope points, 0 to 20
    int wallSectionCount = 0;      // wall section records, 1 to 20; 0 leaves out everything from the
                                   // wall sections to the soil layers
    int crossSectionCount = 0;     // cross sections, 0 to 20
    int pyFactorCount = 0;         // p-y modification factor rows
    int earthPressureOption = 0;   // 0 none, 1 specified table, 2 or more generated (4: pressure-
                                   // displacement curves for the retained soil)
    int pyOption = 0;              // 2 generates the p-y curves; 0 or 1 user curves only
    int userPyCurveCount = 0;      // user p-y curves, 0 to 400
    int stageCount = 0;            // 2 or more: construction stages; otherwise a single problem,
                                   // optionally followed by its long-term companion
    int userEISetCount = 0;        // user flexural-stiffness sets, 0 to 20
    int tieBackCount = 0;          // tie-backs, 0 to 20
    int hingeOption = 0;           // 1: zero moment at every tie-back but the top one

    bool generatesEarthPressure() const { return earthPressureOption >= 2; }
    bool generatesPyCurves() const { return pyOption == 2; }
    bool isStaged() const { return stageCount >= 2; }
    UnitSystem unitSystem() const { return unitFlag == 2 ? UnitSystem::si : UnitSystem::english; }
};

}  // namespace kestro
