// Must not build: the quoted text of the layout is not closed.
#include <string>

#include "report/lineWriter.h"

std::string formatRow(double depth) {
    return kestro::report::formatLine("5X,'DEPTH,F10.3", depth);
}
