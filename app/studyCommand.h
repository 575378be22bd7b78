// kestro study: parameter studies, run by the Python package over the same engine.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kestro::app {

// Runs `kestro study ARGUMENTS...` as `python3 -m kestro study ARGUMENTS...` with the Python of
// this build, which finds the package of the build folder when it is not installed. Returns only
// when that cannot start, with the exit status of a usage error and the reason on `err`.
int runStudyCommand(const std::vector<std::string>& arguments, std::ostream& err);

}  // namespace kestro::app
