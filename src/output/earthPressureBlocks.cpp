// The report blocks of the earth pressure generation: wall, surcharge and soil information, the
// overburden stress, the coefficients and the layer forces, with their warnings and stop lines.
#include "output/earthPressureBlocks.h"

#include <ostream>
#include <string>

#include "input/recordFault.h"
#include "pressure/surcharge.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using pressure::SurchargeKind;
using pressure::surchargeKindOf;
using report::writeLine;

// Divides stored depths for printing: under English units a depth of 120.0 prints as 10.0, and
// under any other system depths print as stored. The same rule is repeated in the driving pressure
// blocks, so the two reports always scale depths alike.
double depthScaleOf(UnitSystem units) { return units == UnitSystem::english ? 12.0 : 1.0; }

// The "WALL INFORMATION" block of the working setting.
void writeWallInformation(std::ostream& report, const EarthPressureSetting& setting, UnitSystem units,
                          const report::UnitLabels& labels) {
    // Only the free height and the two water table depths are divided by the scale; the widths WA
    // and WP, the unit weight, the slopes and the modification factor print as stored.
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    writeLine(report, "6X,'*                WALL INFORMATION                *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'FREE HEIGHT OF WALL                    = ',1PE10.3,A3", setting.freeHeight / depthScale, labels.depthLabel);
    writeLine(report, "6X,'WIDTH FOR EARTH PRESSURE, WA           = ',1PE10.3,A3", setting.WA, labels.length3);
    writeLine(report, "6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1PE10.3,A3", setting.WP, labels.length3);
    writeLine(report, "6X,'DEPTH TO THE WATER TABLE AT BACKFILL   = ',1PE10.3,A3", setting.waterTableBackfill / depthScale, labels.depthLabel);
    writeLine(report, "6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = ',1PE10.3,A3", setting.waterTableExcavation / depthScale, labels.depthLabel);
    // The unit weight label is built from five label pieces (force, slash, length, power, three),
    // whereas the uniform surface pressure uses the two label in the same position.
    writeLine(report, "6X,'UNIT WEIGHT OF WATER                   = ',1PE10.3,A4,A1,A2,A2,A1",
              setting.waterUnitWeight, labels.force4, labels.slash, labels.length2, labels.power, labels.three);
    writeLine(report, "6X,'SLOPE OF THE BACKFILL (deg.)           = ',1PE10.3", setting.backfillSlope);
    writeLine(report, "6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1PE10.3", setting.excavationSlope);
    writeLine(report, "6X,'MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1PE10.3", setting.modFactor);
    // clang-format on
}

// The distance and factor lines that end the echo of every listed surcharge.
// The horizontal distance of a strip is measured to its middle.
void writeSurchargeDistances(std::ostream& report, const SurchargeLoad& load, const report::UnitLabels& labels,
                             bool strip) {
    // clang-format off
    writeLine(report, "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3", load.horizontalDistance, labels.length3);
    // Only this line changes with the kind: a strip says the distance runs to the middle of its
    // width, and a line or point load says it runs to the surcharge. The vertical distance label
    // that follows is the same for every kind.
    if (strip) {
        writeLine(report, "6X,'WALL AND MIDDLE OF STRIP WIDTH          '");
    } else {
        writeLine(report, "6X,'THE WALL AND SURCHARGE         '");
    }
    writeLine(report, "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3", load.verticalDistance, labels.length3);
    writeLine(report, "6X,'THE WALL AND SURCHARGE         '");
    // The factor prints last with no unit label, after both distance pairs.
    writeLine(report, "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3", load.factor);
    // clang-format on
}

