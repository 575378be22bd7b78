// Envelopes over the stages of a run: per station the largest and smallest of each result.
#include "design/stageEnvelope.h"

#include <cmath>

namespace kestro::design {

std::vector<std::vector<std::size_t>> stageGroups(const std::vector<ProblemResults>& results) {
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ProblemResults& r = results[i];
        // A result joins the open group when it is a later stage or a long-term companion and its
        // unit flag matches the group's first member; otherwise it opens a group. Stages 1, 2, 3
        // followed by a stage 1 give {0,1,2} and {3}. A leading stage 2 still opens a group.
        const bool follows = r.stageNumber > 1 || r.longTerm;
        if (!groups.empty() && follows && results[groups.back().front()].unitFlag == r.unitFlag) {
            groups.back().push_back(i);
        } else {
            groups.push_back({i});
        }
    }
    return groups;
}

namespace {

// The first stage seeds both max and min. Later values replace them only when strictly beyond, so
// ties keep the earlier stage.
void take(EnvelopeValue& e, double value, int stage, bool first) {
    if (first || value > e.max) e.max = value, e.maxStage = stage;
    if (first || value < e.min) e.min = value, e.minStage = stage;
}

// A stage of 0 marks an unset extreme. The value of larger magnitude wins with its sign, and ties
// keep the earlier one.
void take(Extreme& e, double value, double depth, int stage) {
    if (e.stage == 0 || std::fabs(value) > std::fabs(e.value)) e = {value, depth, stage};
}

}  // namespace

StageEnvelope envelopeOverStages(const std::vector<const ProblemResults*>& group) {
    StageEnvelope envelope;
    for (const ProblemResults* r : group) {
        // Skipped problems do not enter the stage list.
        if (!r->solved || r->stations.empty()) continue;
        envelope.stages.push_back(r->problemNumber);
        // A size of one right after the push means this is the first stage that counts.
        const bool first = envelope.stages.size() == 1;
        if (first) {
            for (const StationResult& s : r->stations) envelope.stations.push_back({s.station, s.depth, {}, {}, {}, {}});
        } else if (r->stations.size() < envelope.stations.size()) {
            envelope.stations.resize(r->stations.size());
        }
        // The index stays within r->stations, since the envelope is never longer than the current
        // stage.
        for (std::size_t i = 0; i < envelope.stations.size(); ++i) {
            const StationResult& s = r->stations[i];
            EnvelopeStation& e = envelope.stations[i];
            take(e.deflection, s.deflection, r->problemNumber, first);
            take(e.moment, s.moment, r->problemNumber, first);
            take(e.shear, s.shear, r->problemNumber, first);
            take(e.soilReaction, s.soilReaction, r->problemNumber, first);
        }
        // The extremes run over every station of each stage, including those trimmed from the
        // per-station envelope.
        for (const StationResult& s : r->stations) {
            take(envelope.deflection, s.deflection, s.depth, r->problemNumber);
            take(envelope.moment, s.moment, s.depth, r->problemNumber);
            take(envelope.shear, s.shear, s.depth, r->problemNumber);
            take(envelope.soilReaction, s.soilReaction, s.depth, r->problemNumber);
        }
    }
    return envelope;
}

}  // namespace kestro::design
