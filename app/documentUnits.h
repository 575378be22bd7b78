// The units of the documents drawn from a run: one convention for depths, and the width the
// results stand for.
#pragma once

#include <string>
#include <string_view>

#include "kestro/engine.h"

namespace kestro::app {

// How the results of a problem are shown. Depths are in the depth unit of the report everywhere
// (ft in English units, m in SI). The JSON and CSV keep the other quantities in the problem's
// internal units; the page shows English forces in kip and moments in kip-ft.
struct DocumentUnits {
    bool english = true;
    double depthScale = 12.0;  // internal length per depth unit
    const char* depth = "ft";
    const char* length = "in";
    const char* force = "lb";
    const char* moment = "lb-in";
    const char* perLength = "lb/in";
    const char* stress = "lb/in²";
    const char* stiffness = "lb-in²";
    // What the per-width results stand for: one foot or metre of wall, or one pile where the
    // analysis width is a pile spacing.
    std::string basis;        // "per ft of wall", "per m of wall", "per pile"
    std::string basisSuffix;  // for CSV column names: "per_ft", "per_m", "per_pile"
    double analysisWidth = 0.0;  // in or m

    double depthOf(double internalLength) const { return internalLength / depthScale; }
};

DocumentUnits documentUnits(const ProblemResults& results);

// The units the results page and the printed report show: depths in ft or m as everywhere; English
// forces in kip, moments in kip-ft, force per length in kip/ft; per-width results as the analysis
// width says.
struct ShownUnits {
    bool english = true;
    double depthScale = 12.0;  // internal length per shown depth unit
    const char* depth = "ft";
    const char* length = "in";
    double forceScale = 1e-3;  // shown force per internal force
    const char* force = "kip";
    double momentScale = 1.0 / 12000.0;
    const char* moment = "kip-ft";
    double perLengthScale = 12.0 / 1000.0;
    const char* perLength = "kip/ft";
    double stressScale = 1e-3;
    const char* stress = "ksi";
    std::string basis = "per analysis width";
};

// Without results (null) the basis stays "per analysis width".
ShownUnits shownUnits(int unitFlag, const ProblemResults* results);

// A unit text as a column name takes it: "kN-m" -> "kNm", "lb/in" -> "lb_per_in".
std::string columnUnit(std::string_view unit);

}  // namespace kestro::app
