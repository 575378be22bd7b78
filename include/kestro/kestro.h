/* Kestro: the exported entry of the analysis engine for flexible retaining walls. */
#ifndef KESTRO_KESTRO_H
#define KESTRO_KESTRO_H

#include <stdint.h>

/* The caller handshake: IKESTRO analyses only when it is called with exactly this pair. */
#define KESTRO_HANDSHAKE_A 7291
#define KESTRO_HANDSHAKE_B 4127

#if defined(_WIN32)
#define KESTRO_EXPORT __declspec(dllexport)
#define KESTRO_CALL __stdcall
#else
#define KESTRO_EXPORT __attribute__((visibility("default")))
#define KESTRO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Runs one complete analysis on the calling thread.
 *
 * Reads the hand-off file NAMES.dat in the current working directory, which names the input data
 * file, the report, the plot file, the iteration log and the two scratch files; analyses every
 * problem of the input data file and writes the report, the plot file and the iteration log,
 * all closed when the call returns.
 *
 * Returns 1 at once, touching no file, when (a, b) is not (KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B).
 * Otherwise returns 0, whatever happened during the run: failures are reported in the report, the
 * iteration log and on the process's error output. Calls must not overlap within one process.
 */
KESTRO_EXPORT int32_t KESTRO_CALL IKESTRO(int32_t a, int32_t b);

#ifdef __cplusplus
}
#endif

#endif /* KESTRO_KESTRO_H */