// The "SURCHARGE INFORMATION" block: the uniform pressure, then each listed surcharge in input
// order under its number in the list (a surcharge of an ignored kind prints nothing).
void writeSurchargeInformation(std::ostream& report, const EarthPressureSetting& setting,
                               const std::vector<SurchargeLoad>& surcharges, const report::UnitLabels& labels) {
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*              SURCHARGE INFORMATION             *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'UNIFORM SURFACE PRESSURE     =',1PE10.3,A4,A1,A2,A2,A1",
              setting.uniformPressure, labels.force4, labels.slash, labels.length2, labels.power, labels.two);
    // clang-format on
    int number = 0;
    // The counter counts every entry, ignored ones included, so each printed number is the load's
    // position in the input list. For the list [strip, ignored, point], the report prints NO. 1
    // and NO. 3.
    for (const SurchargeLoad& load : surcharges) {
        ++number;
        const SurchargeKind kind = surchargeKindOf(load.kind);
        // An ignored kind skips even the number line, so nothing at all appears for it.
        if (kind == SurchargeKind::ignored) continue;
        writeLine(report, "/,6X,'SURCHARGE LOADING NO.        = ',I10", number);
        // clang-format off
        switch (kind) {
            case SurchargeKind::strip:
                writeLine(report, "6X,'STRIP LOAD                   = ',E10.3,A4,A1,A2,A2,A1",
                          load.load, labels.force4, labels.slash, labels.length2, labels.power, labels.two);
                writeLine(report, "6X,'WIDTH OF THE STRIP LOAD      = ',E10.3,A3", load.stripWidth, labels.length3);
                writeSurchargeDistances(report, load, labels, true);
                break;
            case SurchargeKind::line:
                writeLine(report, "6X,'LINE LOAD                    = ',E10.3,A4,A1,A2",
                          load.load, labels.force4, labels.slash, labels.length2);
                writeSurchargeDistances(report, load, labels, false);
                break;
            case SurchargeKind::point:
                writeLine(report, "6X,'POINT LOAD                   = ',E10.3,A4", load.load, labels.force4);
                writeSurchargeDistances(report, load, labels, false);
                break;
            case SurchargeKind::ignored: break;
        }
        // clang-format on
    }
}

// The "SOIL INFORMATION" block: one row per earth pressure layer.
void writeSoilInformation(std::ostream& report, const EarthPressureLayers& layers, UnitSystem units) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*                SOIL INFORMATION                *'");
    writeLine(report, "6X,50('*')");
    writeLine(report, "/,7X,'         TOTAL   COHESION/       TOTAL UNIT'");
    writeLine(report, "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP'");
    // Only the units line of the heading depends on the system. Every row uses one layout, and the
    // scaled thickness and ZTOP match the FT or M shown here.
    if (units == UnitSystem::english) {
        writeLine(report, "7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT'");
    } else {
        writeLine(report, "7X,'NO.',6X,' M',8X,'kPa',7X,'DEG',3X,'kN/M^3',4X,'T OR F',3X,' M'");
    }
    // clang-format on
    for (int k = 1; k <= layers.layerCount; ++k) {
        // Layers are fetched by the loop counter from 1 through layerCount inclusive. With a count
        // of zero, only the heading prints.
        const EarthPressureLayer& layer = layers.layer(k);
        // The drained flag prints through the L1 field as T or F, and its column matches the T OR
        // F heading.
        writeLine(report, "7X,I3,F9.1,F10.1,F10.1,F9.3,5X,L1,F10.2",
                  k,
                  layer.thickness / depthScale,
                  layer.cohesion,
                  layer.phi,
                  layer.unitWeight,
                  layer.drained,
                  layer.ZTOP / depthScale);
    }
}

// The "EFFECTIVE OVERBURDEN STRESS" table.
void writeOverburdenStress(std::ostream& report, const std::vector<pressure::OverburdenRow>& table, UnitSystem units,
                           const report::UnitLabels& labels) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*            EFFECTIVE OVERBURDEN STRESS         *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'          DEPTH                     STRESS       '");
    writeLine(report, "16X,A3,22X,A4,A1,A2,A2,A1",
              labels.secondDepthLabel, labels.force4, labels.slash, labels.length2, labels.power, labels.two);
    // clang-format on
    for (const pressure::OverburdenRow& row : table) {
        // Depth is scaled per row and stress prints as stored, under the force-per-length-squared
        // label built above.
        writeLine(report, "12X,1PE10.3,17X,1PE10.3", row.depth / depthScale, row.stress);
    }
}

