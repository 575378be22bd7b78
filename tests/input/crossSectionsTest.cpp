// The cross sections: their blocks, echoes, properties, moment-curvature tables and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "input/crossSections.h"
#include "output/crossSectionEcho.h"
#include "stepContext.h"

namespace kestro::input {
namespace {

using testing::StepContext;

// Reads the cross sections of `input` on a wall of 40 increments of 6 (in or m) and echoes them.
class CrossSections : public ::testing::Test {
protected:
    // Each call builds a new StepContext on a wall of 40 increments of 6, so nothing from an
    // earlier case carries over. The control record's counts are set here because the reader
    // checks section and EI-index values against them. With the default userEISetCount of 0, any
    // user-EI index fails as "the control record announces none".
    void read(const std::string& input, int unitFlag, int crossSectionCount, int userEISetCount = 0) {
        // The unit flag picks the units of the echo: 1 gives IN and LBS, 2 gives MM and KN.
        step = std::make_unique<StepContext>(input, unitFlag, 40, 6.0);
        step->data.control.crossSectionCount = crossSectionCount;
        step->data.control.userEISetCount = userEISetCount;
        // After a fresh context the sections and user EI sets handed on are whatever StepContext
        // starts with. Only a later readAgain hands on what an earlier read left.
        readAgain();
    }
    // The next problem's step, over what the last one left.
    void readAgain() {
        // A reference, so the moves below empty and refill the step's own data rather than a copy.
        ProblemData& data = step->data;
        // The earlier sections and user EI sets go in by move and come back in the result. A
        // slash-ended record can then keep earlier values, and a section that turns nonlinear can
        // drop its elastic EI. Reading starts at the reader's current line, which the fault
        // messages report.
        CrossSectionsRead read = readCrossSections(step->reader, data.control, data.wall, data.wallSections,
                                                   step->reader.lineNumber(), std::move(data.crossSections),
                                                   std::move(data.userEISets));
        // The echo is written before the fault is looked at. A read that stops still leaves the
        // echo of the sections read before the stop, which AStopKeepsTheEchoOfWhatWasReadBeforeIt
        // checks.
        echoCrossSections(step->report, read, data.control.userEISetCount, *data.units);
        // Moved back into the step so that section() sees them and the next readAgain passes them
        // on again.
        data.crossSections = std::move(read.sections);
        data.userEISets = std::move(read.userEISets);
        // Empty when the read succeeds. The fault tests assert on it, so it is replaced on every
        // read rather than kept from an earlier one.
        fault = std::move(read.fault);
    }
    // The text of everything written to the step's report so far.
    const std::string report() const { return step->report.str(); }
    // Numbers start at 1 as in the echo. at() throws std::out_of_range for a number past the
    // sections read, so a short read fails the test instead of reading past the vector.
    const CrossSection& section(int number) const { return step->data.crossSections.at(number - 1); }

    // Held by pointer so that read() and the stop test can swap in a whole new context.
    std::unique_ptr<StepContext> step;
    // Set from each read's result; empty means the read went through.
    std::optional<InputError> fault;
};

// A tapered I section and a general section, English units.
const char* const taperedInput = R"(0 0 3 0
TAPERED PLATE GIRDER WALL
24.0 0.0 12.0 24.0 0.0 0.0 1.0 0.5
0 0 0 1500.0 0 0 0 0 29000000.0 0 0 1
30.0 0.0 12.0 30.0 0.0 0.0 1.25 0.5
0 0 0 2500.0 0 0 0 0 29000000.0 0 0
0 0 0.0 0 0

0 0 0 0
GENERAL SECTION
18.0 0 0 0 0 0 0 0
0 0 0 1000.0 0 0 0 0 3600000.0 0 0 0
0 0 0 0 0

0 0
0 0
)";

TEST_F(CrossSections, TaperedElasticSectionShowsTopAndBottomAndTakesEIOfEach) {
    // Unit flag 1 (English), two cross sections and no user EI sets.
    read(taperedInput, 1, 2);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : TAPERED PLATE GIRDER WALL       \n"
        "      TYPE                :  ELASTIC\n"
        "      CROSS SECTION TYPE  : I SECTION        \n"
        "      TAPERED SECTION                TOP                  BOTTOM\n"
        "      EQUIVALENT DIAMETER :       24.0000 IN             30.0000 IN\n"
        "      EXTERNAL WIDTH      :       12.0000 IN             12.0000 IN\n"
        "      EXTERNAL DEPTH      :       24.0000 IN             30.0000 IN\n"
        "      FLANGE THICKNESS    :       1.00000 IN             1.25000 IN\n"
        "      WEB THICKNESS       :      0.500000 IN            0.500000 IN\n"
        "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2         2.90000E+07 LBS/IN**2\n"
        "\n"
        "      CROSS SECTION       :     2\n"
        "      SECTION NAME        : GENERAL SECTION                 \n"
        "      TYPE                :  ELASTIC\n"
        "      CROSS SECTION TYPE  : GENERAL SECTION  \n"
        "      EQUIVALENT DIAMETER :       18.0000 IN\n"
        "      YOUNG MODULUS       :   3.60000E+06 LBS/IN**2\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              ELASTIC SECTIONS         \n"
        "\n"
        "       SECT           DIAM,IN       I,IN**4\n"
        "         1  TOP        24.0000       1500.00 \n"
        "       BOT        30.0000       2500.00 \n"
        "         2             18.0000       1000.00 \n");
    // clang-format on
    EXPECT_EQ(section(1).EItop, 29000000.0 * 1500.0);
    // The bottom EI comes from the second record: E 29000000 times I 2500. The top uses I 1500.
    EXPECT_EQ(section(1).EIbottom, 29000000.0 * 2500.0);
    EXPECT_EQ(section(2).EItop, section(2).EIbottom);
    // An elastic section carries no moment-curvature table.
    EXPECT_TRUE(section(1).table.points.empty());
}

