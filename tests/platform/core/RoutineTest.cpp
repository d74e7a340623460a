/*
 * Checks coroutine routines and repeating timers against a simulated clock that moves only when a
 * test steps it, 60 frames to the second. A test starts a routine on a component, which runs it up
 * to its first wait inside the start call, then steps frames and compares counters, notes or log
 * lines with the frame expected. Routine bodies and tests share locals or fixture members by
 * reference, so a named lambda has to stay in scope while its routine can still be resumed. The
 * later tests nest routines and check that waiting, stopping and exceptions pass correctly between
 * the inner and the outer one.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace eng::test {
namespace {

// Has no exit of its own, so it ends only when it is stopped or its owner goes. The counter is
// held by reference and must outlive the last resume.
Routine CountEvery(double seconds, int& counter) {
  while (true) {
    co_await WaitSeconds(seconds);
    ++counter;
  }
}

TEST_F(WorldTest, ShortWaitLoopAdvancesExactlyOncePerFrame) {
  int counter = 0;
  // 0.01 s is shorter than a frame of 1/60 s (about 0.0167 s). The loop must still resume once per
  // frame, not twice to make up for the time left over.
  MakeHost().StartRoutine(CountEvery(0.01, counter));
  for (int frame = 1; frame <= 120; ++frame) {
    game.StepFrames(1);
    ASSERT_EQ(counter, frame) << "at frame " << frame;
  }
}

struct WaitCase {
  double seconds;
  int framesUntilResume;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// output in place of raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.seconds << " s -> frame " << c.framesUntilResume; }

class WaitSecondsTest : public WorldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesAtTheFirstFrameAtWhichTheTimeHasPassed) {
  const WaitCase c = GetParam();
  bool resumed = false;
  auto wait = [&]() -> Routine {
    co_await WaitSeconds(c.seconds);
    resumed = true;
  };
  MakeHost().StartRoutine(wait());
  // With framesUntilResume at 1 this steps no frames, so the next check shows that starting the
  // routine does not itself finish the wait, even one of 0 s.
  game.StepFrames(c.framesUntilResume - 1);
  EXPECT_FALSE(resumed);
  game.StepFrames(1);
  EXPECT_TRUE(resumed);
}

// The frame is the wait times 60, rounded up: 0.02 s has not passed at frame 1 (0.0167 s) but has
// at frame 2 (0.0333 s). The float case lies slightly above 3/60 s and must still resume at frame
// 3, so the comparison has to tolerate a tiny excess.
INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(WaitCase{0, 1},                     // never in the frame it began
                                           WaitCase{0.01, 1}, WaitCase{1.0 / 60, 1}, WaitCase{0.02, 2},
                                           WaitCase{static_cast<float>(0.05), 3},  // a float a hair above 0.05
                                           WaitCase{0.5, 30}, WaitCase{2.5, 150}, WaitCase{1.4, 84}));

TEST_F(WorldTest, StartedRoutineRunsToItsFirstWaitBeforeStartReturns) {
  std::vector<int> steps;
  auto routine = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
  };
  MakeHost().StartRoutine(routine());
  EXPECT_EQ(steps, std::vector<int>{1});
  game.StepFrames(1);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, StopByHandleEndsOnlyThatRoutineAndStoppingAnEndedOneDoesNothing) {
  int a = 0, b = 0;
  Host& host = MakeHost();
  RoutineHandle ha = host.StartRoutine(CountEvery(0.01, a));
  host.StartRoutine(CountEvery(0.01, b));
  game.StepFrames(3);
  // Both routines have ticked 3 times here. Over the next 3 frames a stays at 3 while b goes on to
  // 6, although both have the same owner.
  host.StopRoutine(ha);
  game.StepFrames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);

  // Finishes inside StartRoutine, before the handle is returned. The handle still tests true, and
  // stopping it must not disturb the routine counting b.
  auto once = []() -> Routine { co_return; };
  RoutineHandle ended = host.StartRoutine(once());
  EXPECT_TRUE(static_cast<bool>(ended));
  host.StopRoutine(ended);
  host.StopRoutine(ha);  // twice
  game.StepFrames(1);
  EXPECT_EQ(b, 7);
}

TEST_F(WorldTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  Host& host = MakeHost();
  RoutineHandle self;
  int after = 0;
  auto routine = [&]() -> Routine {
    // This wait is needed: self is assigned only once StartRoutine returns, which happens when the
    // routine first suspends. Stopping before it would use an empty handle.
    co_await NextFrame();
    host.StopRoutine(self);
    ++after;  // still runs: the routine is inside its step
    co_await NextFrame();
    ++after;
  };
  self = host.StartRoutine(routine());
  // The stop and the first increment happen in frame 1. The four frames after that would resume
  // the second wait if the stop had not taken hold, giving 2.
  game.StepFrames(5);
  EXPECT_EQ(after, 1);
}

TEST_F(WorldTest, RoutinesAndTimersDieWithTheirComponentAndRunOnWhileHidden) {
  int routineTicks = 0, timerTicks = 0;
  Host& host = MakeHost();
  host.StartRoutine(CountEvery(0.01, routineTicks));
  host.InvokeRepeating([&] { ++timerTicks; }, 0, 1.0 / 60);
  // Hiding the object must stop neither the routine nor the timer: both still tick in each of the
  // 4 frames.
  host.object().SetActive(false);
  game.StepFrames(4);
  EXPECT_EQ(routineTicks, 4);
  EXPECT_EQ(timerTicks, 4);

  // Only the component is destroyed, not its object. The counts stay at 4, so neither callback may
  // run even once more, and host must not be used after this.
  world().Destroy(&host);
  game.StepFrames(4);
  EXPECT_EQ(routineTicks, 4);
  EXPECT_EQ(timerTicks, 4);
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, RoutineStartedByNameGetsItsArgument) {
  Host& host = MakeHost();
  std::vector<int> seen;
  host.RegisterRoutine("Collect", [&](const MessageArg& arg) -> Routine {
    const int value = std::get<int>(arg);
    // The value and the vector go in as parameters because this lambda is a temporary, gone at the
    // end of the return statement. Parameters live in the coroutine's frame, whereas captures
    // would be left dangling.
    return [](std::vector<int>& out, int v) -> Routine {
      out.push_back(v);
      co_return;
    }(seen, value);
  });
  host.StartRoutine("Collect", 7);
  EXPECT_EQ(seen, std::vector<int>{7});
  Log::Capture log;
  // An unknown name gives an empty handle and a log line, not an exception.
  EXPECT_FALSE(static_cast<bool>(host.StartRoutine("Missing")));
  EXPECT_TRUE(log.Contains("No routine named Missing"));
}

TEST_F(WorldTest, RepeatingTimerFirstCallAtOnceThenEveryPeriod) {
  int ticks = 0;
  MakeHost().InvokeRepeating([&] { ++ticks; }, 0, 5);
  game.StepFrames(1);
  EXPECT_EQ(ticks, 1);
  // With the frame already stepped this makes 62 s in all, so the calls at 0, 5, ..., 60 come to
  // 60 / 5 + 1 = 13 and the next, at 65, is not reached.
  game.StepSeconds(62.0 - 1.0 / 60);
  EXPECT_EQ(ticks, 13);  // at 0, 5, ..., 60
}

TEST_F(WorldTest, RepeatingTimerWithDelayAndCancel) {
  int ticks = 0;
  Host& host = MakeHost();
  host.InvokeRepeating([&] { ++ticks; }, 0.5, 0.5);
  // The delay of 0.5 s is 30 frames, so frame 29 is the last without a call. The second call is
  // due at frame 60.
  game.StepFrames(29);
  EXPECT_EQ(ticks, 0);
  game.StepFrames(1);
  EXPECT_EQ(ticks, 1);
  game.StepFrames(30);
  EXPECT_EQ(ticks, 2);
  host.CancelInvoke();
  // Long enough for six more calls at 0.5 s each, had the timer survived.
  game.StepSeconds(3);
  EXPECT_EQ(ticks, 2);
}

TEST_F(WorldTest, RoutineThatThrowsIsLoggedAndEnds) {
  Log::Capture log;
  auto routine = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  MakeHost().StartRoutine(routine());
  // The exception is thrown in frame 1 and must not escape from the step. The second frame shows
  // that the world still runs afterwards.
  game.StepFrames(2);
  EXPECT_TRUE(log.Contains("A routine failed: boom"));
  EXPECT_EQ(world().routineCount(), 0u);
}

// ---- WaitWhile ----------------------------------------------------------------------------------

// The pause the game waits out: set from frame pausedFrom up to (not including) frame pausedUntil.
struct PauseCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  int pausedFrom, pausedUntil;  // frames of the world clock; the routines start at frame 0
  int startFrame;               // the frame in which both routines start waiting
  // Equals startFrame if the pause is not on at that frame, else pausedUntil: PausedMidway starts
  // at 3 within [2, 6) and resumes at 6.
  int expectedResume;
};

class WaitWhileTest : public WorldTest, public ::testing::WithParamInterface<PauseCase> {};

// WaitWhile resumes exactly where the loop it replaces, `while (p()) co_await NextFrame();`, would:
// at once when the predicate is already false, else at the first frame at which it is false.
TEST_P(WaitWhileTest, ResumesWhereThePastedPauseLoopWould) {
  const PauseCase c = GetParam();
  auto paused = [&] { return world().frameCount() >= c.pausedFrom && world().frameCount() < c.pausedUntil; };
  // -1 means not resumed; 0 would not do, since it is a valid resume frame.
  int64_t loopResumed = -1, waitResumed = -1;
  auto pastedLoop = [&]() -> Routine {
    while (paused()) co_await NextFrame();
    loopResumed = world().frameCount();
  };
  auto waitWhile = [&]() -> Routine {
    co_await WaitWhile(paused);
    waitResumed = world().frameCount();
  };
  game.StepFrames(c.startFrame);
  MakeHost().StartRoutine(pastedLoop());
  MakeHost().StartRoutine(waitWhile());
  // Counted from startFrame, so it runs past the end of the pause in every case: PausedMidway goes
  // from frame 3 to 11.
  game.StepFrames(c.pausedUntil + 2);
  EXPECT_EQ(waitResumed, c.expectedResume);
  EXPECT_EQ(waitResumed, loopResumed);
}

INSTANTIATE_TEST_SUITE_P(Pauses, WaitWhileTest,
                         ::testing::Values(PauseCase{"NotPaused", 0, 0, 0, 0},     // costs no frame
                                           PauseCase{"PausedLater", 5, 9, 2, 2},   // not yet paused: no frame
                                           PauseCase{"PausedForThreeFrames", 0, 3, 0, 3},
                                           PauseCase{"PausedMidway", 2, 6, 3, 6},
                                           PauseCase{"PausedForOneFrame", 4, 5, 4, 5}),
                         [](const ::testing::TestParamInfo<PauseCase>& test) { return test.param.name; });

TEST_F(WorldTest, WaitWhilePredicateIsTestedOncePerFrameWhileItHolds) {
  int tests = 0;
  bool hold = true;
  auto routine = [&]() -> Routine {
    co_await WaitWhile([&] {
      ++tests;
      return hold;
    });
  };
  MakeHost().StartRoutine(routine());
  EXPECT_EQ(tests, 1) << "tested at once";
  // One test at the start plus one in each of 4 frames makes 5. After hold is cleared, the next
  // frame makes the sixth and last test, and the two frames after it add none.
  game.StepFrames(4);
  EXPECT_EQ(tests, 5);
  hold = false;
  game.StepFrames(3);
  EXPECT_EQ(tests, 6);
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, WaitWhilePredicateThatThrowsEndsTheRoutineWithTheUsualLine) {
  Log::Capture log;
  bool reached = false;
  int frame = 0;
  auto routine = [&]() -> Routine {
    co_await WaitWhile([&]() -> bool {
      // Counts tests, not frames: the first is made at the start, so the third, which throws,
      // falls in frame 2. The frames left over would show a second log line if the routine were
      // resumed.
      if (++frame == 3) throw std::runtime_error("lost the manager");
      return true;
    });
    reached = true;
  };
  MakeHost().StartRoutine(routine());
  game.StepFrames(4);
  EXPECT_FALSE(reached);
  EXPECT_EQ(log.Count("A routine failed: lost the manager"), 1);
  EXPECT_EQ(world().routineCount(), 0u);
}

// ---- routines that wait for routines -------------------------------------------------------------

// Leaves a mark when its routine's frame is destroyed, however the routine ends.
struct FrameSentinel {
  bool* gone;
  ~FrameSentinel() { *gone = true; }
};

class NestedRoutineTest : public WorldTest {
 protected:
  // Adds the world's frame number, so comparing steps checks both the order of events and the
  // frame of each.
  void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(world().frameCount())); }
  Routine Grandchild() {
    Note("grandchild begins");
    // 0.05 s is 3 frames, so a start at frame 2 ends at frame 5.
    co_await WaitSeconds(0.05);
    Note("grandchild ends");
  }
  Routine Child() {
    Note("child begins");
    co_await NextFrame();
    co_await Grandchild();
    Note("child ends");
  }
  Routine Quick() {
    // Makes this a coroutine although it never suspends, which covers an awaited routine that is
    // finished at once.
    Note("quick");
    co_return;
  }
  Routine Forever(bool& gone) {
    // Lives in the coroutine's frame. As the loop never ends, gone turns true only when the
    // suspended frame is destroyed from outside.
    FrameSentinel sentinel{&gone};
    while (true) {
      co_await NextFrame();
      ++innerTicks;
    }
  }
  Routine Thrower() {
    // Puts the throw in a later resume, when the awaiting routine is already suspended, rather
    // than inside the start call.
    co_await NextFrame();
    throw std::runtime_error("boom inside");
  }

  std::vector<std::string> steps;
  int innerTicks = 0;
};

// The awaited routine starts at once; the awaiting one goes on in the frame in which it finishes,
// and at once if it finishes without waiting.
TEST_F(NestedRoutineTest, AwaitingRoutineGoesOnInTheFrameTheAwaitedOneFinishes) {
  auto parent = [&]() -> Routine {
    Note("parent begins");
    co_await Quick();
    co_await Child();
    Note("parent ends");
  };
  game.StepFrames(1);
  MakeHost().StartRoutine(parent());
  EXPECT_EQ(steps, (std::vector<std::string>{"parent begins@1", "quick@1", "child begins@1"}));
  EXPECT_EQ(world().routineCount(), 1u) << "a routine and those it waits for count once";
  // Child waits from frame 1 to 2, then Grandchild from 2 to 5. All three routines finish in frame
  // 5, with no frame lost at each level.
  game.StepFrames(10);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent begins@1", "quick@1", "child begins@1", "grandchild begins@2",
                                             "grandchild ends@5", "child ends@5", "parent ends@5"}));
  EXPECT_EQ(world().routineCount(), 0u);
}

struct EndCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture. Each is handed all it
  // might need and uses its part.
  void (*end)(World& world, Component& owner, RoutineHandle outer);
};

class NestedRoutineEnd : public NestedRoutineTest, public ::testing::WithParamInterface<EndCase> {};

// Stopping the outer routine, or losing the component, ends the awaited one too, frame and all.
TEST_P(NestedRoutineEnd, OuterRoutineEndingTakesTheAwaitedOneWithIt) {
  bool innerGone = false, outerGoesOn = false;
  auto outer = [&]() -> Routine {
    co_await Forever(innerGone);
    outerGoesOn = true;
  };
  Host& host = MakeHost();
  const RoutineHandle handle = host.StartRoutine(outer());
  game.StepFrames(3);
  EXPECT_EQ(innerTicks, 3);
  GetParam().end(world(), host, handle);
  // Leaves time for an end that takes effect later in a frame. innerTicks must stay at 3 all the
  // same, and destroying the inner routine must not count as its finishing, which would let the
  // outer one go on.
  game.StepFrames(3);
  EXPECT_TRUE(innerGone);
  EXPECT_FALSE(outerGoesOn);
  EXPECT_EQ(innerTicks, 3);
  EXPECT_EQ(world().routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NestedRoutineEnd,
    ::testing::Values(EndCase{"StoppedByHandle", [](World&, Component& c, RoutineHandle h) { c.StopRoutine(h); }},
                      EndCase{"AllStopped", [](World&, Component& c, RoutineHandle) { c.StopAllRoutines(); }},
                      EndCase{"ComponentDestroyed", [](World& w, Component& c, RoutineHandle) { w.Destroy(&c); }},
                      EndCase{"ObjectDestroyed",
                              [](World& w, Component& c, RoutineHandle) { w.Destroy(&c.object()); }}),
    [](const ::testing::TestParamInfo<EndCase>& test) { return test.param.name; });

TEST_F(NestedRoutineTest, ExceptionInsideTheAwaitedRoutineEndsBothWithTheUsualLine) {
  Log::Capture log;
  bool outerGoesOn = false;
  auto outer = [&]() -> Routine {
    co_await Thrower();
    outerGoesOn = true;
  };
  MakeHost().StartRoutine(outer());
  game.StepFrames(3);
  EXPECT_FALSE(outerGoesOn);
  // The exception passes through both routines but is logged once, where it leaves the outermost.
  EXPECT_EQ(log.Count("A routine failed: boom inside"), 1);
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(NestedRoutineTest, AwaitingRoutineMayCatchWhatTheAwaitedOneThrew) {
  Log::Capture log;
  std::string caught;
  auto outer = [&]() -> Routine {
    try {
      co_await Thrower();
    } catch (const std::exception& e) {
      caught = e.what();
    }
    // Stands after the handler because C++ forbids co_await inside a catch block. The throw comes
    // in frame 1, so this wait ends in frame 2.
    co_await NextFrame();
    Note("outer ends");
  };
  MakeHost().StartRoutine(outer());
  game.StepFrames(3);
  EXPECT_EQ(caught, "boom inside");
  EXPECT_EQ(steps, std::vector<std::string>{"outer ends@2"});
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(NestedRoutineTest, AwaitedRoutineThatStopsItsChainEndsAtItsNextWait) {
  Host& host = MakeHost();
  RoutineHandle self;
  bool outerGoesOn = false;
  auto inner = [&]() -> Routine {
    co_await NextFrame();
    // self is the handle of the outer routine, yet the code running is the inner one. It goes on
    // to its next wait in frame 1, and after that neither is resumed.
    host.StopRoutine(self);
    Note("inner goes on to its wait");
    co_await NextFrame();
    Note("inner after stop");
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    outerGoesOn = true;
  };
  self = host.StartRoutine(outer());
  game.StepFrames(4);
  EXPECT_EQ(steps, std::vector<std::string>{"inner goes on to its wait@1"});
  EXPECT_FALSE(outerGoesOn);
  EXPECT_EQ(world().routineCount(), 0u);
}

}  // namespace
}  // namespace eng::test
