// The rounding the plot file gives the numbers it holds.
#pragma once

namespace kestro::report {

// A number field of the plot file: Ew.d or Fw.d under scale factor kP.
struct PlotField {
    enum class Form { exponent, fixed };
    Form form = Form::exponent;
    int width = 0;
    int decimals = 0;
    int scale = 0;  // k of kP
};

inline constexpr PlotField plottedStationField{PlotField::Form::exponent, 13, 4, 1};  // 1PE13.4: the station rows
inline constexpr PlotField plottedTieBackForceField{PlotField::Form::exponent, 15, 4, 1};  // 1PE15.4: the forces
                                                                                        // of the tie-back rows
inline constexpr PlotField plottedPressureField{PlotField::Form::exponent, 12, 5, 0};  // E12.5: the pressure rows
inline constexpr PlotField plottedCurveDepthField{PlotField::Form::fixed, 10, 2, 0};  // F10.2: the depth a generated
                                                                                       // p-y curve is named by

// The value as the plot file holds it: what the field prints, read back as a real (1PE13.4 keeps
// five significant digits, E12.5 five, F10.2 two decimals). A three-digit exponent, which loses
// its letter in the field, reads back as well. A value that is not finite, or one too wide for its
// field, is returned unchanged.
double roundAsPlotted(double value, PlotField field);

}  // namespace kestro::report
