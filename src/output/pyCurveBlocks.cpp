// The report blocks, console lines and scratch file of the p-y curves.
#include "output/pyCurveBlocks.h"

#include <ostream>
#include <type_traits>
#include <variant>

#include "report/lineWriter.h"
#include "report/listWriter.h"
#include "report/unitLabels.h"

namespace kestro {

using pycurves::GeneratedCurve;
using pycurves::GeneratedSide;
using pycurves::PyGenerationResult;
using pycurves::PyGenerationStop;
using pycurves::RockBlock;
using pycurves::SandBlock;
using pycurves::SiltBlock;
using pycurves::SoftClayBlock;
using pycurves::StiffClayWithFreeWaterBlock;
using pycurves::StiffClayWithoutFreeWaterBlock;
using pycurves::WallSide;
using pycurves::WeakRockBlock;
using report::writeLine;

namespace {

// The radian-to-degree conversions of phi in the sand and silt blocks and in the strength echo all
// divide by this value.
constexpr double pi = 3.1416f;

// The report prints X = XT + z, in feet in English units.
double printedX(const PySoilProfile& profile, double z, bool english) {
    // X is measured from the top of the free height. For example, freeHeight 120 and z 24 give X =
    // 144, printed as 12.0 in English units and as 144 otherwise.
    const double X = profile.freeHeight + z;
    return english ? X / 12.0 : X;
}

// What every block of a generation prints beside its own values.
struct Frame {
    // Frame holds references only, so it must not outlive the stream or the labels it was built
    // from.
    std::ostream& report;
    double b;      // WP, printed as the diameter
    bool english;
    // Supplies the unit strings that the headings print beside each column title.
    const report::UnitLabels& units;

