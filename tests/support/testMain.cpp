// The test program: GoogleTest's options, and --update-golden to rewrite the golden files.
#include <gtest/gtest.h>

#include <cstring>

#include "support/goldenFiles.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update-golden") == 0) kestro::testing::updateGoldenFiles = true;
    }
    return RUN_ALL_TESTS();
}
