// The analysis of one problem: the iteration on soil springs and flexural stiffness to a verdict.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kestro/engine.h"
#include "model/carriedState.h"
#include "model/controlParameters.h"
#include "model/crossSection.h"
#include "model/pyCurveTable.h"
#include "model/resultColumns.h"
#include "model/specifiedCondition.h"
#include "model/stationTable.h"
#include "model/stiffnessAndLoad.h"
#include "model/tieBack.h"
#include "model/wallModel.h"
#include "model/wallSection.h"
#include "wall/iterationVerdict.h"

namespace kestro {

// What the iteration of a problem takes besides its station table: the wall record, what the
// stiffness comes from, the p-y curves, and what the station results take.
struct WallIterationInput {
    const WallModel& wall;
    const std::vector<SpecifiedCondition>& specifiedConditions;  // the list the station codes were written from
    std::span<const SpecifiedCondition> nodes;    // the specified points of the control record's count
    std::span<const WallSection> wallSections;    // none leaves EI as the table holds it
    const std::vector<CrossSection>& crossSections;
    UnitSystem units = UnitSystem::english;
    bool hinged = false;                          // the hinge option: no stiffness at tie-backs 2 ... NTB
    std::span<const TieBack> tieBacks;            // of the stiffness and load table; none without it
    std::span<const RestraintRecord> restraints;  // likewise
    std::span<const AppliedCouple> appliedCouples;
    const PyCurveTable& curves;
    const Cancellation* cancellation = nullptr;  // checked before every solution; none never stops
    // Stages that carry their state: the soil springs remember how far they were loaded and the
    // supports act from where they were installed. `previous` is the state the stage before left,
    // null for the first stage; the stage starts from its deflection.
    bool withMemory = false;
    const CarriedState* previous = nullptr;
};

// One row of the iteration monitoring: what the solution of an iteration came to.
struct IterationRow {
    int iteration = 0;
    int nTol = 0;                         // stations whose deflection changed by more than the tolerance
    double maxChange = 0.0;               // largest change of a deflection, length
    std::array<double, 4> deflections{};  // y of stations 0 ... 3 after the solution, length
};

// What the iteration of a problem came to, in the order the report and the log show it.
struct WallSolution {
    bool linear = false;                // a single linear solution (an iteration limit of 0) was made
    std::vector<IterationRow> history;  // every iteration that reached its deflections, in order
    // The curves' stations are not in order: the iteration stopped where it found it; nothing below
    // is set.
    bool stationsNotInOrder = false;

    int maxIterations = 0;              // the wall record's limit
    int incrementCount = 0;             // N
    IterationVerdict verdict;
    std::string refusal;  // why the problem has no solution, in the console's words; empty for the
                          // verdicts of the iteration that the report alone states
    ResultColumns results;                 // of the final state, whatever the verdict
    std::vector<SpringAtStation> springs;  // of the last iteration
    // With memory, of a solution that stands: the state the stage leaves for the next.
    std::optional<CarriedState> carried;
};

// Solves the wall of the problem once its station table is filled and its p-y curves are read:
// EI from the wall sections at the deflections the table still holds (the previous problem's),
// deflections set to zero; then iterations of soil springs, direct solution and stiffness update
// (with the hinge option) until the deflections close after the second iteration, a deflection
// exceeds the allowable one, or the iteration limit is reached; with a limit of 0 a single linear
// solution. Oscillation after iteration 40 is damped. The table is the iteration's work array: it
// leaves y (with the end stations extrapolated), EI, Qtotal, Stotal and the soil reaction of the
// final state in it, and the station results of that state in the solution.
//
// With memory the deflections start from those the stage before left (zero for the first stage),
// and the soil springs and supports act as prepareStageSprings says.
WallSolution solveProblem(StationTable& table, const WallIterationInput& input);

}  // namespace kestro
