// The scratch pressure file: the count record and the rows of the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "output/pressureScratchFile.h"
#include "pressure/pressureProblem.h"
#include "pressure/workArrays.h"

namespace kestro {
namespace {

TEST(ScratchFile, CountRecordThenTwelveValuesPerRowInExponentForm) {
    ActivePressureProfile profile;
    ASSERT_TRUE(pressure::obtainWorkArrays(profile, 2000));
    ActivePressureRow row;
    row.depth = 1.5;
    row.netActive = -0.25;
    row.total = 123456.7;
    profile.rows = {ActivePressureRow{}, row};
    std::ostringstream file;
    writePressureScratchFile(file, profile, 2);
    // clang-format off
    EXPECT_EQ(file.str(),
        " 2\n"
        "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00"
        "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
        "  0.15000E+01 -0.25000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00"
        "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.12346E+06\n");
    // clang-format on
}

TEST(ScratchFile, GeneratedProfileWithTheRowsDownToTheTipAnnounced) {
    testing::PressureProblem p(1);
    testing::sandOverClayWithSurcharges(p);
    const pressure::EarthPressureResult result = p.generateEarthPressure();
    std::ostringstream scratch;
    writePressureScratchFile(scratch, result.profile, result.announcedRowCount);
    const std::string file = scratch.str();
    // Layers of 60, 36, 24 and 240 in on a wall of 240 in: 361 rows, 241 down to the tip.
    EXPECT_TRUE(file.starts_with(" 241\n  0.00000E+00  0.15363E+00 ")) << file.substr(0, 80);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1 + 361);
}

}  // namespace
}  // namespace kestro
