// Where the p-y curves of a problem come from.
#pragma once

namespace kestro {

enum class PyCurveSource {
    none,              // the problem has no p-y curves
    userOnly,          // user curves read from the input straight into the solver's table
    generatedOnly,     // curves generated from the soil layers, read back from the scratch file
    userAndGenerated,  // user curves copied into the scratch file ahead of the generated ones
};

}  // namespace kestro
