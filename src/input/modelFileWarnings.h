// Warnings that only a model file's problem gets: a deck keeps the bytes of its report.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "input/plausibilityWarnings.h"
#include "model/tieBack.h"

namespace kestro::input {

// The warnings of a model file's problem once its records are read, in this order: an excavation
// level given twice with two values (wall.excavationDepth and earthPressure.freeHeight), a clay
// layer below the water table given a friction angle but no drainage. Lengths in the problem's
// units (in or m).
std::vector<InputWarning> modelFileWarnings(const CheckedRecords& records);

// Notes for the report's warnings block of a model file's problem, which are not warnings of the
// input: each tie-back that acts at a station other than its depth, with both depths (ft or m).
std::vector<InputWarning> tieBackStationNotes(const CheckedRecords& records);

// What a prestressed tie-back keeps where the retained soil is a load only.
struct TieBackOutcomeForWarning {
    int number = 0;            // from 1, in input order
    double prestress = 0.0;    // of one anchor, lb or kN
    double anchorForce = 0.0;  // force of one anchor after the solution, tension positive
};

// After the solution of a model file's problem whose retained soil above the excavation is a load
// only (earth pressure option 2, 3 or 5): one warning per prestressed tie-back that ends below its
// prestress, with its force against its prestress, naming the option that lets the soil push back.
std::vector<InputWarning> loadOnlySoilWarnings(int earthPressureOption, std::span<const TieBackOutcomeForWarning> tieBacks,
                                               UnitSystem units);

}  // namespace kestro::input
