// Must not build: the layout has two fields and only one value follows it.
#include <ostream>

#include "report/lineWriter.h"

void writeRow(std::ostream& out, int station) {
    kestro::report::writeLine(out, "I5,F10.3", station);
}
