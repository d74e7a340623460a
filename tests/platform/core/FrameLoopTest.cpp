/*
 * Pins down the order in which the world runs the phases of a frame, and how time advances.
 * Components append a word to the fixture's shared list as each phase reaches them, and the tests
 * compare the whole list after stepping the game by hand. Since the lists are compared exactly, an
 * extra or missing call fails just like a wrong order.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace eng::test {
namespace {

// Records each phase of one frame in the order the world runs them.
class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(std::vector<std::string>& out) : out_(out) {}
  void Start() override {
    out_.push_back("Start");
    // No delay and a period of one second: it fires in the frame of Start and not again for the
    // next 60 or so frames.
    InvokeRepeating([this] { out_.push_back("timer"); }, 0, 1);
    StartRoutine(Loop());
  }
  void Update() override { out_.push_back("Update"); }
  void LateUpdate() override { out_.push_back("LateUpdate"); }
  void OnApplicationFocus(bool) override { out_.push_back("focus"); }
  void OnDestroy() override { out_.push_back("OnDestroy"); }
  Routine Loop() {
    while (true) {
      // The routine waits before it writes anything, so its first entry comes one frame after
      // Start.
      co_await NextFrame();
      out_.push_back("routine");
    }
  }

 private:
  std::vector<std::string>& out_;
};

TEST_F(WorldTest, OneFrameRunsInputStartUpdateTimersRoutinesLateUpdateThenDestruction) {
  Object& o = world().CreateObject("Probe");
  o.AddComponent<PhaseProbe>(calls);
  game.Focus(true);
  game.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"focus", "Start", "Update", "timer", "LateUpdate"}));

  calls.clear();
  world().Destroy(&o);
  game.StepFrames(1);
  // Nothing runs on an object once its destruction is requested, routines included.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnDestroy"}));

  calls.clear();
  Object& second = world().CreateObject("Probe2");
  second.AddComponent<PhaseProbe>(calls);
  game.StepFrames(2);
  // In the second frame the routine speaks for the first time, between Update and LateUpdate,
  // while the timer is silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"Start", "Update", "timer", "LateUpdate", "Update", "routine", "LateUpdate"}));
}

TEST_F(WorldTest, TimeIsTheStepCountAtSixtyStepsPerSecond) {
  game.StepFrames(600);
  EXPECT_EQ(world().frameCount(), 600);
  // 600 steps at 60 per second make 10 seconds, whatever the real time taken.
  EXPECT_DOUBLE_EQ(world().time(), 10.0);
  EXPECT_FLOAT_EQ(world().deltaTime(), 1.0f / 60.0f);
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
  class Spawner : public Component {
   public:
    explicit Spawner(std::vector<std::string>& out) : out_(out) {}
    void Update() override {
      // Adding the component runs its Awake and OnEnable at once; Start, Update and LateUpdate
      // wait for the next frame. The flag keeps later updates from adding more.
      if (!spawned_) object().AddComponent<Journal>(out_, "late");
      spawned_ = true;
    }
    std::vector<std::string>& out_;
    bool spawned_ = false;
  };
  world().CreateObject("S").AddComponent<Spawner>(calls);
  game.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  game.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update",
                                             "late:LateUpdate"}));
}

}  // namespace
}  // namespace eng::test
