// The rounding a number takes where it crosses from one subsystem to the next as a written field.
#pragma once

#include <optional>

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

// The value `value` carries across a hand-off: what the field prints for it, read back as a real
// of a free-field record (E12.5 keeps five significant digits, 1PE10.3 four). Nothing when the
// printed field does not read back as a number: a value that is not finite, or one whose exponent
// needs three digits and so loses its letter.
std::optional<double> roundAsHandedOff(double value, HandOffField field);

}  // namespace kestro::report
