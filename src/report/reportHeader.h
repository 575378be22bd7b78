// The title block that opens every problem of the report, with the file names and the date.
#pragma once

#include <iosfwd>

#include "kestro/engine.h"
#include "kestro/runFiles.h"
#include "report/pathParts.h"

namespace kestro::report {

// Writes the title block, the file names of the run and the date and time block. The date line
// is left out when the month is not 1 to 12.
void writeReportHeader(std::ostream& report, const RunFiles& files, const LocalDateTime& now,
                       PathStyle style = PathStyle::native);

}  // namespace kestro::report
