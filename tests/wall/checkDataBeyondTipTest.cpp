// The check of stiffness and load data placed beyond the tip of the wall.
#include <gtest/gtest.h>

#include "wall/checkDataBeyondTip.h"
#include "wall/wallProblem.h"

namespace kestro {
namespace {

using testing::WallProblem;

TEST(CheckDataBeyondTip, NonZeroColumnsBeyondTheTipAreFound) {
    const int N = 10;
    using Column = std::vector<double> StationTable::*;
    const struct {
        const char* name;
        Column column;
        int station;
        bool stops;
    } cases[] = {
        {"EI at N + 1", &StationTable::EI, N + 1, true}, {"Q at N + 1", &StationTable::Q, N + 1, true},
        {"S at N + 1", &StationTable::S, N + 1, true},   {"T at N + 1", &StationTable::T, N + 1, true},
        {"R at N + 1", &StationTable::R, N + 1, true},   {"P at N + 1", &StationTable::P, N + 1, true},
        {"EI at N + 2", &StationTable::EI, N + 2, true}, {"T at N + 2", &StationTable::T, N + 2, true},
        {"R at N + 2", &StationTable::R, N + 2, true},   {"P at N + 2", &StationTable::P, N + 2, true},
        {"Q at N + 2", &StationTable::Q, N + 2, false},  {"S at N + 2", &StationTable::S, N + 2, false},
        {"EI at N + 3", &StationTable::EI, N + 3, false}, {"Q at the tip", &StationTable::Q, N, false},
    };
    // At N + 1 all six columns stop the run. At N + 2, EI, T, R and P stop it, but Q and S do not.
    // EI at N + 3 and Q at the tip do not stop it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh problem, so exactly one entry past the tip is non-zero.
        WallProblem problem(N, 1.0, 1.0);
        problem.prepare();
        StationTable& table = problem.data.stations;
        // The value is negative, so the check must catch any non-zero value, not only positive
        // ones.
        table.at(table.*c.column, c.station) = -0.5;
        EXPECT_EQ(hasDataBeyondTip(table), c.stops);
    }
}

}  // namespace
}  // namespace kestro
