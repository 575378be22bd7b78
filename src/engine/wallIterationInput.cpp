/*
 * Builds the wall iteration's input as views over a problem's records, trimming each list to the
 * count the control record gives. The tie-backs and restraints of the stiffness and load table are
 * left empty when no wall sections were announced. Memory of an earlier stage is asked for only in
 * cumulative staging of a staged problem, and the carried state is passed by address when one
 * exists.
 */
#include "engine/wallIterationInput.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "model/problemData.h"

namespace kestro {
namespace {

// The first `count` entries of a list; fewer when the list holds fewer.
template <class T>
std::span<const T> firstOf(const std::vector<T>& list, int count) {
    // The count is clamped to the range 0 to the list's size: a list of 5 with a count of 8 gives
    // all 5, and a count of -2 gives none.
    return std::span<const T>(list).first(std::min(list.size(), static_cast<std::size_t>(std::max(count, 0))));
}

}  // namespace

WallIterationInput wallIterationInput(const ProblemData& data) {
    const ControlParameters& control = data.control;
    const bool tableRead = control.wallSectionCount > 0;
    return {.wall = data.wall,
            .specifiedConditions = data.specifiedConditions,
            .nodes = firstOf(data.specifiedConditions, control.specifiedPointCount),
            .wallSections = firstOf(data.wallSections, control.wallSectionCount),
            .crossSections = data.crossSections,
            .units = control.unitSystem(),
            .hinged = control.hingeOption == 1,
            .tieBacks = tableRead ? firstOf(data.tieBacks, control.tieBackCount) : std::span<const TieBack>{},
            .restraints = tableRead ? std::span<const RestraintRecord>(data.stiffnessAndLoad.restraints)
                                    : std::span<const RestraintRecord>{},
            .appliedCouples = data.stiffnessAndLoad.appliedCouples,
            .curves = data.pyCurves,
            .cancellation = &data.options.cancellation,
            .withMemory = data.options.staging == Staging::cumulative && control.isStaged(),
            .previous = data.carriedState ? &*data.carriedState : nullptr};
}

}  // namespace kestro
