// SIGINT and SIGTERM end the program without leaving temporary outputs behind.
#pragma once

namespace kestro::app {

// Installs handlers for SIGINT and SIGTERM that remove the temporary files of the outputs being
// written (their final names keep the previous files), then end the program as the signal would.
void removeTemporaryFilesOnInterrupt();

}  // namespace kestro::app
