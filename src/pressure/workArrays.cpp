// The work arrays of the pressure profile: obtained for a problem, released after it.
#include "pressure/workArrays.h"

#include <new>
#include <stdexcept>
#include <vector>


namespace kestro::pressure {

bool obtainWorkArrays(ActivePressureProfile& profile, double rowCount) {
    profile.rows = {};
    profile.capacity = 0;
    if (!(rowCount >= 1.0 && rowCount <= workArrayRowLimit)) return false;
    const auto count = static_cast<std::size_t>(rowCount);
    try {
        profile.rows.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    profile.capacity = count;
    return true;
}

void releaseWorkArrays(ActivePressureProfile& profile) {
    profile.rows = {};
    profile.capacity = 0;
}

}  // namespace kestro::pressure
