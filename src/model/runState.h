// The state of one run over the problems of its input data file.
#pragma once

#include <string>

namespace kestro {

struct RunState {
    int problemNumber = 0;     // 1 for the first problem of the file; counts the title records read
    std::string runTitle;      // title of problem 1, printed on the "Stage No" and "Long Term" lines
    std::string title;         // title of the current problem: the first 70 characters of its line
    int noSolution = 0;        // 1 when the last problem analysed ended without a solution, else 0
    int continuationCode = 0;  // read after a problem's data: 0 ends the run, 9 announces a long-term problem
};

}  // namespace kestro
