// What the design checks and the drawing of the wall take of a problem's input and derived data.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestro {

// Lengths are in the problem's internal length unit (in for unit flag 1, m for 2), forces in lb
// or kN, angles in degrees. Depths are measured down from the top of the wall, which is taken as
// the top of the backfill.

// Optional capacity data of a cross section, as the model file gives it. Each field may be left out.
struct SectionCapacityInput {
    std::optional<double> designStrength;   // f: yield or design strength, lb/in^2 or kN/m^2
    std::optional<double> partialFactor;    // gamma_M: the strength is divided by it; 1 when left out
    std::optional<double> sectionModulus;   // W: elastic section modulus per analysis width, in^3 or mm^3
                                            // (as the moment of inertia of the input)
    std::optional<double> momentCapacity;   // M_Rd, lb-in or kN-m: given directly, it takes the place
                                            // of f W / gamma_M
};

// Where the p-y curves of generated soil are made.
enum class CurveDensity {
    perLayer,      // five curves per p-y layer, the soil between them interpolated (the deck's way)
    everyStation,  // a curve at every station below the excavation; the layers' resistance for the
                   // equivalent depth integrated finely, and the driving pressure integrated over
                   // each station's share of the wall, so that results converge as h^2
};

// How the earth pressure treats a soil layer's pore water.
enum class Drainage {
    byType,     // as the deck decides: sand, silt, rock and weak rock drained, the clays undrained
    undrained,  // total stress: the water is part of the layer's own stress (phi = 0, Ka = 1)
    drained,    // effective stress, the pore water added in full, as in a long-term case
};

// The horizontal spring of an inclined tie-back: tendon area A, modulus E, free length L along its
// axis, inclination alpha, per anchor spacing.
enum class TieBackStiffness {
    cosine,         // A E cos(alpha) / L, as the deck has it
    cosineSquared,  // A E cos^2(alpha) / L: a horizontal movement d of the head stretches the tendon by
                    // d cos(alpha), and the tendon force it makes acts at alpha
};

// How the stages of a staged run follow each other.
enum class Staging {
    independent,  // every stage is analysed from the undeflected wall (the deck's way)
    cumulative,   // each stage starts from the state the stage before it left: the wall's deflection,
                  // soil springs that remember how far they were loaded, supports installed on the
                  // deflected wall
};

// The capacities of one problem's cross sections and tie-backs. The deck has no field for them: a
// model file analysed as the deck it converts to hands them to the run beside the deck text
// (AnalysisOptions::capacities), and the run lays them over the records it reads.
struct GivenCapacities {
    std::vector<SectionCapacityInput> crossSections;  // cross section J at index J - 1
    std::vector<std::optional<double>> tieBacks;      // tie-back N at index N - 1, lb or kN
    // The problem's own analysis choices of a model file's [options], when given; they take the
    // place of AnalysisOptions::curves and softClayJ for this problem (a run asked for curves at
    // every station keeps them at every station).
    std::optional<CurveDensity> curves;
    std::optional<double> softClayJ;
    // The drainage of each soil layer, layer K at index K - 1 (a layer beyond the list: by type).
    std::vector<Drainage> soilDrainage;
    // The spring of its inclined tie-backs; absent: the deck's rule.
    std::optional<TieBackStiffness> tieBackStiffness;
    // The problem comes from a model file: the warnings that only a model file gets apply.
    bool modelFile = false;
    std::optional<Staging> staging;  // in place of AnalysisOptions::staging for this stage
};

// One section of the wall, with its cross section and what is known of its capacity.
struct DescribedWallSection {
    double top = 0.0;     // depth of the top of the section, in or m
    double bottom = 0.0;  // in or m
    int crossSection = 0;
    std::string name;     // of the cross section, trimmed
    bool nonlinear = false;
    double EI = 0.0;      // at the top, lb-in^2 or kN-m^2; 0 for a nonlinear section
    std::optional<double> sectionModulus;  // W, in^3 or m^3: given, or derived from the section's depth
    std::optional<double> momentCapacity;  // M_Rd, lb-in or kN-m: given, f W / gamma_M, or the largest
                                           // moment of a nonlinear section's moment-curvature table
    std::string capacitySource;            // how the capacity was found; empty when none is known
};

// A soil layer as the input gives it (values at its top).
struct DescribedSoilLayer {
    int soilType = 0;          // 1 soft clay ... 7 weak rock, as in the input
    double top = 0.0;          // in or m
    double bottom = 0.0;       // in or m
    double unitWeight = 0.0;   // total, lb/in^3 or kN/m^3
    double strength = 0.0;     // undrained shear strength or cohesion (rock: compressive strength)
    double phi = 0.0;          // degrees
};

// A layer of the earth pressure profile: the soil cut at the excavation level and the water table,
// with the coefficients the analysis applied.
struct DescribedPressureLayer {
    double top = 0.0;         // in or m
    double bottom = 0.0;      // in or m
    double unitWeight = 0.0;  // total, lb/in^3 or kN/m^3
    double cohesion = 0.0;    // lb/in^2 or kN/m^2
    double phi = 0.0;         // degrees
    bool drained = false;
    double Ka = 0.0;          // as the active pressure used it (the user coefficient where one is given)
    double activeFactor = 1.0;  // modification factor on the active pressure of the layer
    double KpRankine = 0.0;   // Rankine passive coefficient for a level surface
};

struct DescribedSurcharge {
    int kind = 0;                     // 1 point, 2 line, 3 strip
    double load = 0.0;                // lb, lb/in or lb/in^2 (kN, kN/m, kN/m^2) by kind
    double horizontalDistance = 0.0;  // from the wall, in or m
    double stripWidth = 0.0;          // in or m
    double verticalDistance = 0.0;    // in or m
};

struct DescribedTieBack {
    int number = 0;             // from 1, in input order
    double depth = 0.0;         // of the anchor head as input, in or m
    int station = 0;            // the station it acts at
    double stationDepth = 0.0;  // in or m
    double angle = 0.0;         // inclination below the horizontal, degrees
    double spacing = 0.0;       // horizontal spacing of the anchors, in or m
    double unbondedLength = 0.0;  // in or m
    double prestress = 0.0;     // of one anchor, lb or kN
    std::optional<double> capacity;  // design capacity of one anchor along its tendon, lb or kN
};

// The problem as the checks and the drawing see it. Empty lists where the problem has no such data.
struct ProblemDescription {
    int unitFlag = 0;
    int incrementCount = 0;
    double incrementLength = 0.0;  // h, in or m
    double wallLength = 0.0;       // N h, in or m
    double excavationDepth = 0.0;  // in or m
    double analysisWidth = 0.0;    // width of wall the results are for, in or m

    bool generatedEarthPressure = false;  // the driving pressure was generated from the soil layers
    double WA = 0.0;                      // width for earth and water pressure, in or m
    double WP = 0.0;                      // width for soil resistance, in or m
    double waterTableBackfill = 0.0;      // depth, in or m
    double waterTableExcavation = 0.0;    // depth, in or m
    double waterUnitWeight = 0.0;         // lb/in^3 or kN/m^3
    double backfillSlope = 0.0;           // degrees
    double excavationSlope = 0.0;         // degrees
    double uniformPressure = 0.0;         // on the backfill, lb/in^2 or kN/m^2

    std::vector<DescribedWallSection> wallSections;
    std::vector<DescribedSoilLayer> soilLayers;
    std::vector<DescribedPressureLayer> pressureLayers;
    std::vector<DescribedSurcharge> surcharges;
    std::vector<DescribedTieBack> tieBacks;
};

}  // namespace kestro
