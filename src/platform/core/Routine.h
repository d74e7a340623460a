#pragma once
// Routines: C++20 coroutines owned by a component and stepped once per frame by the world.
//
//   Routine Blink() { while (true) { Flip(); co_await WaitSeconds(0.5); } }
//   StartRoutine(Blink());
//
// Waits: `co_await NextFrame()` resumes in the next frame; `co_await WaitSeconds(s)` resumes at the
// first frame at which at least s seconds of game time have passed since the wait began, never in the
// frame in which it began; `co_await WaitUntil(pred)` tests pred once per frame from the next frame on.
// Starting a routine runs it at once up to its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineState;

struct NextFrame {};
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};

enum class WaitKind { None, Frame, Seconds, Until };

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // set when the world adopts the routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitUntil wait);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Names a started routine. It stays valid after the routine ends; stopping an ended routine does
// nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component;

// Scheduler bookkeeping of one running routine.
struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;
  const int64_t* frameClock = nullptr;  // the world's frame counter
  Routine::Handle handle;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;  // frame in which the current wait began
  double waitSeconds = 0;
  std::function<bool()> until;
  bool running = false;
  bool finished = false;  // ended or stopped; the frame is destroyed when not running
};

}  // namespace eng
