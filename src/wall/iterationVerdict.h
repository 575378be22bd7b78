// How the iteration of a problem ended: the record the results report and the plot file go by.
#pragma once

namespace kestro {

enum class Verdict {
    linear,              // maximum number of iterations 0: one solution, no convergence test
    converged,           // no deflection changed by more than the tolerance (from iteration 3 on)
    deflectionExceeded,  // a deflection exceeded the maximum allowable deflection: the wall cannot
                         // stand on its soil and supports (also where rounding swamps a solution
                         // that a coarser mesh shows beyond the maximum)
    limitReached,        // the maximum number of iterations was reached
    noSupport,           // loads on a wall that no spring, tie-back, p-y curve or specified
                         // deflection holds: nothing was solved
    notInEquilibrium,    // the solved wall does not balance its loads: its supports cannot hold it
    roundingSwamped,     // rounding swamps the solution of the station equations at this increment
                         // count, and refinement does not recover it
};

struct IterationVerdict {
    Verdict verdict = Verdict::linear;
    int iterationCount = 0;  // as reported: it for converged and deflectionExceeded, itmax for
                             // limitReached, 0 for the linear run and for a wall without support
    int nMax = 0;            // stations whose deflection exceeds the allowable one, last solution
    int nTol = 0;            // stations whose change exceeds the tolerance, last iteration

    int largestIncrementCount = 0;  // roundingSwamped: the largest N this wall allows
    double unbalancedForce = 0.0;   // notInEquilibrium: the force nothing holds, force
    double loadScale = 0.0;         // notInEquilibrium: the loads and spring forces it is measured against
    double largestDeflection = 0.0;       // deflectionExceeded: the largest |y| with its sign, length
    double largestDeflectionDepth = 0.0;  // deflectionExceeded: where it is, length

    // A failed problem prints its message instead of the results and writes no results to the plot
    // file. Reaching the limit is a failure only when the deflections did not close.
    bool failed() const {
        switch (verdict) {
            case Verdict::linear:
            case Verdict::converged: return false;
            case Verdict::limitReached: return nTol > 0;
            default: return true;
        }
    }
};

}  // namespace kestro
