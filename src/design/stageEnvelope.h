// Envelopes over the stages of a run: per station the largest and smallest of each result.
#pragma once

#include <cstddef>
#include <vector>

#include "kestro/engine.h"

namespace kestro::design {

// The problems drawn and enveloped together, as indices into the run's results: the stages of a
// staged run, a problem with its long-term companion, or a problem alone. Consecutive problems of
// one unit system only.
std::vector<std::vector<std::size_t>> stageGroups(const std::vector<ProblemResults>& results);

// The largest and smallest value at a station and the stage (problem number) that gives each.
struct EnvelopeValue {
    double max = 0.0;
    double min = 0.0;
    int maxStage = 0;
    int minStage = 0;
};

struct EnvelopeStation {
    int station = 0;
    double depth = 0.0;  // in or m
    EnvelopeValue deflection;    // in or m
    EnvelopeValue moment;        // lb-in or kN-m, per analysis width
    EnvelopeValue shear;         // lb or kN, per analysis width
    EnvelopeValue soilReaction;  // lb/in or kN/m, per analysis width
};

// The value of largest magnitude of a result over a group, with its sign, depth and stage.
struct Extreme {
    double value = 0.0;
    double depth = 0.0;  // in or m
    int stage = 0;       // problem number; 0 when the group has no station results
};

struct StageEnvelope {
    std::vector<int> stages;  // problem numbers of the solved problems of the group, in run order
    std::vector<EnvelopeStation> stations;
    Extreme deflection;
    Extreme moment;
    Extreme shear;
    Extreme soilReaction;
};

// The envelope of the solved problems of one group. Each stage is an analysis of its own, from an
// undeflected wall; the envelope takes the stations the stages share by number.
StageEnvelope envelopeOverStages(const std::vector<const ProblemResults*>& group);

}  // namespace kestro::design
