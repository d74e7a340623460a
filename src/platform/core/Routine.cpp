#include "platform/core/Routine.h"

namespace eng {

// Each wait records what it waits for and when it began; the world decides when to resume.
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  state->wait = WaitKind::Frame;
  state->waitFrame = *state->frameClock;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
  state->wait = WaitKind::Seconds;
  state->waitFrame = *state->frameClock;
  state->waitSeconds = wait.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
  state->wait = WaitKind::Until;
  state->waitFrame = *state->frameClock;
  state->until = std::move(wait.condition);
  return {};
}

}  // namespace eng