// A rolled W shape, a sheet pile and a rolled pipe, SI units.
const char* const siInput = R"(0 0 5 0
W610X125 SOLDIER PILE
612.0 0 229.0 612.0 0 0 19.6 11.9
0 0 0 8.3E8 0 0 0 0 2.0E8 0 0 0
0 0 0.0 0 0
W24X84
0 0 6 0
AZ 26 SHEET PILE
0 0 630.0 427.0 0 0 0 13.0
0 0 0 5.5E8 0 0 0 0 2.1E8 0 0 0
0 0 0 0 0
AZ 26
0 0 5 0
PIPE 610
610.0 584.6 0 0 0 0 0 0
0 0 0 1.2E9 0 0 0 0 2.0E8 0 0 0
12 0 12.7 0 0
PIPE 24 STD
0 0
0 0
0 0
)";

TEST_F(CrossSections, SiSectionsShowMillimetresAndTakeIInSquareMetresSquared) {
    // Only three sections are read. The trailing "0 0" records close the block, and the sheet
    // pile, whose first value is 0, shows a diameter of 0 in the properties table.
    read(siInput, 2, 3);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : W610X125 SOLDIER PILE           \n"
        "      TYPE                :  ELASTIC\n"
        "      CROSS SECTION TYPE  : AISC SECTION (W)\n"
        "      AISC SECTION NAME   : W24X84                          \n"
        "      EXTERNAL DIAMETER   :       612.000 MM\n"
        "      EXTERNAL WIDTH      :       229.000 MM\n"
        "      EXTERNAL DEPTH      :       612.000 MM\n"
        "      FLANGE THICKNESS    :       19.6000 MM\n"
        "      WEB THICKNESS       :       11.9000 MM\n"
        "      YOUNG MODULUS       :   2.00000E+08  KN/ M**2\n"
        "\n"
        "      CROSS SECTION       :     2\n"
        "      SECTION NAME        : AZ 26 SHEET PILE                \n"
        "      TYPE                :  ELASTIC\n"
        "      CROSS SECTION TYPE  : SHEET PILING     \n"
        "      SECTION NAME        : AZ 26                           \n"
        "      WIDTH               :       630.000 MM\n"
        "      DEPTH               :       427.000 MM\n"
        "      WEB THICKNESS       :       13.0000 MM\n"
        "      YOUNG MODULUS       :   2.10000E+08  KN/ M**2\n"
        "\n"
        "      CROSS SECTION       :     3\n"
        "      SECTION NAME        : PIPE 610                        \n"
        "      TYPE                :  ELASTIC\n"
        "      CROSS SECTION TYPE  : AISC SECTION (PIPE)\n"
        "      AISC SECTION NAME   : PIPE 24 STD                     \n"
        "      EXTERNAL DIAMETER   :       610.000 MM\n"
        "      INTERNAL DIAMETER   :       584.600 MM\n"
        "      THICKNESS           :       12.7000 MM\n"
        "      YOUNG MODULUS       :   2.00000E+08  KN/ M**2\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              ELASTIC SECTIONS         \n"
        "\n"
        "       SECT           DIAM,MM       I,MM**4\n"
        "         1             612.000   8.30000E+08 \n"
        "         2             0.00000   5.50000E+08 \n"
        "         3             610.000   1.20000E+09 \n");
    // clang-format on
    // I is given in mm^4; E I wants it in m^4 (1.0E12 in single precision).
    EXPECT_EQ(section(1).EItop, 2.0E8 * (8.3E8 / 999999995904.0));
    // Not tapered, so the bottom EI is the same converted value as the top.
    EXPECT_EQ(section(1).EIbottom, section(1).EItop);
}

