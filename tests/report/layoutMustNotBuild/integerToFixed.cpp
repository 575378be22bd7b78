// Must not build: an integer is sent to an F field.
#include <string>

#include "report/lineWriter.h"

std::string formatRow(int station) {
    return kestro::report::formatLine("F10.3", station);
}
