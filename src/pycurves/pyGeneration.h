// What the soil models share during one p-y generation: the input, the profile, the result being
// made and the frame every curve is made in.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kestro/problemDescription.h"
#include "model/earthPressureSetting.h"
#include "model/pyCurveSet.h"
#include "model/pyFactors.h"
#include "model/pySoilLayer.h"
#include "model/soilLayerInput.h"
#include "model/userPyCurve.h"
#include "model/wallModel.h"
#include "pycurves/pyGenerationResult.h"
#include "report/handOffRounding.h"

namespace kestro::pycurves {

// What the p-y generation of a problem reads.
struct PyGenerationInput {
    const WallModel& wall;                       // h and the increment count: the model bottom, the stations
    const EarthPressureSetting& earthPressure;   // XT, the water table, WP, WA, the slope, the surface pressure
    const SoilProfileInput& soilProfile;         // loading and load cycles
    std::span<const SoilLayerInput> soilLayers;  // the layers the soil count record counts
    const PyFactors& factors;                    // group reduction and the factor table
    std::span<const UserPyCurve> userCurves;     // the user curves that head the curve set
    int unitFlag = 1;                            // 1 English, 2 SI
    double unitWidth = 0.0;                      // one foot: 12 in or 0.3048 m
    CurveDensity curves = CurveDensity::perLayer;
    double softClayJ = 0.5;                      // J of the soft clay's bearing factor
};

// The generation under way. The result's profile is the one the models read and extend.
struct PyGeneration {
    const PyGenerationInput& input;
    PyGenerationResult result;
    PySoilProfile& profile = result.profile;

    // Set by the driver before the first layer.
    double b = 0.0;             // WP, the width on which soil resistance acts
    double spacingRatio = 1.0;  // r = WA / WP, raised to 1; below 1.1 the wall is continuous
    double unitWidth = 0.0;     // one foot: 12 in or 0.3048 m
    double excavationSlope = 0.0;  // theta, radians
    bool isStatic = true;       // static loading; cyclic otherwise

    explicit PyGeneration(const PyGenerationInput& given) : input(given) {}
    PyGeneration(const PyGeneration&) = delete;
    PyGeneration& operator=(const PyGeneration&) = delete;

    bool continuousWall() const;
    // b, or the unit width for a continuous wall: the width that scales deflections.
    double deflectionWidth() const;
    bool everyStation() const { return input.curves == CurveDensity::everyStation; }
    // The depth lookups' record of mean strengths looked up below the strength profile, for the
    // curve being made.
    std::vector<double>& strengthWarnings();
};

// One side of a curve as a model computes it, before the multipliers.
struct ModelHalf {
    CurveHalf curve;
    std::vector<double> parameters;  // the values printed with the half, which must be finite numbers
    double initialModulus = 0.0;     // the soil modulus the tiny-deflection warning names
    double tinyDeflection = 1.0e-14f;  // model deflections below this after point 1 get the warning
    SoilBlock block;                 // the values printed above the points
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

// Opens the curve being made at X: it joins the curve set.
void startCurve(PyGeneration& gen, double X);

// A half of the open curve with the multipliers at X: its points join the curve set, rounded as
// the hand-off field carries them, and the side joins the curve's printed sides with the points
// whose model deflection lies below the tiny-deflection threshold.
void addCurveHalf(PyGeneration& gen, double X, WallSide side, const ModelHalf& half,
                  report::HandOffField handOffField);

// Ends the generation when a formula cannot give a curve for these data: the stop names the layer,
// the depth X and the reason, and ends the run.
[[noreturn]] void stopUncomputableCurve(int k, double X, std::string_view reason);

// Stops the generation as above when a value of the half or of its printed parameters is not finite.
void requireFiniteCurve(int k, double X, const CurveHalf& curve,
                        std::span<const double> parameters);

}  // namespace kestro::pycurves
