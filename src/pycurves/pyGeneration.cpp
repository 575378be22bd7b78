// The frame shared by the soil models: the curve's opening, the multipliers and the curve guards.
#include "pycurves/pyGeneration.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <string>

namespace kestro::pycurves {
namespace {

// The table factor at X, or 1 outside the table. A depth given twice takes the lower row's value.
template <class Column>
double tableFactorAt(const std::vector<PyFactorRow>& rows, double X, Column column) {
    const int NR = static_cast<int>(rows.size());
    auto row = [&](int j) -> const PyFactorRow& { return rows[static_cast<std::size_t>(j - 1)]; };
    // Rows are addressed from 1 through the lambda above. With fewer than two rows, or X above the
    // first depth or below the last, the factor is 1 and X is never extrapolated.
    if (NR < 2 || X < row(1).depth || X > row(NR).depth) return 1.0;
    for (int j = 2; j <= NR; ++j) {
        if (X > row(j).depth) continue;
        if (X == row(NR).depth) return column(row(j));
        // A depth given twice inside the table takes the next row's value, the lower one of the
        // pair.
        if (X == row(j).depth) return j < NR && row(j + 1).depth == X ? column(row(j + 1)) : column(row(j));
        // Linear between the rows around X: rows at 0 and 10 with factors 1 and 0.5 give 1 + (0.5
        // - 1) * 4 / 10 = 0.8 at X = 4.
        return column(row(j - 1)) +
               (column(row(j)) - column(row(j - 1))) * (X - row(j - 1).depth) / (row(j).depth - row(j - 1).depth);
    }
    return 1.0;
}

// The value as the curve's record carries it; a NaN where no record can.
double carried(double value, report::HandOffField field) {
    // Where the hand-off rounding gives no value, the point carries a quiet NaN.
    return report::roundAsHandedOff(value, field).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

bool PyGeneration::continuousWall() const { return spacingRatio < 1.1f; }

double PyGeneration::deflectionWidth() const { return continuousWall() ? unitWidth : b; }

std::vector<double>& PyGeneration::strengthWarnings() {
    assert(!result.generated.empty());
    GeneratedCurve& curve = result.generated.back();
    // No side written yet means the excavation side is being made (index 0); after its half is
    // added, warnings go to the backfill side (index 1). A curve must already be open.
    return curve.strengthBeyondProfile[curve.sides.empty() ? 0 : 1];
}

double sideDepth(const PyGeneration& gen, WallSide side, double z) {
    // The backfill side is measured from the top of the wall: XT = 10 and z = 3 give 13.
    return side == WallSide::excavation ? z : gen.profile.freeHeight + z;
}

double formulaDepth(const PyGeneration& gen, int k, WallSide side, double z) {
    const PySoilLayer& layer = gen.profile.layer(k);
    // For example, ZTOP = 5, an equivalent depth of 2 and an excavation-side z = 8 give 8 - 5 + 2
    // = 5.
    return sideDepth(gen, side, z) - layer.ZTOP + layer.equivalentDepth;
}

// A flat surface (theta = 0) gives 1; theta = pi/4 gives 0.5.
double slopeFactor(double theta) { return 1.0 / (1.0 + std::tan(std::fabs(theta))); }

double pMultiplierAt(const PyGeneration& gen, double X) {
    const EarthPressureSetting& setting = gen.input.earthPressure;
    const PyFactors& factors = gen.input.factors;
    // Closely spaced elements below the excavation shield each other.
    const double r = setting.WA / setting.WP;
    double groupFactor = 1.0;
    // The group factor applies only for 1.1 <= r < 3.1 and only at or below the excavation
    // surface. For example, r = 2 gives 0.5292 * 2^0.5659, about 0.78.
    if (r >= 1.1f && r < 3.1f && X >= gen.profile.freeHeight) groupFactor = 0.5292f * std::pow(r, 0.5659f);
    if (factors.rows.empty()) return groupFactor;
    // When the input has a factor table, the group factor is kept only under option 1, and the
    // table's p-factor multiplies it.
    if (factors.groupReductionOption != 1) groupFactor = 1.0;
    return groupFactor * tableFactorAt(factors.rows, X, [](const PyFactorRow& row) { return row.pFactor; });
}

double yMultiplierAt(const PyGeneration& gen, double X) {
    return tableFactorAt(gen.input.factors.rows, X, [](const PyFactorRow& row) { return row.yFactor; });
}

void startCurve(PyGeneration& gen, double X) {
    assert(!gen.result.generated.empty());
    // The curve joins the set with X and no points yet; addCurveHalf then fills this last entry.
    gen.result.generated.back().opened = true;
    gen.result.curves.curves.push_back({X, {}});
    gen.result.curves.curves.back().points.reserve(generatedCurvePointCount);
}

void addCurveHalf(PyGeneration& gen, double X, WallSide side, const ModelHalf& half,
                  report::HandOffField handOffField) {
    GeneratedSide written{.side = side,
                          .block = half.block,
                          .points = {},
                          .pMultiplier = pMultiplierAt(gen, X),
                          .yMultiplier = yMultiplierAt(gen, X),
                          .tinyDeflection = {},
                          .initialModulus = half.initialModulus};
    std::vector<PyPoint>& handedOff = gen.result.curves.curves.back().points;
    for (std::size_t i = 0; i < halfCurvePointCount; ++i) {
        // Point 1 is never flagged; the test uses the model deflection before the y-multiplier.
        written.tinyDeflection[i] = i > 0 && half.curve.y[i] < half.tinyDeflection;
        const double y = half.curve.y[i] * written.yMultiplier;
        const double p = half.curve.p[i] * written.pMultiplier;
        // The curve set receives the rounded values, while the printed side keeps them unrounded.
        handedOff.push_back({carried(y, handOffField), carried(p, handOffField)});
        written.points.y[i] = y;
        written.points.p[i] = p;
    }
    gen.result.generated.back().sides.push_back(written);
}

void stopUncomputableCurve(int k, double X, std::string_view reason) {
    throw PyGenerationStop{
        .kind = PyGenerationStop::Kind::uncomputableCurve,
        .layer = k,
        .depth = X,
        .reason = std::string(reason),
        .end = RunStopped{"no p-y curve can be generated for soil layer " + std::to_string(k) + ": " +
                          std::string(reason)}};
}

void requireFiniteCurve(int k, double X, const CurveHalf& curve,
                        std::span<const double> parameters) {
    bool finite = true;
    // Every parameter and every y and p are tested, so any NaN or infinity stops the run; an empty
    // parameter list passes.
    for (double value : parameters) finite = finite && std::isfinite(value);
    for (std::size_t i = 0; i < curve.y.size(); ++i) {
        finite = finite && std::isfinite(curve.y[i]) && std::isfinite(curve.p[i]);
    }
    if (!finite) {
        stopUncomputableCurve(k, X, "THE SOIL DATA GIVE A CURVE VALUE THAT IS NOT A NUMBER.");
    }
}

}  // namespace kestro::pycurves