// A rectangular concrete pile with rebars, confinement and strain hardening; its generated block
// has two sets, of which the second is read past.
const char* const concreteInput = R"(0 0 0 1
RECTANGULAR PILE 24X36
27.08 0 1 2 41472.0 3 4 5 3604997.0
1 24.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0.0 4000.0 0.0 0.0 0.0 0.0 0 0 0 0

0 1 0 0 4 0.79 1.0 3.0 29000000.0 60000.0 1
1 0 0 6 2 3 0.2 0.5 6.0 60000.0
1.0 0.79 -9.0 -15.0 0
1.0 0.79 9.0 -15.0 0
1.0 0.79 -9.0 15.0 0
1.0 0.79 9.0 15.0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0
0 0 0 0 0 0 0 0.0 0.008 0.1 1.5
1 0 2 1 0 0
0.5
0.7
0 2
0.0 0.0
0 3
0 0
1.0E6 0.0001
2.0E6 0.0003
100.0 0.0
0 2
0 0
5 5
)";

// The generated block gives set 1 three points, (0,0), (1e-4,1e6) and (3e-4,2e6). The echo shows
// EI as moment over curvature: 1e6/1e-4 = 1e10 and 2e6/3e-4 = 6.66667e9. The origin row has no EI.
// Set 2 is read but only set 1 is echoed and kept.
TEST_F(CrossSections, ConcretePileWithRebarsShowsItsReinforcementAndFirstGeneratedSet) {
    // English units, one nonlinear section.
    read(concreteInput, 1, 1);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : RECTANGULAR PILE 24X36          \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : RECTANGULAR CONCRETE PILE  \n"
        "      EQUIVALENT DIAMETER :       27.0800 IN\n"
        "      EXTERNAL WIDTH      :       24.0000 IN\n"
        "      EXTERNAL DEPTH      :       36.0000 IN\n"
        "      CONCRETE FC         :       4000.00 LBS/IN**2\n"
        "      NUMBER REBARS       :             4\n"
        "      DIAMETER REINF.     :       1.00000 IN\n"
        "      AREA REINFORCEMENT  :      0.790000 IN**2\n"
        "      ES REINFORCEMENT    :   2.90000E+07 LBS/IN**2\n"
        "      FY REINFORCEMENT    :       60000.0 LBS/IN**2\n"
        "      REINF. LAYOUT       :  RECTANGULAR \n"
        "      COVER               :       3.00000 IN\n"
        "      REINF. COORDS       : \n"
        "      - REBAR    1        :      -9.00000 IN            -15.0000 IN\n"
        "      - REBAR    2        :       9.00000 IN            -15.0000 IN\n"
        "      - REBAR    3        :      -9.00000 IN             15.0000 IN\n"
        "      - REBAR    4        :       9.00000 IN             15.0000 IN\n"
        "      EQ. YOUNG MODULUS   :   3.60500E+06 LBS/IN**2\n"
        "      CONFINED SECTION      \n"
        "      NUMBER TR. REBARS   :             6\n"
        "      NUMBER LEGS Y       :             2\n"
        "      NUMBER LEGS Z       :             3\n"
        "      DIAMETER TR. REINF. :      0.500000 IN\n"
        "      AREA TRANSV. REINF. :      0.200000 IN**2\n"
        "      SPACING TR. REINF.  :       6.00000 IN\n"
        "      FY TRANSV. REINF.   :       60000.0 LBS/IN**2\n"
        "      USE STRAIN HARDENING MODEL \n"
        "      ESH                 :   8.00000E-03\n"
        "      ESU                 :     0.1000000\n"
        "      FU/FY               :       1.50000\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              NONLINEAR SECTIONS       \n"
        "\n"
        "       SECT           DIAM,IN       I,IN**4\n"
        "         1             27.0800       0.00000 \n"
        "\n"
        "     * INTERNALLY GENERATED NONLINEAR EI *\n"
        "\n"
        "        SET          =      1\n"
        "\n"
        "        AXIAL THRUST =      0.0000   LBS\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/IN          LBS-IN          LBS-IN**2\n"
        "         1           0.00000           0.00000     \n"
        "         2       1.00000E-04       1.00000E+06       1.00000E+10 \n"
        "         3       3.00000E-04       2.00000E+06       6.66667E+09 \n"
        " \n");
    // clang-format on
    const NonlinearEITable& table = section(1).table;
    // The thrust of set 1 comes from its record "0.0 0.0".
    EXPECT_EQ(table.axialThrust, 0.0);
    // ASSERT so that the index below cannot run past a short table.
    ASSERT_EQ(table.points.size(), 3u);
    // Points stay in input order, origin first, so index 2 is the last point read (3e-4, 2e6).
    EXPECT_EQ(table.points[2].moment, 2.0E6);
    EXPECT_EQ(table.points[2].curvature, 0.0003);
    EXPECT_EQ(section(1).EItop, 0.0);
    EXPECT_EQ(section(1).EIbottom, 0.0);
}

