// kestro serve: the program hands over to kestro-server, the HTTP server built beside it.
#pragma once

#include <iosfwd>

namespace kestro::app {

// Replaces the process with kestro-server of the same folder as this program, with the arguments
// after "serve". Returns only when that fails, with the exit status of a usage fault.
int runServerProgram(char** argv, std::ostream& err);

}  // namespace kestro::app