    // A depth as the blocks print it: feet in English units.
    double printedDepth(double length) const { return english ? length / 12.0 : length; }
};

// Layouts of the point lines of one model: the report row (y, p) and the scratch record (point
// number, p, y).
struct PointLayouts {
    report::Layout<double, double> reportRow;
    report::Layout<int, double, double> scratchRecord;
};

// Each model has its own edit descriptors. The report row prints y then p, while the scratch
// record prints the point number, then p, then y. A leading 1P scale factor changes the mantissa
// shown by the E fields that follow it.
constexpr PointLayouts softClayPoints{"1X,20X,F20.3,F20.3", "I5,1X,1PE10.3,1X,E10.3"};
constexpr PointLayouts stiffClayPoints{"21X,F20.3,F20.3", "I5,1X,E10.3,1X,E10.3"};
constexpr PointLayouts dryClayPoints{"1X,20X,F20.5,F20.5", "I5,1X,E10.3,1X,E10.3"};
constexpr PointLayouts sandPoints{"21X,F20.3,F20.3", "I5,1X,E10.3,1X,E10.3"};
constexpr PointLayouts siltPoints{"21X,E20.3,E20.3", "I5,2X,E10.3,2X,E10.3"};
constexpr PointLayouts rockPoints{"1X,20X,D20.3,D20.3", "I5,1X,1PE10.3,E10.3"};
constexpr PointLayouts weakRockPoints{"21X,E20.3,E20.3", "I5,2X,E10.3,2X,E10.3"};

// These overloads are chosen by the static block type, so each model maps to exactly one layout
// pair.
const PointLayouts& pointsOf(const SoftClayBlock&) { return softClayPoints; }
const PointLayouts& pointsOf(const StiffClayWithFreeWaterBlock&) { return stiffClayPoints; }
const PointLayouts& pointsOf(const StiffClayWithoutFreeWaterBlock&) { return dryClayPoints; }
const PointLayouts& pointsOf(const SandBlock&) { return sandPoints; }
const PointLayouts& pointsOf(const SiltBlock&) { return siltPoints; }
const PointLayouts& pointsOf(const RockBlock&) { return rockPoints; }
const PointLayouts& pointsOf(const WeakRockBlock&) { return weakRockPoints; }

// std::visit dispatches to the overload for the alternative the variant holds. A SoilBlock
// alternative without a matching pointsOf overload will not compile.
const PointLayouts& pointsOf(const pycurves::SoilBlock& block) {
    return std::visit([](const auto& values) -> const PointLayouts& { return pointsOf(values); }, block);
}

// Sand prints one PC column (ps) for a continuous wall, and two columns (pst, psd) otherwise.
void writeBlock(const Frame& f, const SandBlock& block) {
    const double d = block.d;
    const double gamma = block.gamma;
    const report::UnitLabels& u = f.units;
    // phi is stored in radians and printed in degrees.
    const double phiDegrees = block.phi * 180.0 / pi;
    // clang-format off
    if (block.continuousWall) {
        // The column titles are laid out to sit above the value line written by the same branch.
        writeLine(f.report, "//,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PC '");
        writeLine(f.report, "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1",
                  u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.three);
        // 1P scales the gamma field. 0P then resets the scale so that A and B print as plain fixed
        // values, and 1P is set again for the PC field.
        writeLine(f.report, "10X,F10.2,4X,F7.2,F7.2,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2",
                  f.printedDepth(d), f.b, phiDegrees, gamma, block.A, block.B, block.ps);
    } else {
        writeLine(f.report, "//,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PCT',7X,'PCD'");
        writeLine(f.report, "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1",
                  u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.three);
        writeLine(f.report, "10X,F10.2,4X,F7.2,F7.2,1PE9.2,2X,0PF5.2,1X,F5.2,1PE9.2,E9.2",
                  f.printedDepth(d), f.b, phiDegrees, gamma, block.A, block.B, block.pst, block.psd);
    }
    // The Y/P heading and its unit line are shared by both branches and precede the point rows
    // written by writeSide.
    writeLine(f.report, "/,38X,'Y',19X,'P'");
    writeLine(f.report, "38X,A2,15X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// The structured binding needs the block to have exactly four members, in the order d, c, gamma,
// e50.
void writeBlock(const Frame& f, const SoftClayBlock& block) {
    const auto& [d, c, gamma, e50] = block;
    const report::UnitLabels& u = f.units;
    // clang-format off
    writeLine(f.report, "/,9X,'DEPTH BELOW GS',7X,'DIAM',8X,'C',7X,'GAMMA AVG',6X,'E50'");
    writeLine(f.report, "15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1",
              u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.three);
    writeLine(f.report, "8X,F10.2,6X,F10.3,1X,1PE11.4,1X,E11.4,1X,E12.4",
              f.printedDepth(d), f.b, c, gamma, e50);
    // The Y and P titles and their units share one line in this block.
    writeLine(f.report, "/,37X,'Y,',A2,13X,'P,',A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// The binding expects five members: d, c, ca, gamma, e50. The second unit group labels the CAVG
// column.
void writeBlock(const Frame& f, const StiffClayWithFreeWaterBlock& block) {
    const auto& [d, c, ca, gamma, e50] = block;
    const report::UnitLabels& u = f.units;
    // clang-format off
    writeLine(f.report, "//,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50'");
    writeLine(f.report, "15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1",
              u.secondDepthLabel, u.length2,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.three);
    writeLine(f.report, "9X,F10.2,5X,F10.3,1X,1PE10.2,1X,E10.2,1X,E10.2,E12.4",
              f.printedDepth(d), f.b, c, ca, gamma, e50);
    // clang-format on
}

// The unit line repeats the A3,A1,A2,A2,A1 group three times. Its arguments give the first two
// groups power two and the third power three, matching C, CAVG and GAMMA AVG.
void writeBlock(const Frame& f, const StiffClayWithoutFreeWaterBlock& block) {
    const auto& [d, c, ca, gamma, e50] = block;
    const report::UnitLabels& u = f.units;
    // clang-format off
    writeLine(f.report, "//,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50'");
    writeLine(f.report, "16X,A2,12X,A2,5X,3(A3,A1,A2,A2,A1,1X)",
              u.secondDepthLabel, u.length2,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.three);
    writeLine(f.report, "10X,F10.2,5X,F10.3,1PE10.2,E10.2,E10.2,E12.4",
              f.printedDepth(d), f.b, c, ca, gamma, e50);
    writeLine(f.report, "38X,'Y',19X,'P'");
    writeLine(f.report, "38X,A2,15X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// Silt prints both resistances, puC and puPhi, on one value line after A and B.
void writeBlock(const Frame& f, const SiltBlock& block) {
    const double d = block.d;
    const double gamma = block.gamma;
    const report::UnitLabels& u = f.units;
    const double phiDegrees = block.phi * 180.0 / pi;
    // clang-format off
    writeLine(f.report, "//,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Pu\xED'");
    writeLine(f.report, "7X,A2,8X,A2,12X,A3,A1,A2,A2,A1",
              u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.three);
    writeLine(f.report, "F10.2,F10.2,F10.1,1PE10.3,0PF10.2,F10.2,1PE10.3,E10.3",
              f.printedDepth(d), f.b, phiDegrees, gamma,
              block.A, block.B, block.puC, block.puPhi);
    writeLine(f.report, "/,37X,'Y',19X,'P'");
    writeLine(f.report, "37X,A2,16X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// Rock alone takes the side, because its heading names the side in place of the separate side
// heading.
void writeBlock(const Frame& f, const RockBlock& block, WallSide side) {
    const auto& [d, su] = block;
    const report::UnitLabels& u = f.units;
    // clang-format off
    if (side == WallSide::excavation) {
        writeLine(f.report, "//,17X,'DEPTH-EXCAVATION SIDE',5X,'DIAM',8X,'C',7X");
    } else {
        writeLine(f.report, "//,17X,'DEPTH-BACKFILL SIDE  ',5X,'DIAM',8X,'C',7X");
    }
    writeLine(f.report, "30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X",
              u.secondDepthLabel, u.length2, u.force3, u.slash, u.length2, u.power, u.two);
    // su is printed under the column titled C.
    writeLine(f.report, "24X,F10.2,5X,F10.3,1PE10.1", f.printedDepth(d), f.b, su);
    writeLine(f.report, "38X,'Y',19X,'P'");
    writeLine(f.report, "38X,A2,15X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// The value line prints qu, Eir, gamma, krm and RQD in that order under the headings Qu, Eu, GAMMA
// AVG, E50 and RQD.
void writeBlock(const Frame& f, const WeakRockBlock& block) {
    const double d = block.d;
    const report::UnitLabels& u = f.units;
    // clang-format off
    writeLine(f.report, "//,14X,'DEPTH',5X,'DIAM',7X,'Qu',7X,' Eu ',3X,'GAMMA AVG',6X,'E50',7X,'RQD'");
    writeLine(f.report, "16X,A2,7X,A2,4X,3(A3,A1,A2,A2,A1,1X),16X,'%'",
              u.secondDepthLabel, u.length2,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.two,
              u.force3, u.slash, u.length2, u.power, u.three);
    writeLine(f.report, "10X,F10.2,F10.3,E10.2,E10.2,E10.2,E12.3,F9.3",
              f.printedDepth(d), f.b, block.qu, block.Eir, block.gamma, block.krm, block.RQD);
    writeLine(f.report, "37X,'Y',19X,'P'");
    writeLine(f.report, "37X,A2,16X,A3,A1,A2", u.length2, u.force3, u.slash, u.length2);
    // clang-format on
}

// Rock is handled first because only its overload takes the side. The if constexpr keeps the visit
// from instantiating a call without the side for RockBlock, which has no such overload.
void writeBlock(const Frame& f, const pycurves::SoilBlock& block, WallSide side) {
    if (const auto* rock = std::get_if<RockBlock>(&block)) {
        writeBlock(f, *rock, side);
        return;
    }
    std::visit([&](const auto& values) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(values)>, RockBlock>) writeBlock(f, values);
    }, block);
}

// One side of a curve: the side heading (the rock's block names its side in its own heading), the
// block, the points with a warning before each tiny deflection, and the multipliers.
void writeSide(const Frame& f, const GeneratedSide& side) {
    // Rock is skipped here because its own block heading already names the side.
    if (!std::holds_alternative<RockBlock>(side.block)) {
        if (side.side == WallSide::excavation) {
            writeLine(f.report, "//,9X,'AT THE EXCAVATION SIDE'");
        } else {
            writeLine(f.report, "//,9X,'AT THE BACKFILL SIDE'");
        }
    }
    writeBlock(f, side.block, side.side);
    // The layouts come from the same block alternative, so the point rows match the heading just
    // written.
    const PointLayouts& layouts = pointsOf(side.block);
    // tinyDeflection and p are indexed with the same i as y, so each must hold at least as many
    // entries as y.
    for (std::size_t i = 0; i < side.points.y.size(); ++i) {
        if (side.tinyDeflection[i]) {
            writeLine(f.report, "/,29X,'**** WARNING ****'");
            writeLine(f.report, "5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM'");
            // The same initialModulus is printed with every warning of this side.
            writeLine(f.report, "5X,'USED A SOIL MODULUS OF ',D12.4", side.initialModulus);
        }
        // reportRow prints y before p.
        writeLine(f.report, layouts.reportRow, side.points.y[i], side.points.p[i]);
    }
    // The multipliers are printed once per side, after all of its points.
    writeLine(f.report, "/,21X,' P-Multiplier = ',1PE10.3,' Y-Multiplier = ',E10.3", side.pMultiplier,
              side.yMultiplier);
}

// z is printed as given, not passed through printedX or converted to feet.
void writeStrengthBeyondProfile(std::ostream& report, double z) {
    writeLine(report, "/,29X,'**** WARNING ****'");
    writeLine(report, "5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF THE/',5X,'INPUT CURVE FOR STRENGTH'", z);
}

void writeReductionFactors(std::ostream& report, const PyFactors& factors) {
    // clang-format off
    writeLine(report, "/,9X,'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS'");
    // This descriptor holds only blank positions.
    writeLine(report, "7X,33X");
    writeLine(report, "7X,'      DEPTH     P-FACTOR     Y-FACTOR        ',/");
    // One line is printed per factor row, in the order stored.
    for (const PyFactorRow& row : factors.rows) {
        writeLine(report, "12X,F7.2,4X,F6.2,6X,F6.2", row.depth, row.pFactor, row.yFactor);
    }
    // clang-format on
}

// The warning of a stop that the report and the console stream both show.
void writeSharedStopWarning(std::ostream& out, const PyGenerationStop& stop, const Frame& f) {
    // Only these two kinds print here. Every other kind prints nothing, which is why the report
    // adds the unit-weight warning itself and the console handles the two beyond-profile kinds.
    switch (stop.kind) {
        case PyGenerationStop::Kind::uncomputableCurve:
            writeLine(out, "/,29X,'**** WARNING ****'");
            writeLine(out, "5X,'NO P-Y CURVE CAN BE GENERATED FOR LAYER',I3,' AT X =',F10.2,A3,':'",
                      stop.layer, f.printedDepth(stop.depth), f.units.depthLabel);
            // The stop's reason text is printed as its own line.
            writeLine(out, "5X,A", stop.reason);
            writeLine(out, "5X,'PLEASE CORRECT THE SOIL DATA AND RUN IT AGAIN.'");
            break;
        case PyGenerationStop::Kind::rockWithoutStrength:
            writeLine(out, "/,7X,'--------------------WARNING----------------------'");
            writeLine(out, "7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT'");
            writeLine(out, "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.'");
            writeLine(out, "7X,'(LAYER',I3,' AT X =',F10.2,A3,')'", stop.layer, f.printedDepth(stop.depth),
                      f.units.depthLabel);
            break;
        default: break;
    }
}

}  // namespace

// Layers are numbered from 1 to layerCount, and both profiles are echoed in stored order.
void writePyProfileEcho(std::ostream& report, const PySoilProfile& profile, bool english, bool cyclic,
                        const report::UnitLabels& units) {
    const int K = profile.layerCount();

    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*        SOIL LAYERS AND STRENGTH DATA           *'");
    writeLine(report, "6X,50('*'),/");
    // The surface X comes from the first layer's ZTOP. With no layers z is 0, so the freeHeight
    // alone is printed.
    const double surfaceZ = K > 0 ? profile.layer(1).ZTOP : 0.0;
    writeLine(report, "/,9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3",
              printedX(profile, surfaceZ, english), units.depthLabel);
    // The layer count is printed in an I1 field.
    writeLine(report, "/,9X,I1,' LAYER(S) OF SOIL'", K);

    // The loop starts at 1 to match profile.layer's numbering.
    for (int k = 1; k <= K; ++k) {
        const int code = profile.layer(k).soilType;
        writeLine(report, "/,9X,'LAYER',I3", k);
        switch (code) {
            case 1: writeLine(report, "9X,'THE SOIL IS A SOFT CLAY'"); break;
            case 2: writeLine(report, "9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER      '"); break;
            case 3: writeLine(report, "9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   '"); break;
            case 4: writeLine(report, "9X,'THE SOIL IS A SAND'"); break;
            case 5: writeLine(report, "9X,'THE SOIL IS A SILT'"); break;
            case 6: writeLine(report, "9X,'THE LAYER IS ROCK'"); break;
            case 7: writeLine(report, "9X,'THE LAYER IS WEAK ROCK'"); break;
            default: break;  // generated as soft clay, echoed without a soil line
        }
        // The cyclic models belong to the soils; codes below 1 count among them.
        if (cyclic && code <= 5) writeLine(report, "9X,'              CYCLIC MODEL'");
    }

    // clang-format off
    writeLine(report, "//,9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH'");
    // The point counts are printed in I2 fields.
    writeLine(report, "27X,I2,' POINTS'", profile.unitWeights.size());
    writeLine(report, "/,16X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1",
              units.secondDepthLabel, units.force3, units.slash, units.length2, units.power, units.three);
    for (const UnitWeightPoint& point : profile.unitWeights) {
        writeLine(report, "5X,F15.4,1PE15.4", printedX(profile, point.z, english), point.weight);
    }

    writeLine(report, "//,9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH'");
    writeLine(report, "27X,I2,' POINTS'", profile.strengths.size());
    writeLine(report, "/,16X,'X,',A2,5X,'S,',A3,A1,A2,A2,A1,6X,'PHI,DEGREE ',6X,'E50',3X,3X,'KPY,',A3,A1,A2,A2,A1,2X",
              units.secondDepthLabel, units.force3, units.slash, units.length2, units.power, units.two,
              units.force3, units.slash, units.length2, units.power, units.three);
    for (const StrengthPoint& point : profile.strengths) {
        const double X = printedX(profile, point.z, english);
        // The strength phi is also stored in radians.
        const double phiDegrees = point.phi * 180.0 / pi;
        // An e50 at or below 1.0e-6 prints dashes in its column instead of a value. KPY is printed
        // in both cases.
        if (point.e50 > 1.0e-6f) {
            writeLine(report, "5X,F15.2,2X,1PE13.4,2X,0PF13.3,1PE15.4,2X,E13.4",
                      X, point.S, phiDegrees, point.e50, point.KPY);
        } else {
            writeLine(report, "5X,F15.2,2X,1PE13.4,2X,0PF13.3,7X,'-----',3X,2X,1PE13.4",
                      X, point.S, phiDegrees, point.KPY);
        }
    }
    // clang-format on
}

// The order is the echo, the factors, the curve data, and then at most one stop warning.
void writePyGenerationReport(std::ostream& report, const PyGenerationResult& generation,
                             const PyFactors& factors, const report::UnitLabels& units) {
    writePyProfileEcho(report, generation.profile, generation.english, !generation.isStatic, units);
    // The reduction factor block appears only when the table has rows.
    if (!factors.rows.empty()) writeReductionFactors(report, factors);
    writeLine(report, "//,8X,'P-Y CURVES DATA',/");
    // One Frame serves every side, so all blocks share the diameter, unit system and labels.
    const Frame f{report, generation.b, generation.english, units};
    for (const GeneratedCurve& curve : generation.generated) {
        // s runs over both sides even when a curve has fewer. A curve with one side still prints
        // the second side's beyond-profile warnings.
        for (std::size_t s = 0; s < 2; ++s) {
            for (double z : curve.strengthBeyondProfile[s]) writeStrengthBeyondProfile(report, z);
            // This guard skips a side that was never generated.
            if (s < curve.sides.size()) writeSide(f, curve.sides[s]);
        }
    }
    // Without a stop, the generation finished and no warning follows the curves.
    if (!generation.stop) return;
    const PyGenerationStop& stop = *generation.stop;
    // The unit-weight warning goes only to the report. writeSharedStopWarning prints nothing for
    // this kind.
    if (stop.kind == PyGenerationStop::Kind::unitWeightBeyondLayers) {
        writeLine(report, "/,29X,'**** WARNING ****'");
        // stop.depth is printed as stored, without conversion to feet.
        writeLine(report, "5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,'THE INPUT CURVE FOR UNIT WEIGHT'",
                  stop.depth);
    }
    writeSharedStopWarning(report, stop, f);
}

void writePyGenerationConsole(std::ostream& console, const PyGenerationResult& generation,
                              const report::UnitLabels& units) {
    // This line is always printed, whether or not the generation stopped.
    writeLine(console, "' READ SOIL DATA....'");
    if (!generation.stop) return;
    const PyGenerationStop& stop = *generation.stop;
    switch (stop.kind) {
        case PyGenerationStop::Kind::strengthBeyondProfile:
            // Each beyond-profile warning is written twice in a row.
            for (int copy = 0; copy < 2; ++copy) {
                writeLine(console, "/,29X,'**** WARNING ****'");
                writeLine(console, "5X,'THE VALUE OF X =',D9.1,'IS BEYOND THE EXTENT OF'", stop.depth);
                writeLine(console, "5X,'THE INPUT STRENGTH CURVE'");
            }
            break;
        case PyGenerationStop::Kind::frictionAngleBeyondProfile:
            for (int copy = 0; copy < 2; ++copy) {
                writeLine(console, "/,29X,'**** WARNING ****'");
                writeLine(console, "5X,'THE VALUE OF X =',D9.1,' IS BEYOND THE EXTENT OF'", stop.depth);
                writeLine(console, "5X,'THE INPUT PHI CURVE'");
            }
            break;
        // A temporary Frame bound to the console routes the shared warning to the console, with
        // the generation's diameter, unit system and labels.
        default: writeSharedStopWarning(console, stop, {console, generation.b, generation.english, units});
    }
}

// The user curves are written first, then the generated ones, matching the announced count written
// before them.
void writePyScratchFile(std::ostream& scratch, const PyGenerationResult& generation) {
    const PyCurveSet& set = generation.curves;
    // The announced count heads the file.
    report::writeListRecord(scratch, set.announcedCount);
    // The loop is bounded by both limits. For example, userCurveCount 5 with 3 stored curves
    // writes 3 curves.
    for (std::size_t i = 0; i < static_cast<std::size_t>(generation.userCurveCount) && i < set.curves.size(); ++i) {
        const HandedOffPyCurve& curve = set.curves[i];
        // The curve depth is converted to int by static_cast, which drops any fraction.
        report::writeListRecord(scratch, static_cast<int>(curve.depth), curve.points.size());
        int number = 0;
        // Points are numbered from 1 and written as number, p, y.
        for (const PyPoint& point : curve.points) report::writeListRecord(scratch, ++number, point.p, point.y);
    }
    for (const GeneratedCurve& curve : generation.generated) {
        // Curves that were not opened are left out of the file.
        if (!curve.opened) continue;
        // Each generated curve record starts with its X and the fixed point count.
        report::writeListRecord(scratch, curve.X, generatedCurvePointCount);
        for (const GeneratedSide& side : curve.sides) {
            const PointLayouts& layouts = pointsOf(side.block);
            // Every side writes exactly halfCurvePointCount points, so p and y must each hold at
            // least that many.
            for (int i = 1; i <= halfCurvePointCount; ++i) {
                // The point number starts at 1, while the index into the vectors starts at 0.
                const auto at = static_cast<std::size_t>(i - 1);
                // The scratch record uses the layout of the side's own model.
                writeLine(scratch, layouts.scratchRecord, i, side.points.p[at], side.points.y[at]);
            }
        }
    }
}

void writePyCurveTableNote(std::ostream& report, const PyCurveTableResult& result) {
    // The storage message and the blank line come from independent flags, so both can appear.
    if (result.tooMuchData) writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
    if (result.noneAnnounced) writeLine(report, "/,20X");
}

}  // namespace kestro
