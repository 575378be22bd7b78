// Analyses an input data file in memory and prints what each problem came to.
#include <fstream>
#include <iostream>
#include <sstream>

#include "kestro/engine.h"

int main(int argc, char** argv) {
    // Without exactly one argument, the input file's path, it exits with 64 and prints nothing.
    if (argc != 2) return 64;
    std::ostringstream text;
    text << std::ifstream(argv[1]).rdbuf();
    kestro::Engine engine;
    // The file's path is passed as the input name, and keepReport keeps the report text in the
    // result so its size can be printed below.
    const kestro::RunResult result = engine.run(text.str(), {.inputName = argv[1], .keepReport = true});
    for (const kestro::ProblemSummary& problem : result.problems) {
        std::cout << "problem " << problem.problemNumber << ": " << problem.verdict << ", max deflection "
                  << problem.maxDeflection << " at depth " << problem.maxDeflectionDepth << '\n';
    }
    std::cout << result.console << result.report.size() << " bytes of report\n";
    // The exit status is 0 only when the run's outcome is solved, and 1 for any other outcome.
    return result.outcome == kestro::RunOutcome::solved ? 0 : 1;
}
