// The design answers of a run: per group of stages the envelope, and per problem the anchor,
// structural and embedment checks.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "design/anchorForces.h"
#include "design/embedment.h"
#include "design/stageEnvelope.h"
#include "design/structuralCheck.h"
#include "kestro/engine.h"

namespace kestro::design {

struct ProblemChecks {
    std::vector<AnchorForce> anchors;
    StructuralCheck structural;
    EmbedmentCheck embedment;
};

struct GroupDesign {
    std::vector<std::size_t> problems;  // indices into the run's results
    StageEnvelope envelope;
    StructuralCheck structural;         // the governing stage's
    std::optional<std::size_t> embedment;  // index of the problem of least embedment factor; none
                                           // when the check applies to no problem of the group
};

struct RunDesign {
    std::vector<ProblemChecks> problems;  // one per result, in the same order
    std::vector<GroupDesign> groups;
};

RunDesign assessRun(const std::vector<ProblemResults>& results);

}  // namespace kestro::design
