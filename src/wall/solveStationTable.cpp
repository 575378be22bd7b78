// The direct solution of the station equations: forward recursion and backward substitution, with
// a check of its accuracy, iterative refinement and the free-body balance of the solved wall.
#include "wall/solveStationTable.h"

#include "wall/prepareStationTable.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

// A correction smaller than this share of the largest deflection leaves a solution as it is: six
// digits are far below the printed precision and below any finite-difference error.
constexpr double accurateRelativeError = 1.0e-6;
// Refinement gives up once a correction is no smaller than this share of the one before.
constexpr double slowestContraction = 0.5;
constexpr int refinementStepLimit = 12;
// Refinement contracts each step by about the relative error of the direct solution; below this
// error it converges in a few steps. The largest increment count a wall allows is where the error,
// growing as N^4, reaches it.
constexpr double largestRefinableError = 0.05;
// Beyond this error the solution is rounding's rather than the wall's, and the error no longer
// tells how far the wall is past its largest increment count; a coarser copy of the wall does.
constexpr double saturatedError = 0.3;
constexpr int coarseningFactor = 4;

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

// The five coefficients and the right-hand side of the equation at one station.
struct Row {
    double a, b, c, d, e, f;
};

// The station equations over the columns of a table, indexed by station.
struct Equations {
    explicit Equations(const StationTable& table, double incrementLength)
        : h(incrementLength),
          hCubed(h * h * h),
          quarterH(h / 4.0),
          halfHSquared(h * h / 2.0),
          F(StationTable::zero(table.EI)),
          S(StationTable::zero(table.Stotal)),
          Q(StationTable::zero(table.Qtotal)),
          T(StationTable::zero(table.T)),
          R(StationTable::zero(table.R)),
          P(StationTable::zero(table.P)) {}

    Row row(int j) const {
        return {F[j - 1] - quarterH * (h * P[j - 1] + R[j - 1]),
                -2.0 * (F[j - 1] + F[j]),
                F[j - 1] + 4.0 * F[j] + F[j + 1] + hCubed * S[j] +
                    quarterH * (h * (P[j - 1] + P[j + 1]) + R[j - 1] + R[j + 1]),
                -2.0 * (F[j] + F[j + 1]),
                F[j + 1] - quarterH * (h * P[j + 1] + R[j + 1]),
                hCubed * Q[j] - halfHSquared * (T[j - 1] - T[j + 1])};
    }

    double h, hCubed, quarterH, halfHSquared;
    const double *F, *S, *Q, *T, *R, *P;
};

// A sum kept in two doubles (the rounded sum and its error), so that the residual of equations
// whose terms cancel to a small fraction of their size keeps its leading digits.
class ExactSum {
public:
    void add(double x) {
        const double s = high_ + x;
        const double back = s - high_;
        low_ += (high_ - (s - back)) + (x - back);
        high_ = s;
    }
    void addProduct(double x, double y) {
        const double p = x * y;
        add(p);
        add(std::fma(x, y, -p));
    }
    // Adds a value kept in two doubles: its low part lies far below the sum's rounding and joins
    // the error as it stands.
    void addPair(double high, double low) {
        add(high);
        low_ += low;
    }
    double value() const { return high_ + low_; }
    double high() const { return high_; }
    double low() const { return low_; }

private:
    double high_ = 0.0;
    double low_ = 0.0;
};

// A product or sum kept in two doubles, high + low.
struct TwoDoubles {
    double high = 0.0;
    double low = 0.0;
};

// What the forward recursion leaves for solving the same equations with other right-hand sides:
// the pivots, and the fold factors of the specified slopes. Indexed by station position.
struct Elimination {
    explicit Elimination(std::size_t size)
        : E(size, 0.0), bPrime(size, 0.0), foldRatio(size, 0.0), foldGain(size, 0.0), foldB(size, 0.0),
          conditionIndex(size, 0) {}
    std::vector<double> E, bPrime, foldRatio, foldGain, foldB;
    std::vector<std::size_t> conditionIndex;
};

