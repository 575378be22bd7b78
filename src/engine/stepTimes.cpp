// The optional clock on the steps of a run.
#include "engine/stepTimes.h"

#include <chrono>

namespace kestro::engine {
namespace {

// One record per thread, so a clock on one thread never adds into another thread's record.
thread_local StepTimes* attached = nullptr;

long long now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

double seconds(long long ticks) {
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(ticks)).count();
}

}  // namespace

void attachStepTimes(StepTimes* times) { attached = times; }

// The record is captured here, so attaching or detaching during a step does not change where a
// running clock adds its time.
StepClock::StepClock(double StepTimes::*step) : times_(attached), step_(step) {
    if (times_ != nullptr) start_ = now();
}

StepClock::~StepClock() {
    if (times_ == nullptr) return;
    times_->*step_ += seconds(now() - start_);
    // Only the clock on the whole run counts a run.
    if (step_ == &StepTimes::total) ++times_->runCount;
}

}  // namespace kestro::engine