// The coefficient table, each slope warning before its row in the iteration log and the report;
// the notes when the table is complete.
void writeCoefficients(std::ostream& report, std::ostream& iterationLog, const pressure::CoefficientTable& table,
                       bool passiveNoteOfModelFile) {
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)','  OPTIONAL EARTH(**)'");
    writeLine(report, "6X,'   NO.          COEFFICIENT       COEFFICIENT    ','   COEFFICIENT  '");
    // clang-format on
    for (const pressure::CoefficientRow& row : table.rows) {
        // A row's slope warning is written before that row, first to the iteration log and then to
        // the report. The log therefore gets the warnings without the table around them.
        if (row.slopeWarning) {
            for (std::ostream* out : {&iterationLog, &report}) {
                writeLine(*out, "//,'**** WARNING ******'");
                writeLine(*out, "'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE ''INTERNAL FRICTION ANGLE OF SAND.'");
            }
        }
        // The layer number comes from the row itself, not from a counter, so it prints whatever
        // layer the row carries.
        writeLine(report, "10X,I2,9X,1PE10.3,8X,1PE10.3,8X,1PE10.3", row.layer, row.Ka, row.Kp, row.optionalK);
    }
    // A stopped table keeps the rows already printed but gets no notes. The notes appear only when
    // the whole table was produced.
    if (table.stop) return;
    // clang-format off
    writeLine(report, "/,6X,'NOTES:'");
    // The caller's flag chooses between two wordings for the (*) note; the (**) note below is
    // printed either way.
    if (passiveNoteOfModelFile) {
        // The passive pressure bounds the retained soil's curves (option 4) and the embedment check.
        writeLine(report, "6X,'(*)  PASSIVE EARTH COEFFICIENT BOUNDS THE RETAINED SOIL',' (OPTION 4)'");
        writeLine(report, "6X,'     AND SERVES THE EMBEDMENT CHECK OF THE RESULTS'");
    } else {
        writeLine(report, "6X,'(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ','REFERENCE, '");
        writeLine(report, "6X,'     IT IS NOT USED FOR ANALYSIS'");
    }
    writeLine(report, "6X,'(**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE',' ACTIVE PRESSURE '");
    writeLine(report, "6X,'     IF IT IS DIFFERENT THAN ZERO'");
    // clang-format on
}

// The active earth and water pressure tables of the layers above the excavation level, then the
// warning of a negative net active force on the console stream and in the report.
void writeLayerForces(std::ostream& report, std::ostream& console, const EarthPressureLayers& layers,
                      const pressure::LayerForces& forces, UnitSystem units, const report::UnitLabels& labels) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*      ACTIVE EARTH PRESSURE OF EACH LAYER       *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,' LAYER     PA1     Z1        PA2     Z2        PA3     Z3','        PA4'");
    writeLine(report, "6X,'  NO',3(4X,A4,A1,A2,1X,3X,A3),4X,A4,A1,A2",
              labels.force4, labels.slash, labels.length2, labels.secondDepthLabel,
              labels.force4, labels.slash, labels.length2, labels.secondDepthLabel,
              labels.force4, labels.slash, labels.length2, labels.secondDepthLabel,
              labels.force4, labels.slash, labels.length2);
    // clang-format on
    for (int k = 1; k <= forces.activeRowCount; ++k) {
        // Only the first activeRowCount layers are listed, fetched 1 through activeRowCount. This
        // may be fewer than the layers in the soil block.
        const EarthPressureLayer& layer = layers.layer(k);
        writeLine(report, "6X,I4,3(1X,F10.2,1X,F6.2),1X,F10.2",
                  k,
                  layer.PA1, layer.Z1 / depthScale,
                  layer.PA2, layer.Z2 / depthScale,
                  layer.PA3, layer.Z3 / depthScale,
                  layer.PA4);
    }
    // The water table block is printed only when the forces carry a water table, and its rows
    // follow waterRows. That lets it list a chosen subset of layers, in the order that list gives.
    if (forces.waterTable) {
        // clang-format off
        writeLine(report, "//,6X,50('*')");
        writeLine(report, "6X,'*      ACTIVE WATER PRESSURE OF EACH LAYER       *'");
        writeLine(report, "6X,50('*'),/");
        writeLine(report, "6X,' LAYER    PW1     Z1       PW2      Z2                '");
        writeLine(report, "6X,'  NO',4X,A4,A1,A2,1X,1X,A3,5X,A4,A1,A2,1X,2X,A3,/",
                  labels.force4, labels.slash, labels.length2, labels.secondDepthLabel,
                  labels.force4, labels.slash, labels.length2, labels.secondDepthLabel);
        // clang-format on
        for (const int k : forces.waterRows) {
            const EarthPressureLayer& layer = layers.layer(k);
            // PW1 and PW2 are negated for printing: a stored -3.5 prints as 3.50. The depths Z1
            // and Z2 are scaled as in the earth pressure table.
            writeLine(report, "6X,I2,2(1X,F10.2,1X,F6.2)",
                      k, -layer.PW1, layer.Z1 / depthScale, -layer.PW2, layer.Z2 / depthScale);
        }
    }
    if (forces.netActiveNegative) {
        // The negative net active warning goes to the console first, then to the report, with the
        // same text in both.
        for (std::ostream* out : {&console, &report}) {
            writeLine(*out, "//,5X,'Net active pressure is negative.',/");
        }
    }
}

}  // namespace

