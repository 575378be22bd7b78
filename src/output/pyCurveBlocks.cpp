// The report blocks of the p-y curves.
#include "output/pyCurveBlocks.h"

#include <ostream>

#include "report/lineWriter.h"

namespace kestro {

using report::writeLine;

void writePyCurveTableNote(std::ostream& report, const PyCurveTableResult& result) {
    if (result.tooMuchData) writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
    if (result.noneAnnounced) writeLine(report, "/,20X");
}

}  // namespace kestro
