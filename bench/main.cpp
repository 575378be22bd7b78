// The benchmark program: the fixed benchmarks, then a whole analysis of every example present.
#include <benchmark/benchmark.h>

#include "analysisBench.h"

int main(int argc, char** argv) {
    kestro::bench::registerExampleBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