// A square prestressed pile with three strands in a manual layout, SI units.
const char* const prestressedInput = R"(0 0 0 1
SQUARE PRESTRESSED PILE 600
677.0 0 0 0 1.0E10 0 0 0 3.2E7
5 600.0 0.0 0.0 200.0 25.0 0 0 0 0 0
0.0 40000.0 0 0 0 0 0 0 0 0

0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0
0 0 2 0 3 12.7 98.7 50.0 1860000.0 140.0 0 0
12.7 98.7 -200 -200 0
12.7 98.7 200 -200 0
12.7 98.7 0 200 0
0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0
0 1
0 0
0 2
0 0
150 0.002
)";

// SI units: one nonlinear square prestressed pile whose three strands are listed with diameter,
// area and both coordinates. Its single generated set holds (0,0) and (0.002,150), so the echoed
// EI is 150/0.002 = 75000 KN-M**2.
TEST_F(CrossSections, PrestressedPileListsItsManualStrands) {
    read(prestressedInput, 2, 1);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : SQUARE PRESTRESSED PILE 600     \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : SQUARE PRESTRESSED PILE    \n"
        "      EQUIVALENT DIAMETER :       677.000 MM\n"
        "      EXTERNAL WIDTH      :       600.000 MM\n"
        "      CORNER CHAMFER      :       25.0000 MM\n"
        "      VOID DIAMETER       :       200.000 MM\n"
        "      CONCRETE FC         :       40000.0  KN/ M**2\n"
        "      NUMBER STRANDS      :             3\n"
        "      FU STRAND           :   1.86000E+06  KN/ M**2\n"
        "      INITIAL PRESS. FORCE :       140.000  KN\n"
        "      STRAND LAYOUT       :  MANUAL      \n"
        "      COVER               :       50.0000 MM\n"
        "       STRAND           DIAM          AREA         COORDY        COORDZ\n"
        "           1          12.7000       98.7000      -200.000      -200.000 \n"
        "           2          12.7000       98.7000       200.000      -200.000 \n"
        "           3          12.7000       98.7000       0.00000       200.000 \n"
        "      EQ. YOUNG MODULUS   :   3.20000E+07  KN/ M**2\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              NONLINEAR SECTIONS       \n"
        "\n"
        "       SECT           DIAM,MM       I,MM**4\n"
        "         1             677.000       0.00000 \n"
        "\n"
        "     * INTERNALLY GENERATED NONLINEAR EI *\n"
        "\n"
        "        SET          =      1\n"
        "\n"
        "        AXIAL THRUST =      0.0000    KN\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/ M           KN- M           KN- M**2\n"
        "         1           0.00000           0.00000     \n"
        "         2       2.00000E-03           150.000           75000.0 \n"
        " \n");
    // clang-format on
}

// A steel H pile, a cased shaft with an embedded pipe and two rebars, and a rolled pipe pile whose
// generated block has no set.
const char* const steelInput = R"(0 0 0 1
HP 14X89 PILE
14.7 0 0 0 904.0 0 0 0 29000000.0
8 14.7 13.8 0 0 0 0.615 0.615 0 0 0
0.0 0.0 0 0 29000000.0 50000.0 0 1 0 0
HP14X89
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0
0 0 0 1
CASED SHAFT 36 IN
36.0 0 0 0 82448.0 0 0 0 3600000.0
3 0 0 36.0 0 0 0 0 36.0 0.5 12.75
0.375 4000.0 29000000.0 36000.0 29000000.0 35000.0 1 0 0 0

