#include "platform/core/Routine.h"

namespace eng {

// Each wait records what it waits for and when it began; the world decides when to resume.
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  state->wait = WaitKind::Frame;
  state->waitFrame = *state->frameClock;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
  state->wait = WaitKind::Seconds;
  state->waitFrame = *state->frameClock;
  state->waitSeconds = wait.seconds;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
  state->wait = WaitKind::Until;
  state->waitFrame = *state->frameClock;
  state->until = std::move(wait.condition);
  return {};
}

// Tested here first, so a predicate that is already false costs no frame, as the loop it replaces.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
  if (!wait.condition || !wait.condition()) return {true};
  state->wait = WaitKind::Until;
  state->waitFrame = *state->frameClock;
  state->until = [condition = std::move(wait.condition)] { return !condition(); };
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(Routine inner) { return RoutineAwaiter(std::move(inner)); }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (!promise.awaiting) return std::noop_coroutine();
  promise.state->current = promise.awaiting;
  return promise.awaiting;
}

// The inner routine joins the outer one's entry and starts now, in the outer one's step.
std::coroutine_handle<> RoutineAwaiter::await_suspend(Routine::Handle outer) noexcept {
  Routine::Handle inner = inner_.handle_;
  RoutineState* state = outer.promise().state;
  inner.promise().state = state;
  inner.promise().awaiting = outer;
  state->current = inner;
  return inner;
}

void RoutineAwaiter::await_resume() {
  if (inner_ && inner_.handle_.promise().error) std::rethrow_exception(inner_.handle_.promise().error);
}

}  // namespace eng
