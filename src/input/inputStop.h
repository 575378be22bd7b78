// Bad input that ends a run from deep inside a problem.
#pragma once

#include "input/inputError.h"

namespace kestro {

// Bad input: the run sequence writes the message to the console stream and its stop line to
// the report, then ends the run through "END OF ANALYSIS".
struct InputStop {
    input::InputError error;
};

}  // namespace kestro
