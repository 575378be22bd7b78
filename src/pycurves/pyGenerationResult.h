// What the p-y generation of a problem makes: the soil profile, the curve set for the wall analysis,
// the values of every printed block, the warnings where they arose and the stop that ended it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/pyCurveSet.h"
#include "model/pySoilLayer.h"
#include "model/runStop.h"

namespace kestro::pycurves {

// Which soil a half stands for: in front of the wall, or behind it.
enum class WallSide { excavation, backfill };

// One half of a curve: 17 points, y[0] is point 1.
struct CurveHalf {
    std::array<double, halfCurvePointCount> y{};  // deflection, in or m
    std::array<double, halfCurvePointCount> p{};  // resistance, force per unit length of wall
};

// The values printed above the points of a half, one record for each soil model. Depths d are the
// side's depth below the top of the wall (in or m; the block prints feet in English units);
// strengths are force/length^2, unit weights force/length^3, resistances force/length.
struct SoftClayBlock {
    double d = 0.0;
    double c = 0.0;      // undrained shear strength at the curve
    double gamma = 0.0;  // average unit weight above it
    double e50 = 0.0;
};
struct StiffClayWithFreeWaterBlock {
    double d = 0.0;
    double c = 0.0;
    double ca = 0.0;     // mean strength over the layer down to the curve
    double gamma = 0.0;
    double e50 = 0.0;
};
struct StiffClayWithoutFreeWaterBlock {
    double d = 0.0;
    double c = 0.0;
    double ca = 0.0;
    double gamma = 0.0;
    double e50 = 0.0;
};
struct SandBlock {
    double d = 0.0;
    double phi = 0.0;    // friction angle, radians
    double gamma = 0.0;
    double A = 0.0;      // empirical coefficients of the curve
    double B = 0.0;
    double pst = 0.0;    // wedge resistance
    double psd = 0.0;    // flow resistance
    double ps = 0.0;     // the smaller, or the passive resistance of a continuous wall
    bool continuousWall = false;  // the block shows ps in place of pst and psd
};
struct SiltBlock {
    double d = 0.0;
    double phi = 0.0;    // friction angle, radians
    double gamma = 0.0;
    double A = 0.0;
    double B = 0.0;
    double puC = 0.0;    // cohesive resistance
    double puPhi = 0.0;  // frictional resistance
};
struct RockBlock {
    double d = 0.0;
    double su = 0.0;     // half the compressive strength at the curve
};
struct WeakRockBlock {
    double d = 0.0;
    double qu = 0.0;     // mean compressive strength down to the curve
    double Eir = 0.0;    // the layer's rock mass modulus
    double gamma = 0.0;
    double krm = 0.0;
    double RQD = 0.0;    // rock quality designation, percent
};
using SoilBlock = std::variant<SoftClayBlock, StiffClayWithFreeWaterBlock, StiffClayWithoutFreeWaterBlock,
                               SandBlock, SiltBlock, RockBlock, WeakRockBlock>;

// One side of a generated curve as the report and the scratch file show it.
struct GeneratedSide {
    WallSide side = WallSide::excavation;
    SoilBlock block;
    CurveHalf points;        // with the multipliers, before the hand-off rounding
    double pMultiplier = 1.0;
    double yMultiplier = 1.0;
    // Points after the first whose model deflection lay below the tiny-deflection threshold: the
    // report warns before each of them, naming the model's initial modulus.
    std::array<bool, halfCurvePointCount> tinyDeflection{};
    double initialModulus = 0.0;
};

// A curve of a p-y layer, in the order made.
struct GeneratedCurve {
    int layer = 0;           // k, the p-y layer
    int soilType = 0;        // the layer's input code
    double X = 0.0;          // depth below the top of the wall, in or m
    bool opened = false;     // its soil values were read and checked: it stands in the curve set
    // Depths z below the strength profile at which a mean strength was looked up: the report warns of
    // each, before the excavation side's block (index 0) or the backfill side's (index 1).
    std::array<std::vector<double>, 2> strengthBeyondProfile;
    std::vector<GeneratedSide> sides;  // excavation, then backfill; fewer where the generation stopped
};

// What ended a generation part-way, with the run's end it leads to.
struct PyGenerationStop {
    enum class Kind {
        uncomputableCurve,           // the warning naming the layer, X and the reason, on the report and console
        rockWithoutStrength,         // the zero-strength warning with the layer and X, on the report and console
        strengthBeyondProfile,       // the strength warning twice on the console, z
        frictionAngleBeyondProfile,  // the friction-angle warning twice on the console, z
        unitWeightBeyondProfile,     // nothing printed
        unitWeightBeyondLayers,      // the unit-weight warning on the report, X
    };
    Kind kind = Kind::uncomputableCurve;
    int layer = 0;
    double depth = 0.0;          // X of the curve, or the depth looked up (z, or X below the layers)
    std::string reason;          // the reason an uncomputable curve's warning gives
    std::variant<RunStopped, ProcessStop> end;  // how the run ends once the text is written
};

struct PyGenerationResult {
    PySoilProfile profile;      // the p-y layers with their curve ranges, F and heq, both profiles
    PyCurveSet curves;          // what the wall analysis takes: the user curves, then the generated
    int userCurveCount = 0;     // the user curves heading the set
    std::vector<GeneratedCurve> generated;  // in the order made
    double b = 0.0;             // WP, the width on which soil resistance acts
    bool isStatic = true;       // static loading; cyclic otherwise
    bool english = true;        // unit flag 1: depths are printed in feet
    double cycleCount = 0.0;    // N, the load cycles the models used: the input's, or what the loading
                                // and the models need where it gives none
    std::optional<PyGenerationStop> stop;  // where the generation ended part-way
};

}  // namespace kestro::pycurves
