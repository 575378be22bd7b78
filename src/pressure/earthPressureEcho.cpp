// The echo of the earth pressure input: wall, surcharge and soil information.
#include "pressure/earthPressureEcho.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/unitLabels.h"

namespace kestro::pressure {
namespace {

using report::writeLine;

// English depths are divided by 12 before they are printed under the depth label. Widths and
// surcharge distances are printed unscaled under the length label. For example, a free height of
// 180.0 prints as 1.500E+01.
double depthScaleOf(UnitSystem units) { return units == UnitSystem::english ? 12.0 : 1.0; }

// The distance and factor lines that end the echo of every listed surcharge.
// The horizontal distance of a strip is measured to its middle.
void echoDistances(std::ostream& report, const SurchargeLoad& load, const report::UnitLabels& labels, bool strip) {
    // clang-format off
    writeLine(report, "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3", load.horizontalDistance, labels.length3);
    // Each distance is printed over two lines. Only the second label line of the horizontal
    // distance depends on whether the load is a strip.
    if (strip) {
        writeLine(report, "6X,'WALL AND MIDDLE OF STRIP WIDTH          '");
    } else {
        writeLine(report, "6X,'THE WALL AND SURCHARGE         '");
    }
    writeLine(report, "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3", load.verticalDistance, labels.length3);
    writeLine(report, "6X,'THE WALL AND SURCHARGE         '");
    // The factor is printed as stored, with no unit label.
    writeLine(report, "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3", load.factor);
    // clang-format on
}

}  // namespace

void echoWallInformation(std::ostream& report, const EarthPressureSetting& setting, UnitSystem units,
                         const report::UnitLabels& labels) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    writeLine(report, "6X,'*                WALL INFORMATION                *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'FREE HEIGHT OF WALL                    = ',1PE10.3,A3", setting.freeHeight / depthScale, labels.depthLabel);
    // WA and WP stay unscaled even in English units, unlike the depth values around them.
    writeLine(report, "6X,'WIDTH FOR EARTH PRESSURE, WA           = ',1PE10.3,A3", setting.WA, labels.length3);
    writeLine(report, "6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1PE10.3,A3", setting.WP, labels.length3);
    writeLine(report, "6X,'DEPTH TO THE WATER TABLE AT BACKFILL   = ',1PE10.3,A3", setting.waterTableBackfill / depthScale, labels.depthLabel);
    writeLine(report, "6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = ',1PE10.3,A3", setting.waterTableExcavation / depthScale, labels.depthLabel);
    // The unit is assembled from five label parts ending with labels.three. The uniform pressure
    // below ends with labels.two instead.
    writeLine(report, "6X,'UNIT WEIGHT OF WATER                   = ',1PE10.3,A4,A1,A2,A2,A1",
              setting.waterUnitWeight, labels.force4, labels.slash, labels.length2, labels.power, labels.three);
    // The two slopes and the modification factor are printed as stored, with no unit label.
    writeLine(report, "6X,'SLOPE OF THE BACKFILL (deg.)           = ',1PE10.3", setting.backfillSlope);
    writeLine(report, "6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1PE10.3", setting.excavationSlope);
    writeLine(report, "6X,'MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1PE10.3", setting.modFactor);
    // clang-format on
}

void echoSurchargeInformation(std::ostream& report, const EarthPressureSetting& setting,
                              const std::vector<SurchargeLoad>& surcharges, CurrentSurcharge& current,
                              const report::UnitLabels& labels) {
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*              SURCHARGE INFORMATION             *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'UNIFORM SURFACE PRESSURE     =',1PE10.3,A4,A1,A2,A2,A1",
              setting.uniformPressure, labels.force4, labels.slash, labels.length2, labels.power, labels.two);
    // clang-format on
    int number = 0;
    // number advances before the kind check, so ignored surcharges still use up a number. For
    // example, strip, ignored, point prints loadings 1 and 3.
    for (const SurchargeLoad& load : surcharges) {
        ++number;
        const SurchargeKind kind = surchargeKindOf(load.kind);
        if (kind == SurchargeKind::ignored) continue;
        // makeCurrent runs before the lines are written. On return, current holds the last
        // surcharge of a printed kind, or is left untouched when there is none.
        makeCurrent(current, load, 1.0);
        writeLine(report, "/,6X,'SURCHARGE LOADING NO.        = ',I10", number);
        // clang-format off
        switch (kind) {
            // The unit labels differ by kind: a strip load ends with the squared-length parts, a
            // line load with the length alone, and a point load with the force alone.
            case SurchargeKind::strip:
                writeLine(report, "6X,'STRIP LOAD                   = ',E10.3,A4,A1,A2,A2,A1",
                          load.load, labels.force4, labels.slash, labels.length2, labels.power, labels.two);
                writeLine(report, "6X,'WIDTH OF THE STRIP LOAD      = ',E10.3,A3", load.stripWidth, labels.length3);
                echoDistances(report, load, labels, true);
                break;
            case SurchargeKind::line:
                writeLine(report, "6X,'LINE LOAD                    = ',E10.3,A4,A1,A2",
                          load.load, labels.force4, labels.slash, labels.length2);
                echoDistances(report, load, labels, false);
                break;
            case SurchargeKind::point:
                writeLine(report, "6X,'POINT LOAD                   = ',E10.3,A4", load.load, labels.force4);
                echoDistances(report, load, labels, false);
                break;
            // This kind was already skipped above; it is listed so the switch covers every kind.
            case SurchargeKind::ignored: break;
        }
        // clang-format on
    }
}

void echoSoilInformation(std::ostream& report, const EarthPressureLayers& layers, UnitSystem units) {
    const double depthScale = depthScaleOf(units);
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*                SOIL INFORMATION                *'");
    writeLine(report, "6X,50('*')");
    writeLine(report, "/,7X,'         TOTAL   COHESION/       TOTAL UNIT'");
    writeLine(report, "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP'");
    // The column units here are fixed text chosen by the unit system. They do not come from the
    // unit labels the other blocks use.
    if (units == UnitSystem::english) {
        writeLine(report, "7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT'");
    } else {
        writeLine(report, "7X,'NO.',6X,' M',8X,'kPa',7X,'DEG',3X,'kN/M^3',4X,'T OR F',3X,' M'");
    }
    // clang-format on
    for (int k = 1; k <= layers.layerCount; ++k) {
        // Layers are numbered 1 through layerCount. Thickness and ZTOP are scaled like the wall
        // depths; cohesion, phi and unit weight are printed as stored, and drained prints as T or
        // F.
        const EarthPressureLayer& layer = layers.layer(k);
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

}  // namespace kestro::pressure
