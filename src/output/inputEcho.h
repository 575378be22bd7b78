// The echoes of the control record, the wall record, the wall sections, the specified points, the
// tie-backs and the plausibility warnings: what the input said, as the report shows it.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "input/plausibilityWarnings.h"
#include "input/specifiedConditions.h"
#include "model/controlParameters.h"
#include "model/tieBack.h"
#include "model/wallModel.h"
#include "model/wallSection.h"

namespace kestro::report {
struct UnitLabels;
}

namespace kestro {

void echoControlParameters(std::ostream& report, const ControlParameters& control);

void echoWallRecord(std::ostream& report, const WallModel& wall, const ControlParameters& control,
                    const report::UnitLabels& units);

void echoWallSections(std::ostream& report, std::span<const WallSection> sections,
                      const report::UnitLabels& units);

// The specified points of a problem whose control record asks for `count`: the heading when the
// count is positive, an empty line and 20 blanks when it is 0, then the points read before a stop
// and the stop's line ("TOO MUCH DATA FOR AVAILABLE STORAGE" or "ERROR STOP -- STATIONS NOT IN
// ORDER"); nothing for a negative count.
void echoSpecifiedConditions(std::ostream& report, int count, const input::SpecifiedConditionsRead& read,
                             const report::UnitLabels& units);

// The "TIE BACK DATA" block: heading, unit line and one line per tie-back, its values as read.
void echoTieBacks(std::ostream& report, std::span<const TieBack> tieBacks, const report::UnitLabels& units);

// "walls.dat:17: problem 1, warning: ..." for the console stream.
std::string warningMessage(const input::InputWarning& warning, const std::string& fileName, int problemNumber);

// The WARNINGS block of the report: an empty line, the heading, one line per warning.
void writeWarningsBlock(std::ostream& report, const std::vector<input::InputWarning>& warnings);

}  // namespace kestro
