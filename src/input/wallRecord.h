// The wall record and the wall sections, with their echoes.
#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/incrementLimits.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro::input {

// The largest number of increments a wall may have: beyond it rounding swamps the solution of
// every wall.
inline constexpr int incrementCapacity = incrementCountLimit;

// Reads the ten values of the wall record and derives L, 2h, h^2 and h^3.
ReadResult<WallModel> readWallRecord(FreeFieldReader& reader);

// Rejects an increment count below 1 or beyond the capacity and an increment length that is not
// positive: neither leaves a wall to analyse. `line` is the line the record was read from.
std::optional<InputError> checkWallRecord(const WallModel& wall, const FreeFieldReader& reader,
                                          int line);

void echoWallRecord(std::ostream& report, const WallModel& wall, const ControlParameters& control,
                    const report::UnitLabels& units);

// Reads `count` wall section records in input order.
ReadResult<std::vector<WallSection>> readWallSections(FreeFieldReader& reader, int count);

void echoWallSections(std::ostream& report, const std::vector<WallSection>& sections,
                      const report::UnitLabels& units);

}  // namespace kestro::input
