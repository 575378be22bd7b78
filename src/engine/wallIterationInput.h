// What the wall's iteration takes from the records of a problem, as the run hands it over.
#pragma once

#include "wall/solveProblem.h"

namespace kestro {

struct ProblemData;

// The records the wall's iteration reads, as views into `data`, which must outlive the result.
// Tie-backs and restraints belong to the stiffness and load table, which only a problem with wall
// sections reads.
WallIterationInput wallIterationInput(const ProblemData& data);

}  // namespace kestro
