// The unit texts of report lines, one set per unit system.
#include "report/unitLabels.h"

namespace kestro::report {

const UnitLabels& selectUnitLabels(int selector) {
    if (selector > 0) return englishUnitLabels;
    if (selector < 0) return siUnitLabels;
    return genericUnitLabels;
}

}  // namespace kestro::report
