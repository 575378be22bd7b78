// The records of one engine: the current run and problem, and what survives between problems.
#pragma once

#include <optional>
#include <vector>

#include "kestro/engine.h"
#include "model/activePressureProfile.h"
#include "model/carriedState.h"
#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/earthPressureLayer.h"
#include "model/earthPressureSetting.h"
#include "model/pyFactors.h"
#include "model/runState.h"
#include "model/soilLayerInput.h"
#include "model/specifiedCondition.h"
#include "model/stiffnessAndLoad.h"
#include "model/surchargeLoad.h"
#include "model/tieBack.h"
#include "model/userPyCurve.h"
#include "model/wallModel.h"
#include "model/wallSection.h"
#include "model/resultColumns.h"
#include "model/pyCurveTable.h"
#include "model/stationTable.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

// Capacities of the lists of a problem; a count beyond its capacity is rejected when it is read.
inline constexpr int wallSectionCapacity = 20;
inline constexpr int specifiedPointCapacity = 20;
inline constexpr int crossSectionCapacity = 20;
inline constexpr int userEISetCapacity = 20;
inline constexpr int tieBackCapacity = 20;
inline constexpr int surchargeCapacity = 20;
inline constexpr int soilLayerCapacity = 10;
inline constexpr int userPyCurveCapacity = 400;
inline constexpr int stageCapacity = 99;  // the report prints the stage number in two digits

// One instance per engine. Each problem overwrites the records it contains as it reads them;
// records a problem does not contain keep what the last problem that had them left (the earth
// pressure setting, the surcharges, the soil layers, the user p-y curves, the group reduction
// option and the support depths).
struct ProblemData {
    RunState runState;
    RunSummary runSummary;                      // what the problems of the current run came to
    const report::UnitLabels* units = nullptr;  // selected for each problem from its unit flag
    AnalysisOptions options;                    // choices of the run beyond the input data file
    ControlParameters control;
    WallModel wall;

    // Input model.
    std::vector<SpecifiedCondition> specifiedConditions;  // in input order
    std::vector<WallSection> wallSections;                // in input order
    std::vector<CrossSection> crossSections;              // cross section J at index J - 1
    std::vector<NonlinearEITable> userEISets;             // set K at index K - 1
    StiffnessAndLoad stiffnessAndLoad;
    std::vector<TieBack> tieBacks;                        // in input order
    PyFactors pyFactors;
    EarthPressureSetting earthPressure;
    double unitWidth = 0.0;     // 12.0 (English) or one foot in metres (SI), set with the earth pressure records
    double currentWidth = 0.0;  // width the pressure profile is multiplied by when it is read back
    std::vector<SurchargeLoad> surcharges;                // in input order
    SoilProfileInput soilProfile;
    std::vector<SoilLayerInput> soilLayers;               // layer i at index i - 1
    std::vector<UserPyCurve> userPyCurves;                // the user part of the p-y curve set

    // Earth pressure subsystem.
    EarthPressureLayers earthPressureLayers;  // the layers of the last generated earth pressure
    ActivePressureProfile pressureProfile;    // the work arrays: the driving pressure profile of the problem
    int pressureCurveCount = 0;  // option 4: pressure-displacement curves built from the profile and
                                 // stored as the user p-y curves; the soil-resistance step takes it
                                 // in place of the user-curve count of the control record

    // Wall analysis.
    StationTable stations;
    PyCurveTable pyCurves;
    ResultColumns results;  // of the last problem that reached its results, for the plot file
    ProblemResults problemResults;  // of the current problem, for diagrams and machine-readable output:
                                    // pressure components, iteration changes and springs as they arise
    // Cumulative stages: the state the last stage left for the next; none before the first stage
    // and after a stage without a solution.
    std::optional<CarriedState> carriedState;
};

}  // namespace kestro
