// A cross section of the wall: elastic with E I at top and bottom, or nonlinear with a moment-curvature table.
#pragma once

#include <string>
#include <vector>

#include "kestro/problemDescription.h"

namespace kestro {

inline constexpr int eiTablePointCapacity = 100;  // points of one moment-curvature table
inline constexpr int barCapacity = 100;           // rebars, or strands, of one cross section

struct MomentCurvaturePoint {
    double moment = 0.0;     // M, force x length
    double curvature = 0.0;  // phi, 1/length
};

// The moment-curvature table the wall analysis uses for a nonlinear cross section.
struct NonlinearEITable {
    double axialThrust = 0.0;                  // force
    std::vector<MomentCurvaturePoint> points;  // point 1 (index 0) is the origin; curvature increasing
};

// Dimensions of an elastic cross section at its top or its bottom, in (unit flag 1) or mm.
struct ElasticDimensions {
    double equivalentDiameter = 0.0;
    double internalDiameter = 0.0;
    double externalWidth = 0.0;
    double externalDepth = 0.0;
    double internalWidth = 0.0;
    double internalDepth = 0.0;
    double flangeThickness = 0.0;
    double webThickness = 0.0;
};

// What the input says of an elastic cross section besides I and E at its top. The analysis uses
// none of it; the echo shows it.
struct ElasticDescription {
    ElasticDimensions top;
    ElasticDimensions bottom;            // the top dimensions when the section is not tapered
    double momentOfInertiaBottom = 0.0;  // I at the bottom, in^4 or mm^4
    double youngModulusBottom = 0.0;     // E at the bottom, lb/in^2 or kN/m^2
    int aiscShape = 0;                   // rolled shape: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
    double pipeThickness = 0.0;          // wall thickness of a rolled pipe, in or mm
    std::string shapeName;               // rolled shape or sheet-piling name, 80 characters
};

// A rebar or a prestressing strand; lengths in in or mm, the area as the echo labels it (in^2 or m^2).
struct Bar {
    double diameter = 0.0;
    double area = 0.0;
    double y = 0.0;  // coordinates in the section
    double z = 0.0;
};

// What the input says of a nonlinear cross section: dimensions, materials, reinforcement and
// strands. Lengths in in or mm, moduli and strengths in lb/in^2 or kN/m^2. The analysis uses none
// of it (the moment-curvature table carries the behaviour); the echo shows it.
struct NonlinearDescription {
    double equivalentDiameter = 0.0;
    double propertyValues[5] = {};       // the five section properties of the first record besides
                                         // I and E, in input order
    double momentOfInertia = 0.0;        // in^4 or mm^4
    double equivalentModulus = 0.0;      // "EQ. YOUNG MODULUS"

    double externalWidth = 0.0;
    double externalDepth = 0.0;
    double externalDiameter = 0.0;
    double voidDiameter = 0.0;
    double cornerChamfer = 0.0;
    double webThickness = 0.0;
    double flangeThickness = 0.0;
    double casingDiameter = 0.0;
    double casingThickness = 0.0;
    double steelDiameter = 0.0;

    double steelThickness = 0.0;
    double concreteStrength = 0.0;       // fc
    double casingModulus = 0.0;
    double casingYieldStrength = 0.0;
    double steelModulus = 0.0;
    double steelYieldStrength = 0.0;
    int embeddedSteelKind = 0;           // steel section inside a type-3 shaft: 0 none, 1 pipe, 2 I or H, 3 rolled
    int hFlag = 0;                       // non-zero: H section, zero: I section
    int aiscShape = 0;                   // rolled shape code of the steel section; above 11: pipe-like
    std::string steelSectionName;        // rolled shape name of the steel section, 80 characters

    int rebarLayout = 0;                 // 0 circular, 1 rectangular, 2 manual
    int rebarCount = 0;                  // nb, as read
    double rebarArea = 0.0;
    double rebarDiameter = 0.0;
    double rebarCover = 0.0;
    double rebarModulus = 0.0;
    double rebarYieldStrength = 0.0;
    int confinementFlag = 0;             // 1 or more: confined concrete

    int transverseType = 0;              // 0 spiral, otherwise hoops
    int transverseBarCount = 0;
    int legsY = 0;                       // legs of the hoops in y
    int legsZ = 0;                       // legs of the hoops in z
    double transverseBarArea = 0.0;
    double transverseBarDiameter = 0.0;
    double transverseSpacing = 0.0;
    double transverseYieldStrength = 0.0;
    std::vector<Bar> rebars;             // nb rebars in input order

    int strandLayout = 0;                // 0 circular, 1 square, 2 manual
    int strandCount = 0;                 // ns, as read
    double strandDiameter = 0.0;
    double strandArea = 0.0;
    double strandCover = 0.0;
    double strandUltimateStrength = 0.0;  // fu
    double initialPrestressForce = 0.0;   // lb or kN
    std::vector<Bar> strands;            // ns strands in input order

    int eiRecordCode = 0;                // third integer of the EI index record: with user EI and 0
                                         // here, the properties block shows the second property value
    double esh = 0.0;                    // strain at the onset of strain hardening
    double esu = 0.0;                    // strain at the ultimate strength
    double fuOverFy = 0.0;               // ultimate over yield strength
    int strainHardeningFlag = 0;         // above 0: the strain-hardening model is used
};

struct CrossSection {
    std::string name;         // 80 characters; the report shows its first 32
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

    ElasticDescription elastic;       // elastic sections: the rest of their input
    NonlinearDescription nonlinear;   // nonlinear sections: the rest of their input
    SectionCapacityInput capacity;    // optional capacity data for the structural check; the deck
                                      // has none, the model file may give it

    bool isNonlinear() const { return nonlinearFlag != 0; }
    bool isTapered() const { return !isNonlinear() && tapered >= 1; }
};

}  // namespace kestro
