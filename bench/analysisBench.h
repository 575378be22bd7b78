// Whole analyses of the examples, and the floor they are compared with.
#pragma once

namespace kestro::bench {

// Registers, for every example present when the benchmark starts, its whole analysis and its floor.
void registerExampleBenchmarks();

}  // namespace kestro::bench
