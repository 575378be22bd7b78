// The problem line that opens a problem in the report and the iteration log.
#include "report/problemLine.h"

#include "report/lineWriter.h"

namespace kestro::report {

void writeProblemLine(std::ostream& out, const RunState& state, const ControlParameters& control) {
    if (control.isStaged()) {
        writeLine(out, "/,6X,'Stage No :',I2,2X,A70", state.problemNumber, state.runTitle);
    } else if (state.problemNumber == 1) {
        writeLine(out, "/,6X,A70", state.title);
    } else {
        writeLine(out, "/,6X,'Long Term :',2X,A70", state.runTitle);
    }
}

}  // namespace kestro::report
