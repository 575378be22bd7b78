// How finely a wall may be divided: the limits that the accuracy of the station equations sets.
#pragma once

namespace kestro {

// The station equations hold fourth differences scaled by h^3: their condition grows as N^4, and
// in double precision the springs h^3 S of a fine mesh sink below the rounding of the bending
// terms. The solver measures the accuracy of every solution, improves it by iterative refinement
// and refuses a wall whose solution it cannot trust, naming the largest increment count that wall
// allows (for the examples between 11 000 and 32 000 increments). These two limits bound the input
// and warn before that point.

// Beyond this many increments the solution of some example walls needs refinement to stay accurate
// and some are refused: the input check warns that the increments are too small for the solver to
// stay accurate. A wall in stiffer soil may go further; the solver decides for each wall.
constexpr int largestAccurateIncrementCount() { return 10'000; }

// The largest increment count the input accepts: three times the largest count any example wall
// allows. Beyond it every wall is refused, and the station columns would only cost memory first.
inline constexpr int incrementCountLimit = 100'000;

}  // namespace kestro
