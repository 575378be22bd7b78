// What a run came to, handed between the engine's summary of its last run and a run's result.
#pragma once

#include <utility>

namespace kestro::engine {

// Moves the problems, their results, the messages and the problem a stop ended from `from` to `to`
// (a RunSummary and a RunResult, either way round); the outcome stays with the caller.
template <class From, class To>
void moveRunContent(From& from, To& to) {
    to.problems = std::move(from.problems);
    to.results = std::move(from.results);
    to.messages = std::move(from.messages);
    to.stoppedProblem = std::move(from.stoppedProblem);
}

}  // namespace kestro::engine
