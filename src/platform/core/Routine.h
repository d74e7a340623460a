#pragma once
// Routines: C++20 coroutines owned by a component and stepped once per frame by the world.
//
//   Routine Blink() { while (true) { Flip(); co_await WaitSeconds(0.5); } }
//   StartRoutine(Blink());
//
// Starting a routine runs it at once up to its first wait. Waits, each resumed in the routine phase
// of a frame:
//   co_await NextFrame()        resumes in the next frame.
//   co_await WaitSeconds(s)     resumes at the first frame at which at least s seconds of game time
//                               have passed since the wait began, never in the frame in which it began.
//   co_await WaitUntil(pred)    tests pred once per frame from the next frame on, and resumes in the
//                               first frame in which it is true; it always costs at least one frame.
//   co_await WaitWhile(pred)    tests pred at once: if it is false the routine goes on without
//                               waiting (no frame passes). Otherwise it tests pred once per frame from
//                               the next frame on and resumes in the first frame in which it is false.
//                               Exactly `while (pred()) co_await NextFrame();`, so a pause is waited
//                               out as `co_await WaitWhile([&] { return manager->gamePaused; });`.
//   co_await Other()            runs the routine Other at once, up to its first wait, and resumes when
//                               it finishes: in the same frame and the same routine phase, right after
//                               Other's last step (at once if Other finishes without waiting). Other
//                               belongs to the same component and is part of the awaiting routine:
//                               stopping the outer routine (by its handle, StopAllRoutines, or with
//                               its component) ends both, and routineCount counts them once. An
//                               exception that escapes Other is thrown again at the co_await, so the
//                               awaiting routine may catch it; uncaught, it ends the whole routine
//                               with the usual "A routine failed: ..." line.
// A predicate that throws ends its routine the same way.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineState;
class RoutineAwaiter;

struct NextFrame {};
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

enum class WaitKind { None, Frame, Seconds, Until };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // A wait suspends unless it is already over (a WaitWhile whose predicate is false).
  struct WaitAwaiter {
    bool over = false;
    bool await_ready() const noexcept { return over; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  // At its end a routine hands control back to the routine awaiting it, if any.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // the world's entry, shared by a routine and those it awaits
    Handle awaiting;                // the routine this one resumes when it finishes
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitSeconds wait);
    WaitAwaiter await_transform(WaitUntil wait);
    WaitAwaiter await_transform(WaitWhile wait);
    RoutineAwaiter await_transform(Routine inner);
  };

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
  friend class RoutineAwaiter;
  Handle handle_;
};

// What `co_await Other()` waits on. It owns Other's frame, and lives in the awaiting routine's frame,
// so destroying the outer routine destroys the inner one too.
class RoutineAwaiter {
 public:
  explicit RoutineAwaiter(Routine inner) : inner_(std::move(inner)) {}
  bool await_ready() const noexcept { return !inner_; }
  std::coroutine_handle<> await_suspend(Routine::Handle outer) noexcept;
  void await_resume();

 private:
  Routine inner_;
};

// Names a started routine. It stays valid after the routine ends; stopping an ended routine does
// nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component;

// Scheduler bookkeeping of one started routine and the routines it awaits.
struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;
  const int64_t* frameClock = nullptr;  // the world's frame counter
  Routine::Handle handle;               // the started routine; destroying it destroys the chain
  Routine::Handle current;              // the innermost routine of the chain, the one to resume
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;  // frame in which the current wait began
  double waitSeconds = 0;
  std::function<bool()> until;
  bool running = false;
  bool finished = false;  // ended or stopped; the frame is destroyed when not running
};

}  // namespace eng
