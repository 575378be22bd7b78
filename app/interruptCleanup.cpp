// SIGINT and SIGTERM end the program without leaving temporary outputs behind.
#include "interruptCleanup.h"

#include <csignal>

#include "engine/outputFile.h"

namespace kestro::app {
namespace {

extern "C" void removeTemporaryFilesAndStop(int signalNumber) {
    engine::removeRegisteredPaths();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void removeTemporaryFilesOnInterrupt() {
    std::signal(SIGINT, removeTemporaryFilesAndStop);
    std::signal(SIGTERM, removeTemporaryFilesAndStop);
}

}  // namespace kestro::app