0 0 0 0 2 1.0 1.128 3.0 29000000.0 60000.0 0
0 0 0 0 0 0 0 0 0 0
1.128 1.0 -12.0 0.0 0
1.128 1.0 12.0 0.0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0
0 0 0 1
PIPE 24 STD
24.0 0 0 0 1942.0 0 0 0 29000000.0
9 0 0 0 0 0 0 0 0 0 24.0
0.375 0 0 0 29000000.0 35000.0 0 0 12 0
PIPE24STD
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0
0 1
0 0
0 2
0 0
1.0E5 0.0002
0 1
0 0
0 2
0 0
2.0E5 0.0002
0 0
)";

// Three nonlinear steel sections share one run of set numbers in the echo. Sets 1 and 2 have two
// points each, giving EI 1e5/2e-4 = 5e8 and 2e5/2e-4 = 1e9. Set 3, the pipe pile's, comes from a
// block that announces no points and echoes a header only.
TEST_F(CrossSections, SteelPilesAndCasedShaftShowTheirSteelSections) {
    // English units, three sections.
    read(steelInput, 1, 3);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : HP 14X89 PILE                   \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : STEEL H SECTION PILE       \n"
        "      EQUIVALENT DIAMETER :       14.7000 IN\n"
        "      EXTERNAL WIDTH      :       14.7000 IN\n"
        "      EXTERNAL DEPTH      :       13.8000 IN\n"
        "      FLANGE THICKNESS    :      0.615000 IN\n"
        "      WEB THICKNESS       :      0.615000 IN\n"
        "      ES STEEL            :   2.90000E+07 LBS/IN**2\n"
        "      FY STEEL            :       50000.0 LBS/IN**2\n"
        "\n"
        "      CROSS SECTION       :     2\n"
        "      SECTION NAME        : CASED SHAFT 36 IN               \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : ROUND CONC. SHAFT, CASING (AND STEEL SECTION)\n"
        "      CONCRETE DIAMETER   :       36.0000 IN\n"
        "      CONCRETE FC         :       4000.00 LBS/IN**2\n"
        "      DIAMETER CASING     :       36.0000 IN\n"
        "      THICKNESS CASING    :      0.500000 IN\n"
        "      ES CASING           :   2.90000E+07 LBS/IN**2\n"
        "      FY CASING           :       36000.0 LBS/IN**2\n"
        "      EMBEDDED STEEL SECT : PIPE\n"
        "      DIAMETER STEEL      :       12.7500 IN\n"
        "      THICKNESS STEEL     :      0.375000 IN\n"
        "      ES STEEL            :   2.90000E+07 LBS/IN**2\n"
        "      FY STEEL            :       35000.0 LBS/IN**2\n"
        "      NUMBER REBARS       :             2\n"
        "      DIAMETER REINF.     :       1.12800 IN\n"
        "      AREA REINFORCEMENT  :       1.00000 IN**2\n"
        "      ES REINFORCEMENT    :   2.90000E+07 LBS/IN**2\n"
        "      FY REINFORCEMENT    :       60000.0 LBS/IN**2\n"
        "      REINF. LAYOUT       :  CIRCULAR    \n"
        "      COVER               :       3.00000 IN\n"
        "      REINF. COORDS       : \n"
        "      - REBAR    1        :      -12.0000 IN             0.00000 IN\n"
        "      - REBAR    2        :       12.0000 IN             0.00000 IN\n"
        "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2\n"
        "\n"
        "      CROSS SECTION       :     3\n"
        "      SECTION NAME        : PIPE 24 STD                     \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : STEEL AISC SECTION PILE    \n"
        "      AISC SECTION NAME   : PIPE24STD                       \n"
        "      EQUIVALENT DIAMETER :       24.0000 IN\n"
        "      DIAMETER STEEL      :       24.0000 IN\n"
        "      THICKNESS STEEL     :      0.375000 IN\n"
        "      ES STEEL            :   2.90000E+07 LBS/IN**2\n"
        "      FY STEEL            :       35000.0 LBS/IN**2\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              NONLINEAR SECTIONS       \n"
        "\n"
        "       SECT           DIAM,IN       I,IN**4\n"
        "         1             14.7000       0.00000 \n"
        "         2             36.0000       0.00000 \n"
        "         3             24.0000       0.00000 \n"
        "\n"
        "     * INTERNALLY GENERATED NONLINEAR EI *\n"
        "\n"
        "        SET          =      1\n"
        "\n"
        "        AXIAL THRUST =      0.0000   LBS\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/IN          LBS-IN          LBS-IN**2\n"
        "         1           0.00000           0.00000     \n"
        "         2       2.00000E-04       1.00000E+05       5.00000E+08 \n"
        "\n"
        "        SET          =      2\n"
        "\n"
        "        AXIAL THRUST =      0.0000   LBS\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/IN          LBS-IN          LBS-IN**2\n"
        "         1           0.00000           0.00000     \n"
        "         2       2.00000E-04       2.00000E+05       1.00000E+09 \n"
        "\n"
        "        SET          =      3\n"
        "\n"
        "        AXIAL THRUST =      0.0000   LBS\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/IN          LBS-IN          LBS-IN**2\n"
        " \n");
    // clang-format on
    EXPECT_TRUE(section(3).table.points.empty());
}

