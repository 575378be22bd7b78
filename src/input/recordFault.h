// Faults found in a record after it was read.
#pragma once

#include <string>

#include "input/freeFieldReader.h"
#include "model/controlParameters.h"

namespace kestro::input {

// A value of a record that was read well but cannot be used: value `valueNumber` (0: the record
// as a whole) of `record`, on the line the reader took last, unless `line` names another.
InputError recordFault(const FreeFieldReader& reader, std::string record, int valueNumber,
                       std::string found, std::string expected, int line = 0);

// The text of a value as the message quotes it.
std::string foundText(int value);
std::string foundText(double value);

// What a depth must be to fall on a station from `firstStation` to `lastStation`, in the user's
// unit (ft in the English system, where such depths are given in feet; m in SI), with the stations
// as a second fact: "a depth from -0.75 ft to 15.75 ft (stations -3 to 63)".
std::string depthRangeText(int firstStation, int lastStation, double incrementLength, UnitSystem units);

}  // namespace kestro::input
