// The empirical coefficient tables of the sand and stiff clay models.
#include "pycurves/coefficientTables.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace kestro::pycurves {
namespace {

// Linear interpolation in a table of increasing abscissas; beyond either end the end segment is
// extended.
template <std::size_t Size>
double tableValueAt(const std::array<float, Size>& at, const std::array<float, Size>& value, double x) {
    // Picks the segment that holds x: j stops at the first abscissa at or past x, or at the last
    // segment. For x = 0.75 in the sand table that is 0.5..1.0, and static A is 2.48 - 0.37 × 0.5
    // = 2.295.
    std::size_t j = 1;
    while (j + 1 < Size && x > at[j]) ++j;
    // Needs at least two entries and strictly increasing abscissas, or the division is by zero.
    // Below 0 the first segment is extended.
    return value[j - 1] + (value[j] - value[j - 1]) * (x - at[j - 1]) / (at[j] - at[j - 1]);
}

// clang-format off
constexpr std::array<float, 10> sandDepthRatio = {0.0f,  0.5f,  1.0f,  1.5f,  2.0f,  2.5f,  3.0f,  4.0f,  5.0f,  6.0f};
// All four sand tables share the abscissas of sandDepthRatio, index by index.
constexpr std::array<float, 10> staticA        = {2.83f, 2.48f, 2.11f, 1.76f, 1.48f, 1.23f, 1.06f, 0.90f, 0.88f, 0.88f};
constexpr std::array<float, 10> staticB        = {2.14f, 1.83f, 1.54f, 1.27f, 1.05f, 0.86f, 0.71f, 0.53f, 0.50f, 0.50f};
constexpr std::array<float, 10> cyclicA        = {0.75f, 0.93f, 1.07f, 1.11f, 1.03f, 0.98f, 0.94f, 0.90f, 0.88f, 0.88f};
constexpr std::array<float, 10> cyclicB        = {0.53f, 0.72f, 0.83f, 0.86f, 0.82f, 0.77f, 0.70f, 0.55f, 0.55f, 0.55f};

// Their last two entries are equal, so past depth ratio 4 the static As stays 0.60.
constexpr std::array<float, 6> asDepthRatio = {0.0f,   1.0f,  2.0f,  3.0f,  4.0f,  5.0f};
constexpr std::array<float, 6> staticAs     = {0.223f, 0.46f, 0.55f, 0.59f, 0.60f, 0.60f};
constexpr std::array<float, 4> acDepthRatio = {0.0f,   1.0f,  2.0f,  3.0f};
constexpr std::array<float, 4> cyclicAc     = {0.20f,  0.29f, 0.30f, 0.30f};
// clang-format on

}  // namespace

// A and B are both read at the same depth ratio from the static or the cyclic pair.
SandCoefficients sandCoefficients(double depthOverWidth, bool isStatic) {
    if (isStatic) {
        return {tableValueAt(sandDepthRatio, staticA, depthOverWidth),
                tableValueAt(sandDepthRatio, staticB, depthOverWidth)};
    }
    return {tableValueAt(sandDepthRatio, cyclicA, depthOverWidth),
            tableValueAt(sandDepthRatio, cyclicB, depthOverWidth)};
}

double stiffClayAs(double depthOverWidth) { return tableValueAt(asDepthRatio, staticAs, depthOverWidth); }

double stiffClayAc(double depthOverWidth) { return tableValueAt(acDepthRatio, cyclicAc, depthOverWidth); }

double stiffClayResidualShare(double As, double Ac, bool isStatic) {
    // The static share ignores Ac. For As = 0.6 it is about 0.088; cyclic with Ac = 0.3 gives
    // about 0.030.
    return isStatic ? 1.225f * std::sqrt(As) - 0.411f - 0.75f * As : 0.936f * Ac - 0.418f * As;
}

}  // namespace kestro::pycurves