// The right-hand sides of a correction: the residual of every equation, and of every specified
// deflection and slope, by the index of its condition.
struct Residual {
    std::vector<double> equation;  // by station position
    std::vector<double> deflection;
    std::vector<double> slope;
};

double largestMagnitude(const double* values, int first, int last) {
    double largest = 0.0;
    for (int j = first; j <= last; ++j) largest = std::max(largest, std::fabs(values[j]));
    return largest;
}

// The bending terms F_i (y_{i-1} - 2 y_i + y_{i+1}) of stations -2 ... N + 2, by station position,
// each kept in two doubles: EI times the second difference, formed once for the three equations
// that take it.
std::vector<TwoDoubles> bendingTermsAt(const Equations& q, const double* y, int N, std::size_t size) {
    std::vector<TwoDoubles> terms(size);
    TwoDoubles* m = terms.data() + StationTable::position(0);
    for (int i = -2; i <= N + 2; ++i) {
        if (q.F[i] == 0.0) continue;
        ExactSum curvature;
        curvature.add(y[i - 1]);
        curvature.add(-2.0 * y[i]);
        curvature.add(y[i + 1]);
        const double high = q.F[i] * curvature.high();
        m[i] = {high, std::fma(q.F[i], curvature.high(), -high) + q.F[i] * curvature.low()};
    }
    return terms;
}

// The residual of the equation at station j, formed from the physical terms rather than from the
// five coefficients: the bending terms as EI times second differences (`m`, from bendingTermsAt),
// the axial-load and restraint terms times differences of y. Adding EI at three stations into one
// coefficient loses the h^3 S of a fine mesh to rounding (at h = 1e-4 m it lies sixteen digits
// below EI); this form keeps it, so that the residual belongs to the wall and not to its rounded
// coefficients.
double equationResidual(const Equations& q, const double* y, const TwoDoubles* m, int j) {
    ExactSum sum;
    sum.add(q.hCubed * q.Q[j]);
    sum.addProduct(-q.halfHSquared, q.T[j - 1] - q.T[j + 1]);
    sum.addPair(-m[j - 1].high, -m[j - 1].low);
    sum.addPair(2.0 * m[j].high, 2.0 * m[j].low);
    sum.addPair(-m[j + 1].high, -m[j + 1].low);
    sum.addProduct(-q.hCubed * q.S[j], y[j]);
    const double before = q.quarterH * (q.h * q.P[j - 1] + q.R[j - 1]);
    const double after = q.quarterH * (q.h * q.P[j + 1] + q.R[j + 1]);
    if (before != 0.0) {
        sum.addProduct(-before, y[j]);
        sum.addProduct(before, y[j - 2]);
    }
    if (after != 0.0) {
        sum.addProduct(-after, y[j]);
        sum.addProduct(after, y[j + 2]);
    }
    return sum.value();
}

// The residual of the equations at deflections y, in the form the recursion takes its right-hand
// side: the plain equation at every station, and in place of a specified deflection or slope what
// the deflections miss of it.
Residual residualAt(const Equations& equations, const StationTable& table, const std::vector<double>& column,
                    const std::vector<SpecifiedCondition>& conditions, const Elimination& elimination) {
    const int N = table.incrementCount;
    const double* y = column.data() + StationTable::position(0);
    const int* code = table.stationCode.data() + StationTable::position(0);
    const std::vector<TwoDoubles> bending = bendingTermsAt(equations, y, N, column.size());
    const TwoDoubles* m = bending.data() + StationTable::position(0);
    Residual residual{std::vector<double>(column.size(), 0.0), std::vector<double>(conditions.size() + 1, 0.0),
                      std::vector<double>(conditions.size() + 1, 0.0)};
    double* r = residual.equation.data() + StationTable::position(0);
    for (int j = -1; j <= N + 1; ++j) {
        r[j] = equationResidual(equations, y, m, j);
        const std::size_t k = elimination.conditionIndex[StationTable::position(j)];
        if (k >= conditions.size()) continue;
        if (code[j] == 2 || code[j] == 4) residual.deflection[k] = conditions[k].deflection - y[j];
        if (code[j] == 3) residual.slope[k] = conditions[k].slope + (y[j] - y[j + 2]) / (2.0 * equations.h);
    }
    return residual;
}

