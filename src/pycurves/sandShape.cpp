// The shape shared by the sand and silt curves.
#include "pycurves/sandShape.h"

#include <algorithm>
#include <cmath>

namespace kestro::pycurves {

// The test is exact; with n = 1 the exponent n / (n - 1) in completeSandShape divides by zero.
bool parabolaIsStraight(const SandShape& shape) { return shape.n == 1.0; }

void completeSandShape(SandShape& shape, bool absoluteSlope) {
    // yk solves kH y = C y^(1/n); for example pm = 60 at ym = 1 and pu = 80 at yu = 2 give m = 20,
    // n = 3 and C = 60, and with kH = 240, yk = 0.25^1.5 = 0.125.
    shape.m = (shape.pu - shape.pm) / (shape.yu - shape.ym);
    const double slope = absoluteSlope ? std::fabs(shape.m) : shape.m;
    shape.n = shape.pm / (slope * shape.ym);
    shape.C = shape.pm / std::pow(shape.ym, 1.0 / shape.n);
    shape.yk = std::isinf(shape.n) ? shape.C / shape.kH
                                   : std::pow(shape.C / shape.kH, shape.n / (shape.n - 1.0));
}

CurveHalf parabolicCurve(SandShape s, bool silt) {
    // The new ym is scaled with the old yu, so yu is replaced last; it then becomes pu / kH, where
    // the initial line reaches pu.
    if (s.yu < s.yk) {
        s.ym = (s.ym / s.yu) * s.pu / s.kH;
        s.yk = s.ym / 10.0;
        s.yu = s.pu / s.kH;
    }
    // When yk lies beyond ym / 5 the points are spaced from ym / 10 instead; the resistances below
    // still switch at yk.
    double ykPrime = s.yk;
    if (silt ? (s.ym < s.yk || s.ym / 5.0 < s.yk) : !(s.yk <= s.ym && s.yk <= s.ym / 5.0)) ykPrime = s.ym / 10.0;

    CurveHalf curve;
    auto& y = curve.y;
    y[0] = 0.0;
    y[1] = ykPrime / 2.0;
    y[2] = ykPrime;
    for (int j = 1; j <= 9; ++j) y[static_cast<std::size_t>(2 + j)] = ykPrime + j * (s.ym - ykPrime) / 10.0;
    y[12] = s.ym;
    y[13] = (s.yu + 2.0 * s.ym) / 3.0;
    y[14] = (2.0 * s.yu + s.ym) / 3.0;
    y[15] = s.yu;
    y[16] = 1.2f * s.yu;

    for (std::size_t i = 0; i < y.size(); ++i) {
        const double yi = y[i];
        double p = 0.0;
        if (silt) {
            if (yi <= s.yk) p = s.kH * yi;
            else if (yi <= s.ym) p = s.C * std::pow(yi, 1.0 / s.n);
            else if (yi <= s.yu) p = s.pm + s.m * (yi - s.ym);
            else p = s.pu;
        } else {
            if (yi <= s.yk && yi < s.ym) p = s.kH * yi;
            else if (yi >= s.ym) p = yi < s.yu ? s.pm + s.m * (yi - s.ym) : s.pu;
            else p = s.C * std::pow(yi, 1.0 / s.n);
        }
        // Capping at kH y keeps every point on or below the initial line.
        curve.p[i] = std::min(p, s.kH * yi);
    }
    return curve;
}

}  // namespace kestro::pycurves
