// How the iteration of a problem ended: the record the results report and the plot file go by.
#pragma once

namespace kestro {

enum class Verdict {
    linear,              // maximum number of iterations 0: one solution, no convergence test
    converged,           // no deflection changed by more than the tolerance (from iteration 3 on)
    deflectionExceeded,  // a deflection exceeded the maximum allowable deflection
    limitReached,        // the maximum number of iterations was reached
};

struct IterationVerdict {
    Verdict verdict = Verdict::linear;
    int iterationCount = 0;  // as reported: it for converged and deflectionExceeded, itmax for
                             // limitReached, 0 for the linear run
    int nMax = 0;            // stations whose deflection exceeds the allowable one, last solution
    int nTol = 0;            // stations whose change exceeds the tolerance, last iteration

    // A failed problem prints its message instead of the results and writes no results to the plot
    // file. Reaching the limit is a failure only when the deflections did not close.
    bool failed() const {
        return verdict == Verdict::deflectionExceeded || (verdict == Verdict::limitReached && nTol > 0);
    }
};

}  // namespace kestro
