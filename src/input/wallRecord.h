// The wall record and the wall sections, as read.
#pragma once

#include <optional>
#include <vector>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"
#include "model/incrementLimits.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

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

// Reads `count` wall section records in input order.
ReadResult<std::vector<WallSection>> readWallSections(FreeFieldReader& reader, int count);

}  // namespace kestro::input
