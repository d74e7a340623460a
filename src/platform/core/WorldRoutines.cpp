// The world's routines and timers: started on a component, stepped once a frame, ended with it.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Waits given as floats (0.05f is a hair above 0.05) must still end on the frame they name.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// ---- routines --------------------------------------------------------------------------------------

RoutineHandle World::AdoptRoutine(Component& owner, Routine routine) {
  // A released component is about to be freed; nothing would end a routine left on it.
  if (owner.freed_) {
    Log::Warning("Cannot start a routine on a destroyed component of " + owner.object().Path());
    return {};
  }
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = &owner;
  state->handle = handle;
  state->current = handle;
  state->frameClock = &frame_;
  handle.promise().state = state.get();
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  const RoutineHandle id{s.id};
  ResumeRoutine(s);
  return id;
}

void World::ResumeRoutine(RoutineState& s) {
  TreeWalk walk(*this);
  s.running = true;
  s.wait = WaitKind::None;
  // The innermost routine of the chain; one that finishes hands on to the routine awaiting it.
  s.current.resume();
  s.running = false;
  if (s.handle.done()) {
    if (auto error = s.handle.promise().error) {
      EndFailedRoutine(s, error);
      return;
    }
    s.finished = true;
  }
  if (s.finished && s.handle) {
    s.handle.destroy();
    s.handle = s.current = {};
  }
}

void World::EndFailedRoutine(RoutineState& s, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine failed: ") + e.what());
  } catch (...) {
    Log::Error("A routine failed");
  }
  s.finished = true;
  if (s.handle) {
    s.handle.destroy();
    s.handle = s.current = {};
  }
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto& s : routines_) {
    if (s->id != handle.id) continue;
    s->finished = true;
    // A routine that stops itself ends at its next wait.
    if (!s->running && s->handle) {
      s->handle.destroy();
      s->handle = s->current = {};
    }
    return;
  }
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& s : routines_) {
    if (s->owner == &owner) StopRoutine({s->id});
  }
}

void World::StepRoutines() {
  // In start order; routines started meanwhile (count is fixed here) wait for the next frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (s.finished || frame_ <= s.waitFrame) continue;
    if (s.owner->destroyRequested_ || s.owner->object().destroyRequested()) continue;
    bool ready = true;
    if (s.wait == WaitKind::Seconds) {
      ready = static_cast<double>(frame_ - s.waitFrame) * kStepSeconds + kTimeSlack >= s.waitSeconds;
    } else if (s.wait == WaitKind::Until) {
      try {
        ready = !s.until || s.until();
      } catch (...) {
        EndFailedRoutine(s, std::current_exception());
        continue;
      }
    }
    if (ready && !s.finished) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->handle; });
}

size_t World::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& s) { return !s->finished; }));
}

// ---- timers ----------------------------------------------------------------------------------------

void World::AddTimer(Component& owner, std::function<void()> fn, double first, double period) {
  if (owner.freed_) {
    Log::Warning("Cannot start a timer on a destroyed component of " + owner.object().Path());
    return;
  }
  timers_.push_back({&owner, std::move(fn), time() + std::max(0.0, first), period});
}

void World::CancelTimersOf(const Component& owner) {
  for (auto& t : timers_) {
    if (t.owner == &owner) t.cancelled = true;
  }
}

void World::StepTimers() {
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // At most one call per timer and frame; a call may add timers, so the entry is not held.
    Timer& t = timers_[i];
    if (t.cancelled || t.owner->destroyRequested_ || time() + kTimeSlack < t.nextTime) continue;
    auto fn = t.fn;
    if (t.period > 0) {
      t.nextTime += t.period;
    } else {
      t.cancelled = true;
    }
    fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace eng
