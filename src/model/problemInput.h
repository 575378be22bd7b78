// The input of a run as values: every record of every problem, as the deck reader takes it in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/earthPressureSetting.h"
#include "model/pyFactors.h"
#include "model/soilLayerInput.h"
#include "model/specifiedCondition.h"
#include "model/surchargeLoad.h"
#include "model/tieBack.h"
#include "model/userPyCurve.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro {

// A load record of the stiffness and load table, as read.
struct LoadRecord {
    int contd = 0;   // 1 complete range or closing row, 2 opening row (continuation rule)
    int from = 0;    // first station
    int to = 0;      // last station
    double q = 0.0;  // transverse load, force
    double t = 0.0;  // applied couple, force x length
    double p = 0.0;  // axial load, force
};

// A restraint record, as read.
struct RestraintInput {
    int from = 0;
    int to = 0;
    int contd = 0;   // continuation code, as for a load record
    double s = 0.0;  // transverse spring stiffness, force/length
    double r = 0.0;  // rotational spring stiffness, force x length/radian
};

// A row of a specified active earth pressure table.
struct PressureTableRow {
    double depth = 0.0;     // below the top of the wall, in or m
    double pressure = 0.0;  // force per unit length of wall
};

// A user p-y curve as read: its station, multipliers and points as given.
struct UserPyCurveInput {
    int station = 0;
    double pMultiplier = 0.0;
    double yMultiplier = 0.0;
    std::vector<PyPoint> points;  // y (length), p (force per unit length of wall)
};

// One problem of an input data file. Counts of the control record that the lists below also hold
// are kept as read, so that a file whose counts and records differ (a count the reader does not
// act on) keeps its counts. Which records the file holds follows from the control record exactly
// as the deck reader decides it; lists of records the problem does not hold stay empty.
struct ProblemInput {
    std::string title;  // up to 70 characters
    ControlParameters control;
    WallModel wall;
    std::vector<SpecifiedCondition> specifiedConditions;
    std::vector<WallSection> wallSections;
    std::vector<CrossSection> crossSections;     // `table` holds set 1 of the generated block
    std::vector<NonlinearEITable> userEISets;
    std::vector<LoadRecord> loads;
    std::vector<RestraintInput> restraints;
    std::vector<TieBack> tieBacks;               // the values as read; derived fields unused
    PyFactors pyFactors;                         // group reduction read only when rows follow
    std::vector<PressureTableRow> pressureTable;
    EarthPressureSetting earthPressure;          // held when the problem has earth pressure records
    std::vector<SurchargeLoad> surcharges;       // lengths in m (SI, read in mm) or in
    SoilProfileInput soilProfile;
    std::vector<SoilLayerInput> soilLayers;
    std::vector<UserPyCurveInput> userPyCurves;
    int continuationCode = 0;  // read after the problem: 0 or the stage count ends the run
    // Analysis choices of a model file's [options] that the deck has no field for; absent for a deck.
    std::optional<CurveDensity> curves;
    std::optional<Staging> staging;  // how the stage follows the one before it
    std::optional<double> softClayJ;  // J of the soft clay p-y curves, 0.25 to 0.5
    std::optional<TieBackStiffness> tieBackStiffness;  // the spring of an inclined tie-back; absent: the
                                                       // deck's rule (a model file says cos^2 unless told)

    // The records the deck holds for this problem, decided from the control record as the
    // reader decides them.
    bool hasWallSectionRecords() const { return control.wallSectionCount > 0; }
    bool hasPressureTable() const { return hasWallSectionRecords() && control.earthPressureOption == 1; }
    bool hasEarthPressureRecords() const {
        return hasWallSectionRecords() && (control.generatesEarthPressure() || control.generatesPyCurves());
    }
    // User curve records are in the file unless the pressure-displacement curves of earth
    // pressure option 4 take their place under p-y generation.
    bool hasUserPyCurveRecords() const;
};

struct RunInput {
    std::vector<ProblemInput> problems;  // in file order
};

inline bool ProblemInput::hasUserPyCurveRecords() const {
    const int count = control.userPyCurveCount;
    if (control.pyOption == 2) {
        return count > 0 && !(control.earthPressureOption == 4 && hasWallSectionRecords());
    }
    return (control.pyOption == 0 || control.pyOption == 1) && count > 0;
}

}  // namespace kestro
