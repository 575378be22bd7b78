// Values that read well but are unlikely to be what the engineer meant: warnings that change nothing.
#pragma once

#include <string>
#include <vector>

namespace kestro {
struct ProblemData;
}

namespace kestro::input {

class FreeFieldReader;

struct InputWarning {
    int line = 0;       // line of the record that holds the value, 0 when no single line does
    std::string text;   // lower-case wording, depths in the problem's units (ft or m)
};

// The warnings of the problem just read, in input order: text skipped after a record's values, a
// soil profile ending above the tip, English depths that look like feet written as inches, a
// tie-back at or below the excavation level, a water table far below the tip, an EI,
// a strength or a unit weight orders of magnitude away from any wall or soil, and increments too
// small for the solver to stay accurate. They never change what is computed.
std::vector<InputWarning> plausibilityWarnings(const ProblemData& data, const FreeFieldReader& reader);

}  // namespace kestro::input
