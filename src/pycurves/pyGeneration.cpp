// The frame shared by the soil models: side headings, points, multipliers and the curve guards.
#include "pycurves/pyGeneration.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/problemData.h"
#include "model/runStop.h"
#include "report/listWriter.h"
#include "report/unitLabels.h"

namespace kestro::pycurves {
namespace {

using report::writeLine;

// The table factor at X, or 1 outside the table. A depth given twice takes the lower row's value.
template <class Column>
double tableFactorAt(const std::vector<PyFactorRow>& rows, double X, Column column) {
    const int NR = static_cast<int>(rows.size());
    auto row = [&](int j) -> const PyFactorRow& { return rows[static_cast<std::size_t>(j - 1)]; };
    if (NR < 2 || X < row(1).depth || X > row(NR).depth) return 1.0;
    for (int j = 2; j <= NR; ++j) {
        if (X > row(j).depth) continue;
        if (X == row(NR).depth) return column(row(j));
        if (X == row(j).depth) return j < NR && row(j + 1).depth == X ? column(row(j + 1)) : column(row(j));
        return column(row(j - 1)) +
               (column(row(j)) - column(row(j - 1))) * (X - row(j - 1).depth) / (row(j).depth - row(j - 1).depth);
    }
    return 1.0;
}

// The value as the curve's record carries it; a NaN where no record can.
double carried(double value, report::HandOffField field) {
    return report::roundAsHandedOff(value, field).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

bool PyGeneration::continuousWall() const { return spacingRatio < 1.1f; }

double PyGeneration::deflectionWidth() const { return continuousWall() ? unitWidth : b; }

double PyGeneration::printedDepth(double length) const { return english ? length / 12.0 : length; }

double sideDepth(const PyGeneration& gen, WallSide side, double z) {
    return side == WallSide::excavation ? z : gen.profile.freeHeight + z;
}

double formulaDepth(const PyGeneration& gen, int k, WallSide side, double z) {
    const PySoilLayer& layer = gen.profile.layer(k);
    return sideDepth(gen, side, z) - layer.ZTOP + layer.equivalentDepth;
}

double slopeFactor(double theta) { return 1.0 / (1.0 + std::tan(std::fabs(theta))); }

double pMultiplierAt(const PyGeneration& gen, double X) {
    const EarthPressureSetting& setting = gen.data.earthPressure;
    const PyFactors& factors = gen.data.pyFactors;
    // Closely spaced elements below the excavation shield each other.
    const double r = setting.WA / setting.WP;
    double groupFactor = 1.0;
    if (r >= 1.1f && r < 3.1f && X >= gen.profile.freeHeight) groupFactor = 0.5292f * std::pow(r, 0.5659f);
    if (factors.rows.empty()) return groupFactor;
    if (factors.groupReductionOption != 1) groupFactor = 1.0;
    return groupFactor * tableFactorAt(factors.rows, X, [](const PyFactorRow& row) { return row.pFactor; });
}

double yMultiplierAt(const PyGeneration& gen, double X) {
    return tableFactorAt(gen.data.pyFactors.rows, X, [](const PyFactorRow& row) { return row.yFactor; });
}

void startCurve(PyGeneration& gen, double X) {
    gen.curves.curves.push_back({X, {}});
    gen.curves.curves.back().points.reserve(generatedCurvePointCount);
    if (gen.scratch != nullptr) report::writeListRecord(*gen.scratch, X, generatedCurvePointCount);
}

void writeSideHeading(PyGeneration& gen, WallSide side) {
    if (side == WallSide::excavation) {
        writeLine(gen.report, "//,9X,'AT THE EXCAVATION SIDE'");
    } else {
        writeLine(gen.report, "//,9X,'AT THE BACKFILL SIDE'");
    }
}

void writeCurveHalf(PyGeneration& gen, double X, WallSide side, const CurveHalf& curve,
                    const PointLayouts& layouts, double initialModulus, double tinyDeflection) {
    const double pm = pMultiplierAt(gen, X);
    const double ym = yMultiplierAt(gen, X);
    WrittenHalf written{X, side, {}};
    for (int i = 1; i <= halfCurvePointCount; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        if (i > 1 && curve.y[at] < tinyDeflection) {
            writeLine(gen.report, "/,29X,'**** WARNING ****'");
            writeLine(gen.report, "5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM'");
            writeLine(gen.report, "5X,'USED A SOIL MODULUS OF ',D12.4", initialModulus);
        }
        const double y = curve.y[at] * ym;
        const double p = curve.p[at] * pm;
        writeLine(gen.report, layouts.reportRow, y, p);
        if (gen.scratch != nullptr) writeLine(*gen.scratch, layouts.scratchRecord, i, p, y);
        gen.curves.curves.back().points.push_back({carried(y, layouts.handOffField), carried(p, layouts.handOffField)});
        written.curve.y[at] = y;
        written.curve.p[at] = p;
    }
    writeLine(gen.report, "/,21X,' P-Multiplier = ',1PE10.3,' Y-Multiplier = ',E10.3", pm, ym);
    if (gen.written != nullptr) gen.written->push_back(written);
}

void stopUncomputableCurve(PyGeneration& gen, int k, double X, std::string_view reason) {
    for (std::ostream* out : {&gen.report, &gen.console}) {
        writeLine(*out, "/,29X,'**** WARNING ****'");
        writeLine(*out, "5X,'NO P-Y CURVE CAN BE GENERATED FOR LAYER',I3,' AT X =',F10.2,A3,':'",
                  k, gen.printedDepth(X), gen.units.depthLabel);
        writeLine(*out, "5X,A", reason);
        writeLine(*out, "5X,'PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.'");
    }
    throw RunStopped{"no p-y curve can be generated for soil layer " + std::to_string(k) + ": " + std::string(reason)};
}

void requireFiniteCurve(PyGeneration& gen, int k, double X, const CurveHalf& curve,
                        std::span<const double> parameters) {
    bool finite = true;
    for (double value : parameters) finite = finite && std::isfinite(value);
    for (std::size_t i = 0; i < curve.y.size(); ++i) {
        finite = finite && std::isfinite(curve.y[i]) && std::isfinite(curve.p[i]);
    }
    if (!finite) {
        stopUncomputableCurve(gen, k, X, "THE SOIL DATA GIVE A CURVE VALUE THAT IS NOT A NUMBER.");
    }
}

}  // namespace kestro::pycurves
