// The design answers of a run: per group of stages the envelope, and per problem the anchor,
// structural and embedment checks.
#include "design/runDesign.h"

namespace kestro::design {

RunDesign assessRun(const std::vector<ProblemResults>& results) {
    RunDesign design;
    for (const ProblemResults& r : results) {
        // One entry per result, pushed in run order, so design.problems[i] below belongs to
        // results[i].
        design.problems.push_back({anchorForces(r), checkStructure(r), checkEmbedment(r)});
    }
    for (const std::vector<std::size_t>& indices : stageGroups(results)) {
        GroupDesign group;
        group.problems = indices;
        std::vector<const ProblemResults*> members;
        std::vector<StructuralCheck> checks;
        for (std::size_t i : indices) {
            members.push_back(&results[i]);
            // Only solved problems take part in the governing structural check.
            if (results[i].solved) checks.push_back(design.problems[i].structural);
            const EmbedmentCheck& e = design.problems[i].embedment;
            // The group keeps the applicable embedment check of least factor of safety. On a tie
            // the earlier problem stays.
            if (e.method != EmbedmentMethod::notApplicable &&
                (!group.embedment || e.factorOfSafety < design.problems[*group.embedment].embedment.factorOfSafety)) {
                group.embedment = i;
            }
        }
        // Unsolved members are passed on as well; the envelope itself skips them.
        group.envelope = envelopeOverStages(members);
        group.structural = governingCheck(checks);
        design.groups.push_back(std::move(group));
    }
    return design;
}

}  // namespace kestro::design
