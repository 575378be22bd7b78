// The tie-back records and their echo, the "TIE BACK DATA" block.
#include "input/tieBacks.h"

#include <cmath>
#include <ostream>
#include <string>

#include "input/recordFault.h"
#include "report/lineWriter.h"
#include "report/unitLabels.h"
#include "input/tieBackStation.h"

namespace kestro::input {

using report::writeLine;

std::optional<InputError> readTieBack(FreeFieldReader& reader, int number, int count, const WallModel& wall,
                                      UnitSystem units, TieBack& tieBack) {
    const std::string record = "tie-back " + std::to_string(number) + " of " + std::to_string(count);
    TieBack& t = tieBack;
    if (auto fault = reader.read(record, t.depth, t.area, t.modulus, t.unbondedLength, t.angle, t.spacing,
                                 t.prestress)) {
        return fault;
    }
    // A tie-back below the tip would put its spring on a station beyond the wall, which the
    // stiffness and load table refuses: it is refused here, at its own line.
    const double station = stationAtDepth(t.depth, wall.incrementLength, units);
    const int lastStation = wall.incrementCount;
    if (!(station >= -3.0 && station <= lastStation)) {
        return recordFault(reader, record, 1, foundText(t.depth),
                           depthRangeText(-3, lastStation, wall.incrementLength, units));
    }
    if (t.unbondedLength == 0.0) {
        return recordFault(reader, record, 4, foundText(t.unbondedLength), "a non-zero unbonded length");
    }
    if (t.spacing == 0.0) {
        return recordFault(reader, record, 6, foundText(t.spacing), "a non-zero anchor spacing");
    }
    // The spring and the prestress are scaled from one anchor to the wall width: a wall of no
    // width gives the tie-back no meaning.
    if (!(wall.analysisWidth > 0.0)) {
        return recordFault(reader, record, 0, foundText(wall.analysisWidth),
                           "a positive wall width in the wall record to scale the tie-back to");
    }
    tieBackToStation(t, wall.incrementLength, wall.analysisWidth, units);
    if (!std::isfinite(t.stiffness) || !std::isfinite(t.prestressLoad)) {
        return recordFault(reader, record, 0, "",
                           "values whose spring and prestress load are finite numbers");
    }
    return std::nullopt;
}

void echoTieBacks(std::ostream& report, std::span<const TieBack> tieBacks, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    writeLine(report, "6X,'*                  TIE BACK DATA                 *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.'");
    writeLine(report, "6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING    FORCE'");
    writeLine(report, "6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4",
              u.secondDepthLabel,
              u.length2, u.power, u.two,
              u.force4, u.slash, u.length2, u.power, u.two,
              u.secondDepthLabel,
              u.secondDepthLabel,
              u.force4);
    // clang-format on
    // Depth, unbonded length and spacing as read: feet in English units.
    for (const TieBack& t : tieBacks) {
        writeLine(report, "6X,1P,7E10.3",
                  t.depth,
                  t.area,
                  t.modulus,
                  t.unbondedLength,
                  t.angle,
                  t.spacing,
                  t.prestress);
    }
}

}  // namespace kestro::input
