// Damping of a solution that oscillates between two states late in the iteration.
#include "wall/oscillationDamping.h"

#include <cmath>

namespace kestro {

double dampingWeight(int dampingCount) {
    const int c = dampingCount;
    if (c <= 0) return 0.5;
    // G is the power of two with G - 1 <= c < 2G - 1; the weights of one round are then
    // (c - G + 1.5)/G, all between 0 and 1.
    long long G = 2;
    while (c >= 2 * G - 1) G *= 2;
    const double inverseG = 1.0f / static_cast<float>(G);
    return (static_cast<double>(c - G) + 1.5) * inverseG;
}

bool dampOscillation(StationTable& table, IterationHistory& history, double closureTolerance) {
    const int N = table.incrementCount;
    double* y = StationTable::zero(table.y);
    for (int I = 0; I <= N; ++I) {
        const auto i = static_cast<std::size_t>(I);
        if (std::fabs(y[I] - history.yPrev2[i]) > closureTolerance) return false;
        if (std::fabs(history.yPrev1[i] - history.yPrev3[i]) > closureTolerance) return false;
    }
    const double w = dampingWeight(history.dampingCount);
    for (int I = 0; I <= N; ++I) {
        y[I] = w * y[I] + (1.0 - w) * history.yPrev1[static_cast<std::size_t>(I)];
    }
    ++history.dampingCount;
    return true;
}

void shiftHistory(IterationHistory& history, const StationTable& table, int iteration) {
    const int N = table.incrementCount;
    const double* y = StationTable::zero(table.y);
    if (iteration >= 4) history.yPrev3 = history.yPrev2;
    if (iteration >= 3) history.yPrev2 = history.yPrev1;
    history.yPrev1.assign(y, y + N + 1);
}

}  // namespace kestro
