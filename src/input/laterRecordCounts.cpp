// Counts of the control record that the later records of a problem must hold to.
#include "input/laterRecordCounts.h"

#include <string>

#include "input/recordFault.h"
#include "model/pyFactors.h"
#include "model/userPyCurve.h"

namespace kestro::input {

// Checks run in a fixed order and the first failing one is returned. Each fault names the control
// record, the position of the bad count in it (5 or 8), the value read as foundText shows it, and
// the text of what was expected.
std::optional<InputError> checkLaterRecordCounts(const ControlParameters& control, const FreeFieldReader& reader,
                                                 int line) {
    // A negative count gets its own message, which names the whole allowed range from 0 up to the
    // capacity, so the reader sees the lower bound as well as the upper one.
    if (control.pyFactorCount < 0) {
        return recordFault(reader, "control record", 5, foundText(control.pyFactorCount),
                           "a number of p-y modification factor rows from 0 to " +
                               std::to_string(pyFactorRowCapacity),
                           line);
    }
    if (control.pyFactorCount > pyFactorRowCapacity) {
        return recordFault(reader, "control record", 5, foundText(control.pyFactorCount),
                           "at most " + std::to_string(pyFactorRowCapacity) + " p-y modification factor rows",
                           line);
    }
    // This is the same test as withGeneration in walkUserPyCurves, apart from its count check.
    // With p-y option 0 or 1 the user curve count is not limited here at all.
    const bool readForGeneration = control.pyOption == 2 && control.earthPressureOption != 4;
    if (readForGeneration && control.userPyCurveCount > userPyCurveSetCapacity) {
        return recordFault(reader, "control record", 8, foundText(control.userPyCurveCount),
                           "at most " + std::to_string(userPyCurveSetCapacity) +
                               " user p-y curves with p-y generation",
                           line);
    }
    return std::nullopt;
}

}  // namespace kestro::input
