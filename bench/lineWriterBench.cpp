// Cost of formatting report lines: one station row of six exponent fields, and a wall echo line.
#include <benchmark/benchmark.h>

#include <sstream>

#include "report/lineWriter.h"

namespace {

// Each call formats one row: 10 and 12 fill 2I4, 1 fills I3, and the six values fill 6E10.3 under
// the 1P scale, with both signs, a zero and magnitudes from 1e-9 to 1e7.
void stationRow(benchmark::State& state) {
    std::ostringstream out;
    double value = 1.2345e-3;
    for (auto _ : state) {
        kestro::report::writeLine(out, "5X,2I4,I3,1X,1P,6E10.3", 10, 12, 1, value, -value, 2.5e7,
                                  0.0, 125.5, -3.25e-9);
        value += 1.0e-7;
        // The stream is emptied once it passes 1 MiB (1 << 20 bytes), so its size does not grow
        // with the iteration count.
        if (out.tellp() > (1 << 20)) out.str({});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(stationRow);

void echoLine(benchmark::State& state) {
    std::ostringstream out;
    for (auto _ : state) {
        kestro::report::writeLine(out, "6X,'INCREMENT LENGTH                                   = ',F10.3,A3",
                                  6.0, std::string_view(" IN"));
        if (out.tellp() > (1 << 20)) out.str({});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(echoLine);

}  // namespace

