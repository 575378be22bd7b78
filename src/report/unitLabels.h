// The unit texts of report lines, one set per unit system.
#pragma once

#include <string_view>

namespace kestro::report {

// Each field is a fixed-width text, printed in an A field of the layouts: an A field narrower
// than the text shows its leftmost characters, a wider one pads on the left.
struct UnitLabels {
    std::string_view length3;           // lengths in A3 fields: " IN", "  M"
    std::string_view force4;            // forces in A4 fields: " LBS", "  KN"
    std::string_view length2;           // lengths in A2 fields and denominators: "IN", " M"
    std::string_view force3;            // forces in A3 fields: "LBS", " KN"
    std::string_view slash;             // unit quotients
    std::string_view dash;              // unit products (force-length)
    std::string_view power;             // exponents
    std::string_view two;               // squares
    std::string_view three;             // cubes
    std::string_view four;              // fourth powers (moments of inertia)
    std::string_view depthLabel;        // depths in feet or metres, 8 characters: " FT     "
    std::string_view secondDepthLabel;  // depths in feet or metres, 8 characters: "FT      "
    std::string_view sectionLength2;    // cross-section dimensions: "IN", "MM"
    std::string_view sectionForce3;     // forces of cross-section lines
};

inline constexpr UnitLabels englishUnitLabels{" IN", " LBS", "IN", "LBS", "/", "-", "**", "2", "3", "4",
                                              " FT     ", "FT      ", "IN", "LBS"};
inline constexpr UnitLabels siUnitLabels{"  M", "  KN", " M", " KN", "/", "-", "**", "2", "3", "4",
                                         "  M     ", " M      ", "MM", " KN"};
inline constexpr UnitLabels genericUnitLabels{"  L", "   F", " L", "  F", "/", "-", "**", "2", "3", "4",
                                              "  L     ", " L      ", " L", "  F"};

// 1 or any positive selector: English; any negative selector: SI; 0: the dimension-only set.
const UnitLabels& selectUnitLabels(int selector);

}  // namespace kestro::report
