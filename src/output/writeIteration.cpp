// The iteration of a problem in the report and the iteration log.
#include "output/writeIteration.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/problemLine.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using report::writeLine;

// Only the iteration log gets this table. The header names four node columns, so each row reads
// deflections 0 to 3, and every history entry needs at least four of them.
void writeMonitoring(std::ostream& log, const WallSolution& solution) {
    // clang-format off
    writeLine(log, "//,'     ITERATION MONITORING',/,"
                   "'     --------------------',//,"
                   "'    ITER     NODES      MAX. CHANGE     DEF.  ','      DEF.        DEF.        DEF. ',/,"
                   "'            EXC. TOL.    DEFLECTION    NODE 0 ','     NODE 1      NODE 2      NODE 3',/,"
                   "'    ----    ---------   -----------    ------ ','     ------      ------      ------'");
    // clang-format on
    if (solution.linear) writeLine(log, "/,20X");
    // Writes one row per stored iteration, in stored order: its number, how many nodes still
    // exceed the tolerance, the largest change of deflection, then the deflections of nodes 0 to
    // 3.
    for (const IterationRow& row : solution.history) {
        const auto& y = row.deflections;
        writeLine(log, "3X,I4,6X,I4,6X,1P,5E12.3", row.iteration, row.nTol, row.maxChange, y[0], y[1], y[2], y[3]);
    }
}

// Writes the RESULTS heading and the iteration count to the report alone. Each failure message
// then goes to both streams with the same text.
void writeVerdict(std::ostream& report, std::ostream& log, const WallSolution& solution,
                  const report::UnitLabels& units) {
    const IterationVerdict& verdict = solution.verdict;
    writeLine(report, "//,'     RESULTS',/,'     -------',/,'     NUMBER OF ITERATIONS : ',I3", verdict.iterationCount);
    // Looping over the two stream pointers writes each message once per stream. Verdicts without a
    // case here print nothing in this pass.
    for (std::ostream* out : {&report, &log}) {
        switch (verdict.verdict) {
            case Verdict::noSupport:
                writeLine(*out, "/,'     ***** NO SOLUTION: THE WALL HAS NO SUPPORT *****',/,"
                                "'     ***** NO SPRING, TIE-BACK, P-Y CURVE OR SPECIFIED DEFLECTION CARRIES ITS LOAD *****'");
                break;
            case Verdict::notInEquilibrium:
                writeLine(*out, "/,'     ***** NO SOLUTION: EQUILIBRIUM IS NOT MET *****',/,"
                                "'     ***** UNBALANCED FORCE',1P,E11.3,1X,A3,', LOADS AND SPRING FORCES',1P,E11.3,1X,A3,' *****'",
                          verdict.unbalancedForce, units.force3, verdict.loadScale, units.force3);
                break;
            case Verdict::roundingSwamped:
                writeLine(*out, "/,'     ***** NO SOLUTION: ROUNDING SWAMPS THE SOLUTION WITH',I8,' INCREMENTS *****',/,"
                                "'     ***** THIS WALL ALLOWS AT MOST',I8,' INCREMENTS *****'",
                          solution.incrementCount, verdict.largestIncrementCount);
                break;
            default: break;
        }
    }
    // With an iteration limit of 0, neither the deflection message nor the iteration-limit message
    // is written, whatever the verdict.
    if (solution.maxIterations == 0) return;
    for (std::ostream* out : {&report, &log}) {
        if (verdict.verdict == Verdict::deflectionExceeded) {
            writeLine(*out, "/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****'",
                      verdict.nMax);
        } else if (verdict.verdict == Verdict::limitReached && verdict.nTol > 0) {
            writeLine(*out, "/,'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',/,"
                            "'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED',' TOLERANCE *****'");
        }
    }
}

}  // namespace

// writeIteration does not call this. It writes to the report only, with both the deflection and
// its depth under the length3 label.
void writeCannotStand(std::ostream& report, const IterationVerdict& verdict, const report::UnitLabels& units) {
    writeLine(report, "/,'     ***** THE WALL CANNOT STAND: LARGEST DEFLECTION',1P,E11.3,1X,A3,' AT A DEPTH OF',"
                      "1P,E11.3,1X,A3,' *****',/,"
                      "'     ***** CHECK THE EMBEDMENT, THE SOIL STRENGTH AND ITS UNITS, AND THE SUPPORTS *****'",
              verdict.largestDeflection, units.length3, verdict.largestDeflectionDepth, units.length3);
}

void writeIteration(std::ostream& report, std::ostream& log, const RunState& state, const ControlParameters& control,
                    const WallSolution& solution, const report::UnitLabels& units) {
    report::writeProblemLine(report, state, control);
    // The log gets the monitoring table before the station-order check. It is written even for a
    // problem that then stops.
    writeMonitoring(log, solution);
    // Out-of-order stations end with the stop line. No RESULTS heading or verdict message is
    // written to either stream.
    if (solution.stationsNotInOrder) {
        writeLine(report, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
        return;
    }
    writeVerdict(report, log, solution, units);
}

}  // namespace kestro
