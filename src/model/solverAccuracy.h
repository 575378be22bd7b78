// How finely the wall may be divided before the direct solution loses its accuracy.
#pragma once

namespace kestro {

// The fourth-difference equations of the wall lose accuracy as N^4 grows against the precision of
// a double: beyond about 5 000 increments a cantilever's deflection drifts from its converged value.
// The plausibility warning of the input names this limit; the conditioning check of the solver
// sets it.
inline constexpr int accurateIncrementCountLimit = 5000;

}  // namespace kestro