// Solves the equations for a correction whose right-hand side is a residual, with the pivots and
// fold factors of the direct solution.
std::vector<double> correctionFor(const Residual& residual, const Equations& equations, const StationTable& table,
                                  const Elimination& elimination) {
    const int N = table.incrementCount;
    const double h = equations.h;
    const int* code = table.stationCode.data() + StationTable::position(0);
    const double* B = StationTable::zero(table.B);
    const double* C = StationTable::zero(table.C);
    const double* r = residual.equation.data() + StationTable::position(0);
    auto at = [](const std::vector<double>& column, int j) { return column[StationTable::position(j)]; };

    std::vector<double> rhs(residual.equation.size(), 0.0);
    double* A = rhs.data() + StationTable::position(0);
    double As = 0.0;
    for (int j = -1; j <= N + 1; ++j) {
        const Row row = equations.row(j);
        const std::size_t k = elimination.conditionIndex[StationTable::position(j)];
        const auto value = [k](const std::vector<double>& list) { return k < list.size() ? list[k] : 0.0; };
        A[j] = at(elimination.E, j) * (row.a * A[j - 2] + at(elimination.bPrime, j) * A[j - 1] - r[j]);
        switch (code[j]) {
            case 2:
            case 4: A[j] = value(residual.deflection); break;
            case 3:
                As = A[j];
                A[j] = -2.0 * h * value(residual.slope);
                break;
            case 5:
                A[j] = (A[j] + (2.0 * h * value(residual.slope) + As + A[j - 1] * at(elimination.foldB, j)) *
                                   at(elimination.foldRatio, j)) *
                       at(elimination.foldGain, j);
                break;
            default: break;
        }
    }
    std::vector<double> correction(residual.equation.size(), 0.0);
    double* dy = correction.data() + StationTable::position(0);
    for (int j = N + 1; j >= -1; --j) dy[j] = A[j] + B[j] * dy[j + 1] + C[j] * dy[j + 2];
    return correction;
}

// The forces and moments of the solved wall that nothing accounts for: the sum of the residuals of
// the equations that stand as written (the others carry the reactions of specified conditions).
// Summed over all stations, the stiffness, axial-load and restraint terms of the equations cancel,
// so these sums are the free body's balance of loads, springs and reactions.
void freeBodyBalance(SolutionFigures& figures, const Residual& residual, const Equations& equations,
                     const StationTable& table) {
    const int N = table.incrementCount;
    const double* y = StationTable::zero(table.y);
    const int* code = table.stationCode.data() + StationTable::position(0);
    const double* r = residual.equation.data() + StationTable::position(0);
    ExactSum force, moment;
    double scale = 0.0;
    for (int j = -1; j <= N + 1; ++j) {
        const Row row = equations.row(j);
        scale += std::fabs(row.f) + std::fabs(equations.hCubed * equations.S[j] * y[j]);
        if (code[j] != 1) continue;
        force.add(r[j]);
        moment.addProduct(r[j], j * equations.h);
    }
    figures.unbalancedForce = force.value() / equations.hCubed;
    figures.unbalancedMoment = moment.value() / equations.hCubed;
    figures.loadScale = scale / equations.hCubed;
}

// The largest increment count for which the error of the direct solution, growing as N^4, stays
// refinable; rounded down to two significant digits.
int largestIncrementCountFor(int N, double directError) {
    const double estimate = N * std::pow(largestRefinableError / directError, 0.25);
    if (!(estimate < 1.0e9)) return 1'000'000'000;
    if (estimate < 1.0) return 0;
    double unit = 1.0;
    while (estimate >= 100.0 * unit) unit *= 10.0;
    return static_cast<int>(std::floor(estimate / unit) * unit);
}

