// The optional clock on the steps of a run: where the time of a whole analysis goes.
#pragma once

namespace kestro::engine {

// Seconds spent in each step, summed over the problems of the runs made while the record is
// attached.
struct StepTimes {
    double pressure = 0.0;      // earth and water pressure, its scratch file, the loads on the stations
    double pyGeneration = 0.0;  // p-y curves generated, and their scratch file where one is named
    double iteration = 0.0;     // the iteration on the soil springs and the flexural stiffness
    double writing = 0.0;       // results report, plot blocks, run files flushed and closed
    double total = 0.0;         // the whole run
    int runCount = 0;

    // What remains of the whole runs: the files opened, the input records read and echoed, the
    // headers and the stops.
    double reading() const { return total - pressure - pyGeneration - iteration - writing; }
};

// Attaches `times` to the runs of the calling thread, or detaches with nullptr. While nothing is
// attached (the usual case) the steps read no clock.
void attachStepTimes(StepTimes* times);

// Measures one step into the attached record, if any, from construction to destruction.
class StepClock {
public:
    explicit StepClock(double StepTimes::*step);
    ~StepClock();
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

private:
    StepTimes* times_;
    double StepTimes::*step_;
    long long start_ = 0;  // steady-clock ticks
};

}  // namespace kestro::engine
