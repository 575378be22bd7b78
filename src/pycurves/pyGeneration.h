// What the soil models share during one p-y generation: the problem, the profile, the files and
// the frame every curve is written in.
#pragma once

#include <array>
#include <span>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "model/pyCurveSet.h"
#include "model/pySoilLayer.h"
#include "report/handOffRounding.h"
#include "report/lineWriter.h"

namespace kestro {
struct ProblemData;
}
namespace kestro::report {
struct UnitLabels;
}

namespace kestro::pycurves {

// One half of a generated curve as the model computes it, before the multipliers.
struct CurveHalf {
    std::array<double, halfCurvePointCount> y{};  // deflection, in or m; y[0] is point 1
    std::array<double, halfCurvePointCount> p{};  // resistance, force per unit length of wall
};

// Which soil a half stands for: in front of the wall, or behind it.
enum class WallSide { excavation, backfill };

// A half as the model gave it with the multipliers applied (before the hand-off rounding), for
// whoever follows the generation point by point.
struct WrittenHalf {
    double X = 0.0;  // depth of the curve below the top of the wall
    WallSide side = WallSide::excavation;
    CurveHalf curve;
};

// Layouts of the point lines of one model: the report row (y, p), the scratch record (point
// number, p, y) and the field of that record's p and y, whose rounding the curve set keeps.
struct PointLayouts {
    report::Layout<double, double> reportRow;
    report::Layout<int, double, double> scratchRecord;
    report::HandOffField handOffField;
};

struct PyGeneration {
    ProblemData& data;
    PySoilProfile& profile;
    std::ostream& report;
    std::ostream& console;
    std::ostream* scratch;  // the scratch p-y file where the run names one, else nullptr
    const report::UnitLabels& units;
    std::vector<WrittenHalf>* written = nullptr;  // when set, receives every half written
    PyCurveSet curves;  // what the generation hands to the wall analysis

    // Set by the driver before the first layer.
    double b = 0.0;             // WP, the width on which soil resistance acts
    double spacingRatio = 1.0;  // r = WA / WP, raised to 1; below 1.1 the wall is continuous
    double unitWidth = 0.0;     // one foot: 12 in or 0.3048 m
    double excavationSlope = 0.0;  // theta, radians
    bool isStatic = true;       // static loading; cyclic otherwise
    double cycleCount = 0.0;    // N, the load cycles the models use: the input's, or what the loading
                                // and the model need where it gives none (the generation's result)
    bool english = true;        // unit flag 1: depths are printed in feet

    bool continuousWall() const;
    // b, or the unit width for a continuous wall: the width that scales deflections.
    double deflectionWidth() const;
    // A depth as the blocks print it: feet in English units.
    double printedDepth(double length) const;
};

// The depth d of a side: z on the excavation side, X = XT + z on the backfill side.
double sideDepth(const PyGeneration& gen, WallSide side, double z);

// The depth in the resistance formulas: d below the layer top, plus the layer's equivalent depth.
double formulaDepth(const PyGeneration& gen, int k, WallSide side, double z);

// 1 / (1 + tan |theta|): the reduction of the excavation side's resistance under a sloping
// excavation surface.
double slopeFactor(double theta);

// The p- and y-multipliers at X: the group factor for closely spaced wall elements and the
// factor table of the input.
double pMultiplierAt(const PyGeneration& gen, double X);
double yMultiplierAt(const PyGeneration& gen, double X);

// Opens every curve: a curve of the set at X, and its header (X, 34) in the scratch file.
void startCurve(PyGeneration& gen, double X);

// "AT THE EXCAVATION SIDE" or "AT THE BACKFILL SIDE".
void writeSideHeading(PyGeneration& gen, WallSide side);

// The 17 points of a half with the multipliers at X: a warning before each point after the first
// whose model deflection is below the tiny-deflection threshold (with the model's initial
// modulus), the report row, the scratch record and the point of the curve set of each point, then
// the multiplier line.
void writeCurveHalf(PyGeneration& gen, double X, WallSide side, const CurveHalf& curve,
                    const PointLayouts& layouts, double initialModulus,
                    double tinyDeflection = 1.0e-14f);

// Ends the run when a formula cannot give a curve for these data: a warning naming the layer,
// the depth X and the reason goes to the report and the console stream, then the run stops.
[[noreturn]] void stopUncomputableCurve(PyGeneration& gen, int k, double X, std::string_view reason);

// Stops the run as above when a value of the half or of its printed parameters is not finite.
void requireFiniteCurve(PyGeneration& gen, int k, double X, const CurveHalf& curve,
                        std::span<const double> parameters);

}  // namespace kestro::pycurves