// The same wall with every `factor` stations taken as one: stiffness and axial load sampled, loads,
// couples and springs summed over each coarse station's share, specified conditions moved to the
// nearest coarse station. Its equations are conditioned as the wall's would be at that count.
StationTable coarsened(const StationTable& table, int factor, std::vector<SpecifiedCondition>& conditions) {
    const int N = table.incrementCount;
    const int coarseN = N / factor;
    for (SpecifiedCondition& condition : conditions) {
        condition.station = std::min(coarseN, (condition.station + factor / 2) / factor);
    }
    StationTable coarse;
    prepareStationTable(coarse, coarseN, conditions);
    for (auto column : {&StationTable::Qtotal, &StationTable::Stotal, &StationTable::A, &StationTable::B,
                        &StationTable::C, &StationTable::y}) {
        (coarse.*column).assign(coarse.EI.size(), 0.0);
    }
    for (int i = 0; i <= coarseN; ++i) {
        coarse.at(coarse.EI, i) = table.at(table.EI, i * factor);
        coarse.at(coarse.P, i) = table.at(table.P, i * factor);
        const int first = std::max(0, i * factor - factor / 2);
        const int last = i == coarseN ? N : std::min(N, i * factor + (factor - 1) / 2);
        for (int I = first; I <= last; ++I) {
            coarse.at(coarse.Qtotal, i) += table.at(table.Qtotal, I);
            coarse.at(coarse.Stotal, i) += table.at(table.Stotal, I);
            coarse.at(coarse.T, i) += table.at(table.T, I);
            coarse.at(coarse.R, i) += table.at(table.R, I);
        }
    }
    return coarse;
}

// The change figures of the iteration: the final deflections of stations 0 ... N against those
// the table held before.
SolutionFigures& countChanges(SolutionFigures& figures, const StationTable& table, const std::vector<double>& previous,
                              double closureTolerance, double maxDeflection) {
    const double* y = StationTable::zero(table.y);
    const double* old = previous.data() + StationTable::position(0);
    for (int j = table.incrementCount; j >= 0; --j) {
        const double change = std::fabs(y[j] - old[j]);
        if (change > figures.maxChange) figures.maxChange = change;
        if (change > closureTolerance) ++figures.nTol;
        if (std::fabs(y[j]) > maxDeflection) ++figures.nMax;
    }
    return figures;
}

}  // namespace

