// Must not build: a text is sent to an I field.
#include <string>

#include "report/lineWriter.h"

std::string formatRow() {
    return kestro::report::formatLine("I5", "IN");
}
