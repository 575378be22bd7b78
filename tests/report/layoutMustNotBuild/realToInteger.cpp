// Must not build: a real is sent to an I field.
#include <string>

#include "report/lineWriter.h"

std::string formatRow(double depth) {
    return kestro::report::formatLine("I5", depth);
}
