// A request from outside to end a run early: a flag that any thread may set, a deadline, or both.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace kestro {

// The iteration checks it before every solution, the run before every problem or stage, and the
// writers of documents before they start. A run it ends stops as after bad input: the report ends
// with its stop line and "END OF ANALYSIS". Copies share the flag, so that a caller keeps one copy
// and cancels the run that holds another. The default never asks to stop.
class Cancellation {
public:
    using Clock = std::chrono::steady_clock;

    // One that the caller can cancel, and that asks to stop at `deadline` in any case.
    static Cancellation withFlag(Clock::time_point deadline = Clock::time_point::max()) {
        Cancellation c;
        c.flag_ = std::make_shared<std::atomic<bool>>(false);
        c.deadline_ = deadline;
        return c;
    }
    // One that asks to stop at `deadline`.
    static Cancellation at(Clock::time_point deadline) {
        Cancellation c;
        c.deadline_ = deadline;
        return c;
    }

    // The same, sharing the flag, that asks to stop at `deadline` too, if that comes earlier.
    Cancellation until(Clock::time_point deadline) const {
        Cancellation c = *this;
        if (deadline < c.deadline_) c.deadline_ = deadline;
        return c;
    }

    // Asks every copy to stop; from any thread. Without a flag (the default) it does nothing.
    void cancel() const {
        if (flag_) flag_->store(true, std::memory_order_relaxed);
    }
    bool cancelled() const { return flag_ && flag_->load(std::memory_order_relaxed); }
    bool pastDeadline() const { return deadline_ != Clock::time_point::max() && Clock::now() >= deadline_; }
    bool requested() const { return cancelled() || pastDeadline(); }
    Clock::time_point deadline() const { return deadline_; }

    // Why the run is asked to stop, in the console's words; empty when it is not.
    std::string reason() const {
        if (cancelled()) return "the analysis was cancelled";
        if (pastDeadline()) return "the time limit was reached";
        return {};
    }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
    Clock::time_point deadline_ = Clock::time_point::max();
};

}  // namespace kestro
