// The flexural rigidity of the stations: elastic sections by depth, nonlinear ones by curvature.
#include <gtest/gtest.h>

#include "wall/prepareStationTable.h"
#include "wall/updateStationEI.h"

namespace kestro {
namespace {

// Builds an elastic section whose EI runs from EItop at the upper end of its wall section to
// EIbottom at the lower end. Every other field keeps its default.
CrossSection elastic(double top, double bottom) {
    CrossSection section;
    section.EItop = top;
    section.EIbottom = bottom;
    return section;
}

// M/phi of 100/0.001 up to the first point, then 200 at 0.003 and 240 at 0.006.
CrossSection nonlinear() {
    CrossSection section;
    section.nonlinearFlag = 1;
    // Each point pairs a moment with a curvature. The secant EI is therefore 100/0.001 = 1e5 at
    // the first point, 200/0.003 at the second and 240/0.006 = 40000 at the last.
    section.table.points = {{0.0, 0.0}, {100.0, 0.001}, {200.0, 0.003}, {240.0, 0.006}};
    return section;
}

// A table of N increments prepared with no specified conditions, so no station is constrained.
StationTable table(int N) {
    StationTable t;
    prepareStationTable(t, N, {});
    return t;
}

TEST(UpdateStationEI, ElasticSectionsInterpolateWithinAndHoldTheirEndsOutside) {
    StationTable t = table(12);
    const std::vector<WallSection> sections{{2.0, 6.0, 1}, {6.0, 10.0, 2}};
    updateStationEI(t, sections, {elastic(100.0, 300.0), elastic(1000.0, 2000.0)}, 1.0, UnitSystem::si);
    // Within a section EI is linear in depth. Station 3 is a quarter of the way down the first
    // section: 100 + 0.25 * 200 = 150. Station 6 sits on the shared boundary and takes 300, the
    // bottom of the upper section. Stations 0, 1, 11 and 12 lie outside both sections and hold the
    // nearest end value.
    const double expected[] = {100, 100, 100, 150, 200, 250, 300, 1250, 1500, 1750, 2000, 2000, 2000};
    for (int I = 0; I <= 12; ++I) EXPECT_DOUBLE_EQ(t.at(t.EI, I), expected[I]) << "station " << I;
}

TEST(UpdateStationEI, EnglishStationsAreLookedUpInFeet) {
    // h = 6 in: station I lies at I/2 ft; the boundary at 1.5 ft is station 3 and belongs above.
    StationTable t = table(6);
    const std::vector<WallSection> sections{{0.0, 1.5, 1}, {1.5, 3.0, 2}};
    updateStationEI(t, sections, {elastic(10.0, 10.0), elastic(20.0, 50.0)}, 6.0, UnitSystem::english);
    // Station 4 lies at 2 ft, a third of the way into the second section: 20 + (0.5 / 1.5) * 30 =
    // 30. Stations 5 and 6 follow at 40 and 50.
    const double expected[] = {10, 10, 10, 10, 30, 40, 50};
    for (int I = 0; I <= 6; ++I) EXPECT_DOUBLE_EQ(t.at(t.EI, I), expected[I]) << "station " << I;
}

TEST(UpdateStationEI, NonlinearSectionTakesTheSecantStiffnessAtItsCurvature) {
    const struct {
        const char* name;
        double curvature;
        double EI;
    } cases[] = {
        {"straight", 0.0, 1.0e5},
        {"below the single-precision 1e-8", 0.99e-8, 1.0e5},
        {"on the first point", 0.001, 1.0e5},
        {"between points", 0.002, 150.0 / 0.002},
        {"on the last point", 0.006, 40000.0},
        {"beyond the table: last point, not extended", 0.01, 40000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationTable t = table(10);
        t.at(t.y, 5) = -c.curvature / 2.0;  // h = 1: the second difference at station 5 is the curvature
        updateStationEI(t, std::vector<WallSection>{{0.0, 10.0, 1}}, {nonlinear()}, 1.0, UnitSystem::si);
        EXPECT_DOUBLE_EQ(t.at(t.EI, 5), c.EI);
        // Station 0 has zero curvature and takes the first point's secant, as every curvature up
        // to the first point does.
        EXPECT_DOUBLE_EQ(t.at(t.EI, 0), 1.0e5);
    }
}

TEST(UpdateStationEI, StationsWithoutAUsableSectionKeepTheirStiffness) {
    CrossSection onePoint = nonlinear();
    onePoint.table.points.resize(1);
    const struct {
        const char* name;
        std::vector<WallSection> sections;
        std::vector<CrossSection> crossSections;
    } cases[] = {
        {"no wall sections", {}, {elastic(1.0, 1.0)}},
        {"cross-section number beyond the list", {{0.0, 4.0, 2}}, {elastic(1.0, 1.0)}},
        {"cross-section number zero", {{0.0, 4.0, 0}}, {elastic(1.0, 1.0)}},
        {"table of one point", {{0.0, 4.0, 1}}, {onePoint}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StationTable t = table(4);
        // Presetting 7 makes any write to EI show up. In each case no section can be used, so the
        // stiffness must survive the call unchanged.
        for (int I = 0; I <= 4; ++I) t.at(t.EI, I) = 7.0;
        updateStationEI(t, c.sections, c.crossSections, 1.0, UnitSystem::si);
        for (int I = 0; I <= 4; ++I) EXPECT_EQ(t.at(t.EI, I), 7.0) << I;
    }
}

}  // namespace
}  // namespace kestro
