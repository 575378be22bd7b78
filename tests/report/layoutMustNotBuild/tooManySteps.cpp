// Must not build: the layout compiles into more steps than the compiled form holds (blank and
// field alternate 20 times: 40 steps).
#include <string>

#include "report/lineWriter.h"

std::string formatRow(double value) {
    return kestro::report::formatLine("19(1X,F5.1),1X,I5", value, value, value, value, value, value,
                                      value, value, value, value, value, value, value, value, value,
                                      value, value, value, value, 1);
}
