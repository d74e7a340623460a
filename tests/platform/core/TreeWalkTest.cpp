// Changes to the object tree made by a hook while the world walks the tree: each is queued, refused
// with a log line or folded into the walk, never a freed object left in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "WorldFixture.h"

namespace eng::test {
namespace {

// Runs a test-chosen change from its own OnDestroy.
class OnDestroyDoes : public Component {
 public:
  explicit OnDestroyDoes(std::function<void(Component&)> change) : change_(std::move(change)) {}
  void OnDestroy() override { change_(*this); }

 private:
  std::function<void(Component&)> change_;
};

// "/Dying" (with a child "Kid") is destroyed while a root "/Keeper" stands by; both keep a journal.
class DestructionWalk : public WorldTest {
 protected:
  void DestroyWhile(std::function<void(Component&)> change) {
    Object& dying = world().CreateObject("Dying");
    dying.AddComponent<OnDestroyDoes>(std::move(change));
    Object& kid = world().CreateObject("Kid", &dying);
    kid.AddComponent<Journal>(calls, "kid");
    keeper = &world().CreateObject("Keeper");
    keeper->AddComponent<Journal>(calls, "keeper");
    kidRef = &kid;
    game.StepFrames(1);
    calls.clear();
    world().Destroy(&dying);
    game.StepFrames(3);  // the frame that frees, then frames that would read what it left behind
  }
  int CallsOf(const std::string& entry) const { return static_cast<int>(std::count(calls.begin(), calls.end(), entry)); }
  // The journal without the keeper's own frames.
  std::vector<std::string> CallsBesidesTheKeeper() const {
    std::vector<std::string> rest;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(rest),
                 [](const std::string& entry) { return entry.rfind("keeper:", 0) != 0; });
    return rest;
  }

