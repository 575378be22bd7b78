// A free-head pile in uniform sand with curves at every station, against a reference computed here:
// the published static sand p-y curve, written out again from its formulas, at every node of a fine
// finite-difference beam on nonlinear springs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "kestro/engine.h"

namespace kestro {
namespace {

// The pile and the sand, in kN and m.
constexpr double pileWidth = 0.61;
constexpr double bendingStiffness = 1.6e5;  // E I, kN m2
constexpr double frictionAngle = 39.0;      // degrees
constexpr double unitWeight = 19.0;         // kN/m3, dry sand: no water table
constexpr double subgradeModulus = 61000.0;  // k, kN/m3
constexpr double headShear = 300.0;          // kN at the ground line, towards positive deflection
constexpr double pileLength = 20.0;

// The engine's mesh of 0.05 m still carries the h^2 error of its curves and loads, and it reads the
// curve linearly between 17 points where the reference takes the curve itself: 2 % leaves room for
// both (the two agree within 0.2 % today) and still catches curves that miss the surface sand, as
// five curves per layer do by about 30 %.
constexpr double agreementTolerance = 0.02;

// The static sand curve at depth x, resistance for a deflection y >= 0 (kN/m).
class StaticSandCurve {
public:
    explicit StaticSandCurve(double x) {
        const double deg = std::numbers::pi / 180.0;
        const double phi = frictionAngle * deg;
        const double alpha = phi / 2.0;
        const double beta = 45.0 * deg + phi / 2.0;
        const double K0 = 0.4;
        const double Ka = std::pow(std::tan(45.0 * deg - phi / 2.0), 2);
        const double b = pileWidth;
        const double g = unitWeight;
        // Wedge failure near the surface, flow of the sand around the pile at depth.
        const double wedge =
            g * x *
            (K0 * x * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
             std::tan(beta) / std::tan(beta - phi) * (b + x * std::tan(beta) * std::tan(alpha)) +
             K0 * x * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - Ka * b);
        const double flow =
            Ka * b * g * x * (std::pow(std::tan(beta), 8) - 1.0) + K0 * b * g * x * std::tan(phi) * std::pow(std::tan(beta), 4);
        const double ps = std::min(wedge, flow);
        const auto [A, B] = staticCoefficients(x / b);
        pu_ = A * ps;
        pm_ = B * ps;
        ym_ = b / 60.0;
        yu_ = 3.0 * b / 80.0;
        kx_ = subgradeModulus * x;
        m_ = (pu_ - pm_) / (yu_ - ym_);
        n_ = pm_ / (m_ * ym_);
        C_ = pm_ / std::pow(ym_, 1.0 / n_);
    }

    double resistance(double y) const {
        if (pu_ <= 0.0) return 0.0;  // the ground surface
        double p = pu_;
        if (y <= ym_) p = C_ * std::pow(y, 1.0 / n_);
        else if (y < yu_) p = pm_ + m_ * (y - ym_);
        return std::min(p, kx_ * y);  // the initial straight line until it meets the parabola
    }

private:
    // The empirical coefficients A and B of static loading against depth over width, read linearly
    // between the published chart values; constant below six widths.
    static std::array<double, 2> staticCoefficients(double ratio) {
        static constexpr std::array<double, 10> at = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
        static constexpr std::array<double, 10> A = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
        static constexpr std::array<double, 10> B = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};
        if (ratio >= at.back()) return {A.back(), B.back()};
        std::size_t j = 1;
        while (ratio > at[j]) ++j;
        const double t = (ratio - at[j - 1]) / (at[j] - at[j - 1]);
        return {A[j - 1] + t * (A[j] - A[j - 1]), B[j - 1] + t * (B[j] - B[j - 1])};
    }

    double pu_ = 0.0, pm_ = 0.0, ym_ = 0.0, yu_ = 0.0, kx_ = 0.0, m_ = 0.0, n_ = 1.0, C_ = 0.0;
};

// Solves a symmetric positive definite pentadiagonal system by a banded Cholesky factorisation.
// band[i] holds the entries (i, i), (i, i + 1), (i, i + 2).
std::vector<double> solvePentadiagonal(std::vector<std::array<double, 3>> band, std::vector<double> rhs) {
    const std::size_t n = band.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Row i of L^T after eliminating the rows above.
        band[i][0] = std::sqrt(band[i][0]);
        const double d = band[i][0];
        if (i + 1 < n) band[i][1] /= d;
        if (i + 2 < n) band[i][2] /= d;
        if (i + 1 < n) {
            band[i + 1][0] -= band[i][1] * band[i][1];
            if (i + 2 < n) band[i + 1][1] -= band[i][1] * band[i][2];
        }
        if (i + 2 < n) band[i + 2][0] -= band[i][2] * band[i][2];
    }
    for (std::size_t i = 0; i < n; ++i) {  // L z = rhs
        if (i >= 1) rhs[i] -= band[i - 1][1] * rhs[i - 1];
        if (i >= 2) rhs[i] -= band[i - 2][2] * rhs[i - 2];
        rhs[i] /= band[i][0];
    }
    for (std::size_t i = n; i-- > 0;) {  // L^T y = z
        if (i + 1 < n) rhs[i] -= band[i][1] * rhs[i + 1];
        if (i + 2 < n) rhs[i] -= band[i][2] * rhs[i + 2];
        rhs[i] /= band[i][0];
    }
    return rhs;
}

