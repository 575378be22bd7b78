// The shape shared by the sand and silt curves: an initial straight line, a parabola, a straight
// line and the flat ultimate resistance.
#pragma once

#include <array>

#include "pycurves/pyGeneration.h"

namespace kestro::pycurves {

// The points of the curve, pm at ym and pu at yu.
struct SandShape {
    double pu = 0.0;
    double pm = 0.0;
    double yu = 0.0;
    double ym = 0.0;
    double kH = 0.0;  // slope of the initial line: k times the depth
    double m = 0.0;   // slope of the straight line from (ym, pm) to (yu, pu)
    double n = 0.0;   // the parabola C y^(1/n) passes through (ym, pm) with slope m there
    double C = 0.0;
    double yk = 0.0;  // where the initial line meets the parabola
};

// The parabola exponent is 1 (the intersection with the initial line is undefined).
bool parabolaIsStraight(const SandShape& shape);

// Fills m, n, C and yk from pu, pm, yu, ym and kH; n takes |m| when absoluteSlope (silt).
// With m = 0 the parabola is flat at pm and yk its intersection pm / kH, the limit of the formula.
void completeSandShape(SandShape& shape, bool absoluteSlope);

// The deflections and resistances of the sand curve (also the first case of the silt curve). When
// the initial line meets the parabola beyond yu, ym, yk and yu are scaled on pu / kH first.
// `silt` selects the silt model's branch order.
CurveHalf parabolicCurve(SandShape shape, bool silt);

}  // namespace kestro::pycurves