SolutionFigures solveStationTable(StationTable& table, double incrementLength,
                                  const std::vector<SpecifiedCondition>& conditions,
                                  double closureTolerance, double maxDeflection) {
    const int N = table.incrementCount;
    const double h = incrementLength;
    const Equations equations(table, h);

    double* A = StationTable::zero(table.A);
    double* B = StationTable::zero(table.B);
    double* C = StationTable::zero(table.C);
    double* y = StationTable::zero(table.y);
    const int* code = table.stationCode.data() + StationTable::position(0);
    Elimination elimination(table.y.size());
    auto store = [](std::vector<double>& column, int j, double value) { column[StationTable::position(j)] = value; };

    for (int j : {-3, -2}) A[j] = B[j] = C[j] = 0.0;

    std::size_t k = 0;  // the next specified condition of the list
    // The recursion row of the station before a specified slope, kept for the fold at the station after it.
    double Es = 0.0, As = 0.0, Bs = 0.0, Cs = 0.0;

    for (int j = -1; j <= N + 1; ++j) {
        const auto [a, b, c, d, e, f] = equations.row(j);

        const double bPrime = b + a * B[j - 2];
        const double D = c + a * C[j - 2] + bPrime * B[j - 1];
        const double E = D != 0.0 ? -1.0 / D : 0.0;
        C[j] = E * e;
        B[j] = E * (d + bPrime * C[j - 1]);
        A[j] = E * (a * A[j - 2] + bPrime * A[j - 1] - f);
        store(elimination.E, j, E);
        store(elimination.bPrime, j, bPrime);
        elimination.conditionIndex[StationTable::position(j)] = k;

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
                store(elimination.foldRatio, j, ratio);
                store(elimination.foldGain, j, G);
                store(elimination.foldB, j, Bs);
                ++k;
                break;
            }
            default: break;
        }
    }

    const std::vector<double> previous(table.y);
    y[N + 1] = A[N + 1] + B[N + 1] * y[N + 2] + C[N + 1] * y[N + 3];
    for (int j = N; j >= -1; --j) y[j] = A[j] + B[j] * y[j + 1] + C[j] * y[j + 2];

    SolutionFigures figures;
    // A solution that overflowed is left to the guard of the results, which names its station.
    const bool finite = std::all_of(table.y.begin(), table.y.end(), [](double value) { return std::isfinite(value); });
    if (!finite) return countChanges(figures, table, previous, closureTolerance, maxDeflection);
    Residual residual = residualAt(equations, table, table.y, conditions, elimination);
    std::vector<double> correction = correctionFor(residual, equations, table, elimination);
    const auto relativeSize = [&](const std::vector<double>& change) {
        const double scale = largestMagnitude(y, 0, N);
        const double size = largestMagnitude(change.data() + StationTable::position(0), -1, N + 1);
        return size == 0.0 ? 0.0 : scale > 0.0 ? size / scale : HUGE_VAL;
    };
    double error = relativeSize(correction);
    figures.directError = error;
    if (!(error <= accurateRelativeError)) {
        figures.accuracy = SolutionAccuracy::untrusted;
        while (figures.refinementCount < refinementStepLimit) {
            for (int j = -1; j <= N + 1; ++j) y[j] += correction[StationTable::position(j)];
            ++figures.refinementCount;
            if (error <= accurateRelativeError) {
                figures.accuracy = SolutionAccuracy::refined;
                residual = residualAt(equations, table, table.y, conditions, elimination);
                break;
            }
            residual = residualAt(equations, table, table.y, conditions, elimination);
            correction = correctionFor(residual, equations, table, elimination);
            const double next = relativeSize(correction);
            if (!(next <= slowestContraction * error)) break;
            error = next;
        }
        if (figures.accuracy == SolutionAccuracy::untrusted) {
            figures.largestIncrementCount = largestIncrementCountFor(N, figures.directError);
            // An error this large may no longer be the N^4 growth but a solution that rounding has
            // taken over; the same wall with fewer stations shows where the growth stands.
            if (figures.directError > saturatedError && N >= 8 * coarseningFactor) {
                std::vector<SpecifiedCondition> coarseConditions = conditions;
                StationTable coarse = coarsened(table, coarseningFactor, coarseConditions);
                const SolutionFigures coarseFigures =
                    solveStationTable(coarse, h * coarseningFactor, coarseConditions, 0.0, HUGE_VAL);
                // Both are estimates; the smaller one is the safer promise.
                figures.largestIncrementCount = std::min(
                    figures.largestIncrementCount,
                    coarseFigures.accuracy == SolutionAccuracy::untrusted
                        ? coarseFigures.largestIncrementCount
                        : largestIncrementCountFor(coarse.incrementCount, coarseFigures.directError));
            }
        }
    }
    freeBodyBalance(figures, residual, equations, table);
    return countChanges(figures, table, previous, closureTolerance, maxDeflection);
}

CoarseSolution solveCoarsened(const StationTable& table, double incrementLength,
                              const std::vector<SpecifiedCondition>& conditions, int factor) {
    std::vector<SpecifiedCondition> coarseConditions = conditions;
    StationTable coarse = coarsened(table, factor, coarseConditions);
    const SolutionFigures figures =
        solveStationTable(coarse, incrementLength * factor, coarseConditions, 0.0, HUGE_VAL);
    CoarseSolution solution;
    solution.trusted = figures.accuracy != SolutionAccuracy::untrusted;
    solution.incrementCount = coarse.incrementCount;
    const double* y = StationTable::zero(coarse.y);
    for (int I = 0; I <= coarse.incrementCount; ++I) {
        if (!(std::fabs(y[I]) <= std::fabs(solution.largestDeflection))) {
            solution.largestDeflection = y[I];
            solution.depth = I * incrementLength * factor;
        }
    }
    return solution;
}

void extrapolateEndDeflections(StationTable& table) {
    const int N = table.incrementCount;
    double* y = StationTable::zero(table.y);
    y[-2] = 2.0 * y[-1] - y[0];
    y[N + 2] = 2.0 * y[N + 1] - y[N];
}

}  // namespace kestro