// The wall, surcharge and soil blocks always print, in that order. After them comes the storage
// stop line if the profile storage was refused. Each later block (overburden, coefficients, layer
// forces) prints only when the result holds it, and always in that fixed order, so a result that
// holds only some of them still gets those blocks in sequence.
void writeEarthPressureBlocks(std::ostream& report, std::ostream& iterationLog, std::ostream& console,
                              const pressure::EarthPressureResult& result,
                              const std::vector<SurchargeLoad>& surcharges, UnitSystem units,
                              const report::UnitLabels& labels, bool passiveNoteOfModelFile) {
    const EarthPressureLayers& layers = result.layers;
    writeWallInformation(report, layers.setting, units, labels);
    writeSurchargeInformation(report, layers.setting, surcharges, labels);
    writeSoilInformation(report, layers, units);
    // The refused row capacity is printed through a real exponent field, 1PE10.3.
    if (result.profileStorageRefused) {
        writeLine(report, "//,'     ERROR STOP -- NO STORAGE FOR AN EARTH PRESSURE PROFILE OF',1PE10.3,' ROWS'",
                  result.profileRowCapacity);
    }
    if (result.overburden) writeOverburdenStress(report, *result.overburden, units, labels);
    if (result.coefficients) writeCoefficients(report, iterationLog, *result.coefficients, passiveNoteOfModelFile);
    if (result.forces) writeLayerForces(report, console, layers, *result.forces, units, labels);
    // The surcharges-left-out warning comes last, after every table that was produced.
    if (result.surchargesLeftOut) writeSurchargesLeftOutWarning(report);
}

// Builds a stop from three strings: where the fault occurred, a lower-case message, and an
// upper-case report line. The friction angle and the backfill slope are turned into text once
// through foundText and reused in both messages, so the two always show the same values.
NumericStop nonFiniteCoefficientStop(const pressure::NonFiniteActiveCoefficient& fault) {
    const std::string phi = input::foundText(fault.phi);
    const std::string beta = input::foundText(fault.backfillSlope);
    return NumericStop{"soil layer " + std::to_string(fault.layer),
                       "the active earth pressure coefficient is not a finite number (friction angle " + phi +
                           ", backfill slope " + beta + ")",
                       "     ERROR STOP -- ACTIVE EARTH PRESSURE COEFFICIENT OF LAYER " + std::to_string(fault.layer) +
                           " IS NOT A FINITE NUMBER (FRICTION ANGLE " + phi + ", BACKFILL SLOPE " + beta + ")"};
}

// Also called by the driving pressure echo. The same two-line warning therefore appears wherever
// surcharges are dropped because the free height is zero.
void writeSurchargesLeftOutWarning(std::ostream& report) {
    // clang-format off
    writeLine(report, "//,'**** WARNING ******'");
    writeLine(report, "'THE FREE HEIGHT OF THE WALL IS ZERO: THE SURCHARGE LOADS ARE NOT APPLIED.'");
    // clang-format on
}

// The path is written through the A field just as passed, after the fixed stop text.
void writeScratchPressureFileStop(std::ostream& report, std::string_view path) {
    writeLine(report, "//,'     ERROR STOP -- CANNOT WRITE THE SCRATCH PRESSURE FILE ',A", path);
}

}  // namespace kestro
