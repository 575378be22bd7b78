// Must not build: two values follow a layout with one field.
#include <string>

#include "report/lineWriter.h"

std::string formatRow(int station, double depth) {
    return kestro::report::formatLine("I5", station, depth);
}
