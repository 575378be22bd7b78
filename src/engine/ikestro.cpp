// The exported entry: checks the handshake and runs the analysis named by NAMES.dat.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "kestro/engine.h"
#include "kestro/kestro.h"

extern "C" KESTRO_EXPORT int32_t KESTRO_CALL IKESTRO(int32_t a, int32_t b) {
    if (a != KESTRO_HANDSHAKE_A || b != KESTRO_HANDSHAKE_B) return 1;
    // The engine object lives for the process; each call starts from fresh records all the same.
    static kestro::Engine engine;
    try {
        std::error_code ignored;
        kestro::RunEnvironment environment{std::filesystem::current_path(ignored),
                                           kestro::systemLocalTime, &std::cerr};
        engine.runHandOff(environment);
    } catch (...) {
        // Nothing but the result crosses the entry; every outcome of a run is reported in its files.
    }
    return 0;
}
