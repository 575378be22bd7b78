// Builds: the same calls as the files beside it, each with a layout that suits its values. If
// this file fails, the compiler command of these checks is broken, not the layouts.
#include <ostream>
#include <string>

#include "report/lineWriter.h"

void writeRow(std::ostream& out, int station, double depth) {
    kestro::report::writeLine(out, "I5,F10.3", station, depth);
}

std::string formatRows(int station, double depth) {
    return kestro::report::formatLine("I5", station) +
           kestro::report::formatLine("F10.3,I5", depth, station) +
           kestro::report::formatLine("A2", "IN") +
           kestro::report::formatLine("5X,'DEPTH',F10.3", depth);
}

// The longest layout the compiled form holds: blank and field alternate 16 times.
std::string formatLongestRow(double value) {
    return kestro::report::formatLine("15(1X,F5.1),1X,I5", value, value, value, value, value, value,
                                      value, value, value, value, value, value, value, value, value, 1);
}