  Log::Capture log;
  Object* keeper = nullptr;
  Ref<Object> kidRef, madeRef;
};

TEST_F(DestructionWalk, ChildMadeUnderTheDyingObjectDiesWithItUnwoken) {
  DestroyWhile([&](Component& self) {
    Object& late = world().CreateObject("Late", &self.object());
    late.AddComponent<Journal>(calls, "late");
    madeRef = &late;
  });
  EXPECT_FALSE(madeRef);
  EXPECT_EQ(CallsBesidesTheKeeper(), (std::vector<std::string>{"kid:OnDisable", "kid:OnDestroy"}))
      << "the late child gets no calls";
  EXPECT_TRUE(log.Contains("Late was made under /Dying, which is being destroyed; it is destroyed with it"));
}

TEST_F(DestructionWalk, TemplateInstantiatedUnderTheDyingObjectDiesWithItUnwoken) {
  DestroyWhile([&](Component& self) {
    Template spark = [&](World& w) -> Object& {
      Object& o = w.CreateObject("Spark");
      o.AddComponent<Journal>(calls, "spark");
      return o;
    };
    madeRef = &world().Instantiate(spark, &self.object());
  });
  EXPECT_FALSE(madeRef);
  EXPECT_EQ(CallsOf("spark:Awake"), 0);
  EXPECT_EQ(world().Find("/Spark"), nullptr);
  EXPECT_TRUE(log.Contains("Spark was made under /Dying, which is being destroyed; it is destroyed with it"));
}

TEST_F(DestructionWalk, ComponentAddedToTheDyingObjectGetsNoCalls) {
  DestroyWhile([&](Component& self) { self.object().AddComponent<Journal>(calls, "late"); });
  EXPECT_EQ(CallsBesidesTheKeeper(), (std::vector<std::string>{"kid:OnDisable", "kid:OnDestroy"}));
  EXPECT_TRUE(log.Contains("A component was added to /Dying, which is being destroyed; it is destroyed with it"));
}

TEST_F(DestructionWalk, MovingALiveObjectUnderTheDyingObjectIsRefused) {
  DestroyWhile([&](Component& self) { keeper->SetParent(&self.object()); });
  EXPECT_EQ(world().Find("/Keeper"), keeper);
  EXPECT_EQ(CallsOf("keeper:Update"), 3) << "the keeper lives on";
  EXPECT_EQ(CallsOf("keeper:OnDestroy"), 0);
  EXPECT_TRUE(log.Contains("Cannot move /Keeper under /Dying: /Dying is being destroyed"));
}

TEST_F(DestructionWalk, MovingADyingChildOutIsRefused) {
  DestroyWhile([&](Component&) { kidRef->SetParent(nullptr); });
  EXPECT_FALSE(kidRef) << "the child is freed with its parent";
  EXPECT_EQ(CallsOf("kid:OnDestroy"), 1);
  EXPECT_EQ(world().Find("/Kid"), nullptr);
  EXPECT_TRUE(log.Contains("Cannot move /Dying/Kid: it is being destroyed"));
}

TEST_F(DestructionWalk, KeepingTheDyingObjectAliveIsRefused) {
  Ref<Object> dying;
  DestroyWhile([&](Component& self) {
    dying = &self.object();
    world().DontDestroyOnLoad(self.object());
  });
  EXPECT_FALSE(dying);
  EXPECT_TRUE(world().keptRoots().empty());
  EXPECT_TRUE(log.Contains("Cannot keep /Dying alive: it is being destroyed"));
}

TEST_F(DestructionWalk, RootMadeElsewhereLivesOn) {
  DestroyWhile([&](Component&) { world().CreateObject("Fresh").AddComponent<Journal>(calls, "fresh"); });
  EXPECT_NE(world().Find("/Fresh"), nullptr);
  EXPECT_EQ(CallsOf("fresh:Awake"), 1);
  EXPECT_EQ(CallsOf("fresh:Update"), 2);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DestructionWalk, LoadingASceneAtOnceWaitsForTheEndOfTheFrame) {
  DestroyWhile([&](Component&) { world().LoadSceneNow(1); });
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_EQ(CallsOf("kid:OnDestroy"), 1);
  EXPECT_TRUE(log.Contains("LoadSceneNow(1) during a frame: the scene is replaced at the end of the frame"));
}

// The scene replace walks the old scene's roots; a root one of them makes on its way out belongs to
// the old scene, and a destruction it asks for must not outlive the object.
TEST_F(WorldTest, RootMadeWhileTheSceneIsReplacedGoesWithTheOldScene) {
  Log::Capture log;
  world().CreateObject("Doomed").AddComponent<OnDestroyDoes>([&](Component&) {
    world().CreateObject("Straggler").AddComponent<Journal>(calls, "straggler");
  });
  world().LoadScene(1);
  game.StepFrames(2);
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_EQ(world().Find("/Straggler"), nullptr);
  EXPECT_TRUE(calls.empty()) << "the straggler gets no calls";
  EXPECT_TRUE(log.Contains("Straggler was made while the scene is replaced; it is destroyed with the old scene"));
}

TEST_F(WorldTest, DestructionAskedForDuringASceneReplaceIsDroppedWithTheObject) {
  Object& later = world().CreateObject("Later");  // freed after Doomed: roots go last first
  Ref<Object> laterRef(&later);
  world().CreateObject("Doomed").AddComponent<OnDestroyDoes>([&](Component&) { world().Destroy(&later); });
  world().LoadScene(1);
  game.StepFrames(3);
  EXPECT_FALSE(laterRef);
  EXPECT_NE(world().Find("/Second"), nullptr);
}

// The Update pass walks the components; a load at once from inside it would free the caller.
TEST_F(WorldTest, LoadSceneNowFromUpdateReplacesTheSceneAtTheEndOfTheFrame) {
  class Loader : public Journal {
   public:
    using Journal::Journal;
    void Update() override {
      Journal::Update();
      world().LoadSceneNow(1);
      Note("after load");
    }
  };
  world().CreateObject("Loader").AddComponent<Loader>(calls, "loader");
  Log::Capture log;
  game.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"loader:Awake", "loader:OnEnable", "loader:Start", "loader:Update",
                                             "loader:after load", "loader:LateUpdate", "loader:OnDisable",
                                             "loader:OnDestroy"}));
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_TRUE(log.Contains("LoadSceneNow(1) during a frame: the scene is replaced at the end of the frame"));
}

TEST_F(WorldTest, StepFromInsideAFrameIsRefused) {
  struct Stepper : Component {
    void Update() override { world().Step(); }
  };
  world().CreateObject("Stepper").AddComponent<Stepper>();
  Log::Capture log;
  game.StepFrames(2);
  EXPECT_EQ(world().frameCount(), 2);
  EXPECT_EQ(log.Count("Step called from inside a frame; ignored"), 2);
}

// The activation refresh walks children in sibling order; a hook that moves its own object away
// must not make it skip the next sibling.
TEST_F(WorldTest, ShowingAParentWakesEveryChildEvenIfOneMovesAwayInItsOnEnable) {
  struct MovesAway : Component {
    Object* to = nullptr;
    void OnEnable() override { object().SetParent(to); }
  };
  Object& elsewhere = world().CreateObject("Elsewhere");
  Object& parent = world().CreateObject("Parent");
  parent.SetActive(false);
  world().CreateObject("A", &parent).AddComponent<MovesAway>().to = &elsewhere;
  world().CreateObject("B", &parent).AddComponent<Journal>(calls, "b");
  world().CreateObject("C", &parent).AddComponent<Journal>(calls, "c");
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
  EXPECT_NE(world().Find("/Elsewhere/A"), nullptr);
}

}  // namespace
}  // namespace eng::test
