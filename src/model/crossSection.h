// A cross section of the wall: elastic with E I at top and bottom, or nonlinear with a moment-curvature table.
#pragma once

#include <string>
#include <vector>

namespace kestro {

inline constexpr int eiTablePointCapacity = 100;

struct MomentCurvaturePoint {
    double moment = 0.0;     // M, force x length
    double curvature = 0.0;  // phi, 1/length
};

// The moment-curvature table the wall analysis uses for a nonlinear cross section.
struct NonlinearEITable {
    double axialThrust = 0.0;
    std::vector<MomentCurvaturePoint> points;  // point 1 (index 0) is the origin; curvature increasing
};

struct CrossSection {
    std::string name;         // the report shows its first 32 characters
    int nonlinearFlag = 0;    // 0 elastic; otherwise nonlinear
    int elasticShape = 0;     // 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 rolled shape, 6 sheet piling
    int tapered = 0;          // elastic: 1 or more when the bottom has its own properties
    double momentOfInertia = 0.0;  // elastic: I at the top, in^4 or mm^4
    double youngModulus = 0.0;     // elastic: E at the top, lb/in^2 or kN/m^2
    double EItop = 0.0;       // E I at the top, force x length^2 (I in m^4 for SI); 0 when nonlinear
    double EIbottom = 0.0;    // E I at the bottom; 0 when nonlinear
    int nonlinearType = 0;    // 1 ... 10; 10 is user-defined EI
    int eiIndex = 0;          // type 10: the user-defined set this section uses
    NonlinearEITable table;   // nonlinear: the table the wall analysis uses

    bool isNonlinear() const { return nonlinearFlag != 0; }
};

}  // namespace kestro
