// The direct solution of the station equations: forward recursion and backward substitution.
#include "wall/solveStationTable.h"

#include <cmath>

namespace kestro {
namespace {

// The specified condition the recursion has reached. The station codes come from the same list,
// so a correct table never asks beyond its end; an empty condition keeps a faulty one harmless.
const SpecifiedCondition& conditionAt(const std::vector<SpecifiedCondition>& conditions,
                                      std::size_t index) {
    static const SpecifiedCondition none{};
    return index < conditions.size() ? conditions[index] : none;
}

// A quotient whose divisor is zero is taken as zero, as the recursion takes a zero pivot.
double ratioOrZero(double numerator, double divisor) {
    return divisor != 0.0 ? numerator / divisor : 0.0;
}

}  // namespace

SolutionFigures solveStationTable(StationTable& table, double incrementLength,
                                  const std::vector<SpecifiedCondition>& conditions,
                                  double closureTolerance, double maxDeflection) {
    const int N = table.incrementCount;
    const double h = incrementLength;
    const double hCubed = h * h * h;
    const double quarterH = h / 4.0;
    const double halfHSquared = h * h / 2.0;

    const double* F = StationTable::zero(table.EI);
    const double* S = StationTable::zero(table.Stotal);
    const double* Q = StationTable::zero(table.Qtotal);
    const double* T = StationTable::zero(table.T);
    const double* R = StationTable::zero(table.R);
    const double* P = StationTable::zero(table.P);
    double* A = StationTable::zero(table.A);
    double* B = StationTable::zero(table.B);
    double* C = StationTable::zero(table.C);
    double* y = StationTable::zero(table.y);
    const int* code = table.stationCode.data() + StationTable::position(0);

    for (int j : {-3, -2}) A[j] = B[j] = C[j] = 0.0;

    std::size_t k = 0;  // the next specified condition of the list
    // The recursion row of the station before a specified slope, kept for the fold at the station after it.
    double Es = 0.0, As = 0.0, Bs = 0.0, Cs = 0.0;

    for (int j = -1; j <= N + 1; ++j) {
        const double a = F[j - 1] - quarterH * (h * P[j - 1] + R[j - 1]);
        const double b = -2.0 * (F[j - 1] + F[j]);
        const double c = F[j - 1] + 4.0 * F[j] + F[j + 1] + hCubed * S[j] +
                         quarterH * (h * (P[j - 1] + P[j + 1]) + R[j - 1] + R[j + 1]);
        const double d = -2.0 * (F[j] + F[j + 1]);
        const double e = F[j + 1] - quarterH * (h * P[j + 1] + R[j + 1]);
        const double f = hCubed * Q[j] - halfHSquared * (T[j - 1] - T[j + 1]);

        const double bPrime = b + a * B[j - 2];
        const double D = c + a * C[j - 2] + bPrime * B[j - 1];
        const double E = D != 0.0 ? -1.0 / D : 0.0;
        C[j] = E * e;
        B[j] = E * (d + bPrime * C[j - 1]);
        A[j] = E * (a * A[j - 2] + bPrime * A[j - 1] - f);

        switch (code[j]) {
            case 2:  // deflection specified: the equation becomes y(j) = given value
                A[j] = conditionAt(conditions, k).deflection;
                B[j] = C[j] = 0.0;
                ++k;
                break;
            case 4:  // deflection specified together with the slope around it
                A[j] = conditionAt(conditions, k).deflection;
                B[j] = C[j] = 0.0;
                break;
            case 3: {  // station before a specified slope: y(j) = y(j + 2) - 2h theta
                Es = E;
                As = A[j];
                Bs = B[j];
                Cs = C[j];
                A[j] = -2.0 * h * conditionAt(conditions, k).slope;
                B[j] = 0.0;
                C[j] = 1.0;
                break;
            }
            case 5: {  // station after a specified slope: the unknown restraining couple at j - 1
                       // is eliminated by folding the saved equation of j - 2 into this one
                const double theta = conditionAt(conditions, k).slope;
                const double Am = A[j - 1], Bm = B[j - 1], Cm = C[j - 1];
                const double ratio = ratioOrZero(E, Es);
                const double X = (Cs - 1.0 + Bm * Bs) * ratio;
                const double G = ratioOrZero(1.0, 1.0 - X);
                C[j] = C[j] * G;
                B[j] = (B[j] + Cm * Bs * ratio) * G;
                A[j] = (A[j] + (2.0 * h * theta + As + Am * Bs) * ratio) * G;
                ++k;
                break;
            }
            default: break;
        }
    }

    SolutionFigures figures;
    y[N + 1] = A[N + 1] + B[N + 1] * y[N + 2] + C[N + 1] * y[N + 3];
    for (int j = N; j >= 0; --j) {
        const double yNew = A[j] + B[j] * y[j + 1] + C[j] * y[j + 2];
        const double change = std::fabs(yNew - y[j]);
        if (change > figures.maxChange) figures.maxChange = change;
        if (change > closureTolerance) ++figures.nTol;
        if (std::fabs(yNew) > maxDeflection) ++figures.nMax;
        y[j] = yNew;
    }
    y[-1] = A[-1] + B[-1] * y[0] + C[-1] * y[1];
    return figures;
}

void extrapolateEndDeflections(StationTable& table) {
    const int N = table.incrementCount;
    double* y = StationTable::zero(table.y);
    y[-2] = 2.0 * y[-1] - y[0];
    y[N + 2] = 2.0 * y[N + 1] - y[N];
}

}  // namespace kestro
