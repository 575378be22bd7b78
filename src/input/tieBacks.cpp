// The tie-back records.
#include "input/tieBacks.h"

#include <cmath>
#include <string>

#include "input/recordFault.h"
#include "input/tieBackStation.h"

namespace kestro::input {

std::optional<InputError> readTieBack(FreeFieldReader& reader, int number, int count, const WallModel& wall,
                                      UnitSystem units, TieBack& tieBack, TieBackStiffness rule) {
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
    tieBackToStation(t, wall.incrementLength, wall.analysisWidth, units, rule);
    if (!std::isfinite(t.stiffness) || !std::isfinite(t.prestressLoad)) {
        return recordFault(reader, record, 0, "",
                           "values whose spring and prestress load are finite numbers");
    }
    return std::nullopt;
}

}  // namespace kestro::input