// Ground-line deflection of the free-head pile on the sand springs, by finite differences over
// `intervals` equal lengths: the bending energy of the second differences at the inner nodes (both
// ends free of moment), springs over each node's share of the length (half at the ends), the head
// shear at node 0, solved by secant iteration.
double referenceDeflection(int intervals) {
    const auto n = static_cast<std::size_t>(intervals) + 1;
    const double h = pileLength / intervals;
    const double beam = bendingStiffness / (h * h * h);
    std::vector<StaticSandCurve> curves;
    curves.reserve(n);
    for (std::size_t i = 0; i < n; ++i) curves.emplace_back(static_cast<double>(i) * h);
    std::vector<double> y(n, 0.0);
    std::vector<double> secant(n);
    for (std::size_t i = 0; i < n; ++i) secant[i] = subgradeModulus * static_cast<double>(i) * h;
    for (int iteration = 0; iteration < 500; ++iteration) {
        std::vector<std::array<double, 3>> band(n, {0.0, 0.0, 0.0});
        for (std::size_t i = 1; i + 1 < n; ++i) {  // c = (1, -2, 1) at i - 1, i, i + 1
            const std::array<double, 3> c = {1.0, -2.0, 1.0};
            for (std::size_t r = 0; r < 3; ++r)
                for (std::size_t s = r; s < 3; ++s) band[i - 1 + r][s - r] += beam * c[r] * c[s];
        }
        for (std::size_t i = 0; i < n; ++i) band[i][0] += (i == 0 || i + 1 == n ? h / 2.0 : h) * secant[i];
        std::vector<double> load(n, 0.0);
        load[0] = headShear;
        const std::vector<double> next = solvePentadiagonal(band, load);
        double change = 0.0;
        for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::fabs(next[i] - y[i]));
        y = next;
        if (!std::isfinite(y[0])) return std::nan("");
        if (change < 1.0e-10 * std::fabs(y[0])) return y[0];
        for (std::size_t i = 0; i < n; ++i) {
            const double a = std::fabs(y[i]);
            const double x = static_cast<double>(i) * h;
            secant[i] = a > 1.0e-14 ? curves[i].resistance(a) / a : subgradeModulus * x;
        }
    }
    return std::nan("");
}

// The same pile as a deck: one sand layer from the ground line to below the tip, N increments.
std::string sandPileDeck(int N) {
    std::ostringstream deck;
    deck << "PILE IN UNIFORM SAND\n2 0 1 1 0 0 2 0 1 0 0 0\n"
         << N << ' ' << pileLength / N << " 5.0 1.0E-9 0.0 1.0 20.0 200 0 0\n"
         << "0.0 20.0 1\n0 0 6 0\nPILE\n0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         << "0.0 0.0 0.0 8.0E8 0.0 0.0 0.0 0.0 2.0E8 0.0 0.0 0\n0 0 0.0 0 0\nPILE\n0 0\n"
         << "1\n1 0 0 " << headShear << " 0.0 0.0\n0\n"
         << "0.0 2.0 " << pileWidth << " 100.0 100.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n"
         << "1 1 0.0\n4 25.0\n";
    for (int side = 0; side < 2; ++side)
        deck << unitWeight << " 0.0 " << frictionAngle << " 0.0 " << subgradeModulus << " 0.0\n";
    deck << "0\n";
    return deck.str();
}

TEST(SandPileReference, CurvesAtEveryStationMatchTheFineMeshOfThePublishedCurve) {
    const double reference = referenceDeflection(2000);
    ASSERT_TRUE(std::isfinite(reference));
    // The reference itself is settled: half the intervals change it by far less than the tolerance.
    EXPECT_NEAR(referenceDeflection(1000), reference, 0.1 * agreementTolerance * reference);

    Engine engine;
    const RunResult result =
        engine.run(sandPileDeck(400), {.clock = [] { return LocalDateTime{2001, 2, 1, 13, 45, 30}; },
                                       .analysis = {.curves = CurveDensity::everyStation}});
    ASSERT_EQ(result.outcome, RunOutcome::solved);
    ASSERT_FALSE(result.results.empty());
    const double groundLine = result.results.front().stations.front().deflection;
    EXPECT_NEAR(groundLine, reference, agreementTolerance * reference);
}

}  // namespace
}  // namespace kestro
