/* The exported entry called from C through the shared library: handshake, run, second call. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kestro/kestro.h"

/* Counts failed checks; main returns 1 when there is any. */
static int failures = 0;

/* Records a failure and carries on, so every later check still runs and reports. */
static void check(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

static int exists(const char* path) {
    struct stat status;
    return stat(path, &status) == 0;
}

/* An unopenable file exits with 2, apart from the 1 that means failed checks. */
static void writeFile(const char* path, const char* content) {
    FILE* file = fopen(path, "wb");
    if (file == NULL) {
        perror(path);
        exit(2);
    }
    fputs(content, file);
    fclose(file);
}

/* Gives -1 when the file does not exist. */
static long fileSize(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 ? (long)status.st_size : -1;
}

/* Only the first 65535 bytes are searched; the static buffer is shared by every call; a missing
   file counts as not containing the piece. */
static int contains(const char* path, const char* piece) {
    static char buffer[65536];
    FILE* file = fopen(path, "rb");
    if (file == NULL) return 0;
    size_t length = fread(buffer, 1, sizeof buffer - 1, file);
    fclose(file);
    buffer[length] = '\0';
    return strstr(buffer, piece) != NULL;
}

static const char* problem =
    "FIRST WALL\n1 0 0 0 0 0 0 0 1 0 0 0\n60 6.0 10.0 1.0E-5 180.0 12.0 360.0 100 0 0\n0\n";

int main(void) {
    char folder[] = "/tmp/kestro-ikestro-XXXXXX";
    if (mkdtemp(folder) == NULL || chdir(folder) != 0) {
        perror("temporary folder");
        return 2;
    }
    writeFile("NAMES.dat", "2.0\n\n\n0\na.dat\na.out\na.plt\na.log\npy.tmp\npressure.tmp\n");
    writeFile("a.dat", problem);

    /* Both halves of the pair matter: a second value off by one and the two values swapped are
       each rejected. */
    check(IKESTRO(KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B + 1) == 1, "a wrong handshake returns 1");
    check(IKESTRO(KESTRO_HANDSHAKE_B, KESTRO_HANDSHAKE_A) == 1, "a swapped handshake returns 1");
    /* Checked before any accepted call, so an output file here could only come from the rejected
       calls. */
    check(!exists("a.out") && !exists("a.plt") && !exists("a.log"), "a wrong handshake touches no file");

    check(IKESTRO(KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B) == 0, "the handshake pair returns 0");
    check(contains("a.out", "FIRST WALL") && contains("a.out", "END OF ANALYSIS"), "the report is written");
    check(contains("a.log", "END OF ANALYSIS"), "the iteration log is written");
    /* Kept to show later that the second call neither appends to nor rewrites a.out. */
    const long firstSize = fileSize("a.out");

    /* A second call with a changed hand-off file writes to the new files and leaves the old ones. */
    writeFile("NAMES.dat", "2.0\n\n\n0\nb.dat\nb.out\nb.plt\nb.log\npy.tmp\npressure.tmp\n");
    writeFile("b.dat",
              "SECOND WALL\n2 0 0 0 0 0 0 0 1 0 0 0\n20 0.5 0.3 1.0E-5 5.0 1.0 10.0 100 0 0\n0\n");
    check(IKESTRO(KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B) == 0, "the second call returns 0");
    /* The absence of "FIRST WALL" shows b.out was written from b.dat and not carried over from the
       first run. */
    check(contains("b.out", "SECOND WALL") && !contains("b.out", "FIRST WALL"), "the second report is new");
    check(fileSize("a.out") == firstSize, "the first report is left alone");

    /* A failed start-up still returns 0. */
    remove("NAMES.dat");
    /* The return value alone cannot tell a missing hand-off file from a run that succeeded. */
    check(IKESTRO(KESTRO_HANDSHAKE_A, KESTRO_HANDSHAKE_B) == 0, "a missing hand-off file returns 0");

    const char* files[] = {"a.dat", "a.out", "a.plt", "a.log", "b.dat", "b.out", "b.plt", "b.log"};
    for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) remove(files[i]);
    /* rmdir removes only an empty folder, so any other file left behind keeps the folder in place. */
    if (chdir("/") == 0) rmdir(folder);
    return failures == 0 ? 0 : 1;
}
