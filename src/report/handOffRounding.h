// The rounding a number takes where it crosses from one subsystem to the next as a written field.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "report/decimalDigits.h"

namespace kestro::report {

// An exponent field Ew.d under scale factor kP, as the hand-off records of the pressure profile and
// the generated p-y curves carry their values.
struct HandOffField {
    int width = 0;
    int decimals = 0;
    int scale = 0;  // k of kP
};

inline constexpr HandOffField pressureProfileField{12, 5, 0};  // E12.5: every column of a profile row
inline constexpr HandOffField curvePointField{10, 3, 0};       // E10.3: p and y of most soil models
inline constexpr HandOffField scaledCurvePointField{10, 3, 1};  // 1PE10.3: p of soft clay and rock

// The value `value` carries across a hand-off as the text path finds it: the field written, then
// read back. roundAsHandedOff takes it where its shortcut does not apply.
std::optional<double> roundAsHandedOffByText(double value, HandOffField field);

// The value `value` carries across a hand-off: what the field prints for it, read back as a real
// of a free-field record (E12.5 keeps five significant digits, 1PE10.3 four). Nothing when the
// printed field does not read back as a number: a value that is not finite, or one whose exponent
// needs three digits and so loses its letter.
//
// The same outcome as the text path, without the text where the digits allow: the field's
// significant digits n and exponent give n x 10^p, one correctly rounded operation when n is below
// 2^53 and 10^p exact. Defined here so that a caller's constant field folds into it: the pressure
// profile rounds every value of every row, as many numbers as the report formats.
inline std::optional<double> roundAsHandedOff(double value, HandOffField field) {
    static constexpr std::array<double, 23> exactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int decimals = field.decimals;
    const int scale = field.scale;
    if (!std::isfinite(value) || scale <= -decimals || scale >= decimals + 2) return std::nullopt;
    const int significant = scale > 0 ? decimals + 1 : decimals + scale;
    if (significant > 15) return roundAsHandedOffByText(value, field);
    const double magnitude = std::fabs(value);
    std::uint64_t digits = 0;
    int firstDigitExponent = 0;  // magnitude ~ d.ddd x 10^firstDigitExponent
    int printedExponent = 0;     // a zero prints E+00 under any scale
    if (magnitude != 0.0) {
        if (!roundToSignificant(magnitude, significant, digits, firstDigitExponent)) {
            return roundAsHandedOffByText(value, field);
        }
        printedExponent = firstDigitExponent + 1 - scale;
    }
    // An exponent of three digits loses its letter, and does not read back as a real.
    if (printedExponent < -99 || printedExponent > 99) return std::nullopt;
    // The narrowest form: the sign, the mantissa without its leading zero, E and the signed exponent.
    const int mantissaLength = scale > 0 ? significant + 1 : 1 - scale + significant;
    const int shortestLength = (std::signbit(value) ? 1 : 0) + mantissaLength + 4;
    if (shortestLength > field.width) return std::nullopt;
    if (magnitude == 0.0) return value;  // the zero reads back with its sign
    const int power = firstDigitExponent - (significant - 1);
    if (power < -22 || power > 22) return roundAsHandedOffByText(value, field);
    const auto n = static_cast<double>(digits);
    const double result = power >= 0 ? n * exactPowers[static_cast<std::size_t>(power)]
                                     : n / exactPowers[static_cast<std::size_t>(-power)];
    return value < 0 ? -result : result;
}

}  // namespace kestro::report