// A user-EI section of set 2 (of two sets); its generated set is replaced by the user set.
const char* const userInput = R"(0 0 0 1
USER EI SECTION
20.0 0 0 350.0 0 0 0 0 0
10 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0

0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0
0 0 0 2 0 0 0 0 0 0 0
0 0 0 0 0 0
0
100.0
0 2
0 0
10 0.1
250.0
0 3
0 0
5.0E5 0.0002
8.0E5 0.0005
0 1
0 0
0 1
9 9
)";

// The section's EI index record names user set 2 of the two the control record announces. Set 1
// (thrust 100, points (0,0) and (0.1,10)) stays unused. The section takes set 2 (thrust 250, three
// points), and its own generated block is read past.
TEST_F(CrossSections, UserEISectionTakesItsUserSetUnderItsOwnNumber) {
    // Unit flag 2 (SI), one cross section, two user EI sets.
    read(userInput, 2, 1, 2);
    // clang-format off
    EXPECT_EQ(report(),
        "\n"
        "     * CROSS SECTIONS *\n"
        "\n"
        "      CROSS SECTION       :     1\n"
        "      SECTION NAME        : USER EI SECTION                 \n"
        "      TYPE                :  NONLINEAR\n"
        "      CROSS SECTION TYPE  : USER DEFINED EI            \n"
        "      EQUIVALENT DIAMETER :       20.0000 MM\n"
        "      NONLINEAR EI INDEX  :     2\n"
        "\n"
        "\n"
        "     * CROSS SECTIONS PROPERTIES *\n"
        "\n"
        "              NONLINEAR SECTIONS       \n"
        "\n"
        "       SECT           DIAM,MM       I,MM**4\n"
        "         1             20.0000       350.000 \n"
        "\n"
        "     * USER DEFINED NONLINEAR EI *\n"
        "\n"
        "        SET          =      1\n"
        "\n"
        "        AXIAL THRUST =    250.0000    KN\n"
        "\n"
        "        N            CURVATURE         MOMENT           EI   \n"
        "                      RAD/ M           KN- M           KN- M**2\n"
        "         1           0.00000           0.00000     \n"
        "         2       2.00000E-04       5.00000E+05       2.50000E+09 \n"
        "         3       5.00000E-04       8.00000E+05       1.60000E+09 \n"
        " \n");
    // clang-format on
    const NonlinearEITable& table = section(1).table;
    // The thrust is that of user set 2, not the 100 of set 1.
    EXPECT_EQ(table.axialThrust, 250.0);
    ASSERT_EQ(table.points.size(), 3u);
    // Point 1 of user set 2 is (2e-4, 5e5); its echoed EI is 5e5/2e-4 = 2.5e9.
    EXPECT_EQ(table.points[1].moment, 5.0E5);
    // The user sets themselves are kept as read, with set 1 still at index 0.
    EXPECT_EQ(step->data.userEISets.at(0).axialThrust, 100.0);
}

// A record that ends in "/" leaves its remaining values as the earlier problem left them.
TEST_F(CrossSections, SlashKeepsWhatTheSectionHeldBefore) {
    read(taperedInput, 1, 2);
    // The next problem gives cross section 2 a new I and ends that record before E.
    std::string next = taperedInput;
    // The whole properties record of section 2; it appears once in the input, so find locates it.
    const std::string properties = "0 0 0 1000.0 0 0 0 0 3600000.0 0 0 0";
    // The record now stops after I; E and the values after it are not given again.
    next.replace(next.find(properties), properties.size(), "0 0 0 1200.0 /");
    // The step goes on to the next problem with the edited input, keeping the data read so far.
    step->nextProblem(next);
    // The sections of the first problem go back into the reader, so the slash can keep section 2's
    // E.
    readAgain();
    EXPECT_EQ(section(2).momentOfInertia, 1200.0);
    // EI is worked out again from the kept E and the new I: 3600000 * 1200.
    EXPECT_EQ(section(2).EItop, 3600000.0 * 1200.0);
}

// A nonlinear block of the given type with the given numbers of rebars and strands and EI index;
// its records are lines 1 to 12.
std::string nonlinearBlock(int type, int rebarCount, int strandCount, int eiIndex) {
    return "0 0 0 1\nNONLINEAR\n20.0 0 0 350.0 0 0 0 0 0\n" + std::to_string(type) +
           " 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n\n0 0 0 0 " + std::to_string(rebarCount) +
           " 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 " + std::to_string(strandCount) +
           " 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 0 " + std::to_string(eiIndex) + " 0 0 0 0 0 0 0\n0 0 0 0 0 0\n";
}

// Expects text with at least `count` lines that end in a newline. The result keeps those lines
// with their newlines.
std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    // Each pass moves `end` just past the next newline.
    for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// A section elastic in one problem and nonlinear in the next must lose the EI it had.
TEST_F(CrossSections, NonlinearSectionHasNoElasticEIOfAnEarlierProblem) {
    read(taperedInput, 1, 2);
    // The general section's block through the end of the tapered input.
    const std::string general = std::string(taperedInput).substr(std::string(taperedInput).find("0 0 0 0\nGENERAL"));
    // Section 1 becomes a type 1 nonlinear block with no rebars, strands or EI index. The general
    // section follows unchanged, cut before the first "0 0\n0 0\n", which is the input's last two
    // records, and those two records are added back after it.
    step->nextProblem(nonlinearBlock(1, 0, 0, 0) + general.substr(0, general.find("0 0\n0 0\n")) + "0 0\n0 0\n");
    readAgain();
    // The new type takes effect even though an elastic section was handed in.
    EXPECT_TRUE(section(1).isNonlinear());
    EXPECT_EQ(section(1).EItop, 0.0);
    EXPECT_EQ(section(1).EIbottom, 0.0);
    // Section 2 reads its records again and gets E 3600000 times I 1000 as before.
    EXPECT_EQ(section(2).EItop, 3600000.0 * 1000.0);
}

// Each fault message gives the file line, the problem, the section or set and its count, the
// record, the value's position and what was expected.
TEST_F(CrossSections, FaultsNameTheRecordAndTheValue) {
    const struct {
        const char* name;
        // Built from nonlinearBlock, so the line numbers in the messages follow its layout.
        std::string input;
        // Sets the control record's count of user EI sets, which the EI index is checked against.
        int userEISetCount;
        const char* message;
    } cases[] = {
        {"unknown nonlinear type", nonlinearBlock(11, 0, 0, 0), 0,
         "walls.dat:4: problem 1, cross section 1 of 1, geometry record, value 1: "
         "expected a nonlinear section type from 1 to 10, found '11'"},
        {"more rebars than a section holds", nonlinearBlock(1, 101, 0, 0), 0,
         "walls.dat:7: problem 1, cross section 1 of 1, rebar record, value 5: "
         "expected at most 100 rebars, found '101'"},
        {"more strands than a section holds", nonlinearBlock(4, 0, 101, 0), 0,
         "walls.dat:9: problem 1, cross section 1 of 1, strand record, value 5: "
         "expected at most 100 strands, found '101'"},
        {"user EI set beyond the sets", nonlinearBlock(10, 0, 0, 3), 2,
         "walls.dat:11: problem 1, cross section 1 of 1, EI index record, value 4: "
         "expected a user EI set from 1 to 2, found '3'"},
        {"user EI set without sets", nonlinearBlock(10, 0, 0, 1), 0,
         "walls.dat:11: problem 1, cross section 1 of 1, EI index record, value 4: "
         "expected a user EI set, but the control record announces none, found '1'"},
        {"user set of too many points", nonlinearBlock(10, 0, 0, 1) + "0\n1.0\n0 101\n", 1,
         "walls.dat:15: problem 1, user EI set 1 of 1, point count record, value 2: "
         "expected at most 100 points, found '101'"},
        {"generated set of too many points", nonlinearBlock(1, 0, 0, 0) + "0 1\n1.0 0\n0 101\n", 0,
         "walls.dat:15: problem 1, EI tables of cross section 1 of 1, set 1 of 1, point count record, value 2: "
         "expected at most 100 points, found '101'"},
        {"file ends inside a block", firstLines(nonlinearBlock(1, 0, 0, 0), 10) + "0 0 0 0\n", 0,
         "walls.dat:11: problem 1, cross section 1 of 1, EI index record: the file ends early, 7 of 11 values missing"},
    };
    // Each case reads with a new context through read(), so earlier cases leave nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        read(c.input, 1, 1, c.userEISetCount);
        // ASSERT, because dereferencing an empty fault below would be undefined. It also ends the
        // whole test at the first case that reads without a fault.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->message(), c.message);
    }
}

// The first read of the full input gives the echo to compare against. The second stops on the
// value "x" in section 2's first record. Its echo must be the full echo cut just before section
// 2's header, so section 1 is echoed and nothing of section 2 or the properties table is.
TEST_F(CrossSections, AStopKeepsTheEchoOfWhatWasReadBeforeIt) {
    read(taperedInput, 1, 2);
    const std::string whole = report();
    const std::string input = taperedInput;
    // Everything from the general section on is dropped and replaced by a record with the
    // non-number "x" as its third value.
    read(input.substr(0, input.find("0 0 0 0\nGENERAL")) + "0 0 x 0\n", 1, 2);
    ASSERT_TRUE(fault);
    EXPECT_EQ(report(), whole.substr(0, whole.find("\n      CROSS SECTION       :     2")));
    // The section read before the stop keeps its values, here the bottom EI 29000000 * 2500.
    EXPECT_EQ(section(1).EIbottom, 29000000.0 * 2500.0);

    // A wall section that names no cross section stops the step before it writes anything.
    step = std::make_unique<StepContext>(taperedInput, 1, 40, 6.0);
    // Two sections are announced, but the wall section below names cross section 3.
    step->data.control.crossSectionCount = 2;
    step->data.wallSections = {{0.0, 10.0, 3}};
    // There is no read() here, so the wall sections set above reach the reader. The check runs
    // before any section is echoed.
    readAgain();
    ASSERT_TRUE(fault);
    EXPECT_EQ(report(), "");
}

// With the wall fixed at 40 increments of 6 in, each case swaps in a third wall section and checks
// the message or its absence.
TEST(WallSectionCheck, SectionsMustNameACrossSectionAndLieOnTheStations) {
    WallModel wall;
    wall.incrementCount = 40;  // stations -3 ... 43 of 6 in: depths up to 21.5 ft
    wall.incrementLength = 6.0;
    // A reader over empty text. It gives the file name and problem number in messages and reads
    // nothing here.
    FreeFieldReader reader("", "walls.dat");
    reader.setProblemNumber(1);
    const struct {
        const char* name;
        // Its top depth, bottom depth and cross section number; top and bottom are in ft.
        WallSection third;
        int crossSectionCount;
        const char* message;  // empty: no fault
    } cases[] = {
        {"last station", {10.0, 21.74, 2}, 2, ""},
        {"first station", {-1.74, 10.0, 2}, 2, ""},
        {"bottom past the last station", {10.0, 21.75, 2}, 2,
         "walls.dat:9: problem 1, wall section 3 of 3, value 2: expected a depth from -1.5 ft to 21.5 ft (stations -3 to 43), found '21.75'"},
        {"top above the first station", {-1.75, 10.0, 2}, 2,
         "walls.dat:9: problem 1, wall section 3 of 3, value 1: expected a depth from -1.5 ft to 21.5 ft (stations -3 to 43), found '-1.75'"},
        {"cross section beyond the count", {10.0, 20.0, 3}, 2,
         "walls.dat:9: problem 1, wall section 3 of 3, value 3: expected a cross section from 1 to 2, found '3'"},
        {"cross section 0", {10.0, 20.0, 0}, 2,
         "walls.dat:9: problem 1, wall section 3 of 3, value 3: expected a cross section from 1 to 2, found '0'"},
        {"no cross sections", {10.0, 20.0, 1}, 0,
         "walls.dat:7: problem 1, wall section 1 of 3, value 3: "
         "expected a cross section, but the control record announces none, found '1'"},
    };
    // Sections 1 and 2 lie inside the stations and name 1 and 2, so any fault comes from the
    // third. When the count is 0, section 1 fails first, as the last case shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases mark the edges: 21.74 ft (0.24 ft past the last station) passes, and 21.75 ft
        // (0.25 ft, half an increment, past it) fails. The same holds at the top for -1.74 and
        // -1.75 ft.
        const WallSection sections[] = {{0.0, 5.0, 1}, {5.0, 10.0, 2}, c.third};
        const auto fault = checkWallSections(sections, c.crossSectionCount, wall, UnitSystem::english, reader, 9);
        // No fault compares as an empty string, which matches the cases whose message is "".
        EXPECT_EQ(fault ? fault->message() : "", c.message);
    }
}

}  // namespace
}  // namespace kestro::input
