/*
 * Checks how objects and components live in the world: references, lookup by path, scene loads,
 * waking, templates, transforms and messages. Many tests look twice, once right after a call and
 * once after a stepped frame, because destruction hides its target at once but frees it at the end
 * of a frame, and scene loads wait for a frame too. The fixture supplies the world, the game to
 * step and the shared list that Journal components write to.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace eng::test {
namespace {

TEST_F(WorldTest, RefsReadEmptyOnceTheTargetIsFreed) {
  Host& host = MakeHost();
  Ref<Object> object(&host.object());
  Ref<Host> component(&host);
  world().Destroy(&host.object());
  EXPECT_EQ(world().Find("/Host"), nullptr) << "a destroyed object is not found";
  game.StepFrames(1);
  // Both references empty themselves, including the one to the component, which was destroyed only
  // through its object.
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
}

// A Ref held as a base type turns into a Ref of a derived type only when its target is one.
TEST_F(WorldTest, RefToABaseConvertsToADerivedOnlyWhenTheTargetIsOne) {
  Host& host = MakeHost();
  const Ref<Component> base(&host);
  const Ref<Host> typed(base);
  EXPECT_EQ(typed.get(), &host);
  EXPECT_FALSE(Ref<Journal>(base)) << "a Host is no Journal";
  EXPECT_FALSE(Ref<Host>(Ref<Component>()));
  world().Destroy(&host);
  game.StepFrames(1);
  EXPECT_FALSE(typed);
  EXPECT_FALSE(base);
  EXPECT_FALSE(Ref<Host>(base)) << "converting a Ref to a freed target gives an empty one";
}

TEST_F(WorldTest, DestroyingOneComponentKeepsTheObject) {
  Host& host = MakeHost();
  Ref<Host> ref(&host);
  world().Destroy(&host);
  // The component is out of reach at once, though its memory is freed by the frame that follows.
  EXPECT_EQ(world().Find("/Host")->GetComponent<Host>(), nullptr);
  game.StepFrames(1);
  EXPECT_FALSE(ref);
  ASSERT_NE(world().Find("/Host"), nullptr);
  EXPECT_TRUE(world().Find("/Host")->components().empty());
}

TEST_F(WorldTest, FindTakesPathsAndSkipsHiddenObjects) {
  Object& a = world().CreateObject("A");
  Object& hiddenB = world().CreateObject("B", &a);
  Object& shownB = world().CreateObject("B", &a);
  world().CreateObject("C", &shownB);
  hiddenB.SetActive(false);
  // The hidden B comes first among the children, so a search that stopped at the first matching
  // name would fail. Hiding A later hides the whole path below it.
  EXPECT_EQ(world().Find("/A/B"), &shownB);
  EXPECT_EQ(world().Find("/A/B/C"), shownB.GetChild(0));
  EXPECT_EQ(world().Find("/A/Missing"), nullptr);
  EXPECT_EQ(world().Find("/"), nullptr);
  a.SetActive(false);
  EXPECT_EQ(world().Find("/A"), nullptr);
  EXPECT_EQ(world().Find("/A/B"), nullptr);
}

TEST_F(WorldTest, FindPrefersKeptAliveObjectsOverTheScenesCopy) {
  Object& survivor = world().CreateObject("Service");
  world().DontDestroyOnLoad(survivor);
  Object& copy = world().CreateObject("Service");
  EXPECT_EQ(world().Find("/Service"), &survivor);
  world().Destroy(&survivor);
  // The kept-alive object stops being found as soon as its destruction is requested, so the
  // scene's copy answers without a frame in between.
  EXPECT_EQ(world().Find("/Service"), &copy);
}

TEST_F(WorldTest, KeptAliveObjectsSurviveBothKindsOfLoad) {
  Object& kept = world().CreateObject("Kept");
  kept.AddComponent<Journal>(calls, "kept");
  world().DontDestroyOnLoad(kept);
  Ref<Object> first(world().Find("/First"));

  // The old scene stays in place until the frame ends, so code running after this call can still
  // use its objects.
  world().LoadScene(1);
  EXPECT_TRUE(first) << "a load at once waits for the end of the frame";
  game.StepFrames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(world().Find("/Second"), nullptr);
  EXPECT_EQ(world().activeSceneName(), "Second");

  // The returned handle is how a caller learns that the load is done; until then the old scene can
  // still be found.
  auto load = world().LoadSceneAsync(0);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(world().Find("/Second"), nullptr);
  game.StepFrames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(world().Find("/Second"), nullptr);
  EXPECT_NE(world().Find("/First"), nullptr);
  EXPECT_EQ(world().Find("/Kept"), &kept);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "kept:OnDestroy"), 0);
}

TEST_F(WorldTest, SceneListAnswersCountAndNames) {
  EXPECT_EQ(world().sceneCount(), 2);
  EXPECT_EQ(world().SceneName(1), "Second");
  // An index past the end gives an empty name, while loading one logs an error and leaves the
  // current scene running.
  EXPECT_EQ(world().SceneName(2), "");
  Log::Capture log;
  world().LoadScene(5);
  EXPECT_TRUE(log.Contains("Scene 5 is not in the build"));
  game.StepFrames(1);
  EXPECT_EQ(world().activeSceneName(), "First");
}

TEST_F(WorldTest, AwakeOfAHiddenObjectWaitsUntilItIsShown) {
  Object& parent = world().CreateObject("Parent");
  parent.SetActive(false);
  Object& child = world().CreateObject("Child", &parent);
  child.AddComponent<Journal>(calls, "c");
  game.StepFrames(2);
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  // Awake and OnEnable run inside SetActive, before any frame. Hiding and showing again later adds
  // OnDisable and OnEnable, but Awake and Start are not repeated.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  game.StepFrames(1);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate",
                                             "c:OnDisable", "c:OnEnable"}));
}

TEST_F(WorldTest, BuilderWiringIsInPlaceBeforeAwake) {
  struct Wired : Component {
    Object* target = nullptr;
    bool sawTarget = false;
    void Awake() override { sawTarget = target != nullptr; }
  };
  Wired* wired = nullptr;
  world().Build([&] {
    Object& a = world().CreateObject("A");
    wired = &a.AddComponent<Wired>();
    // Set after AddComponent has returned, yet Awake must see it: Build holds back waking until
    // the whole lambda has run.
    wired->target = &world().CreateObject("B");
  });
  EXPECT_TRUE(wired->sawTarget);
}

TEST_F(WorldTest, ObjectKeptAliveFromAwakeDoesNotStopLaterRootsWaking) {
  struct KeepMe : Component {
    // Changes how its root is kept while the world is still waking the roots of this build, so
    // that walk must not skip the next one.
    void Awake() override { world().DontDestroyOnLoad(object()); }
  };
  world().Build([&] {
    world().CreateObject("Service").AddComponent<KeepMe>();
    world().CreateObject("After").AddComponent<Journal>(calls, "after");
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"after:Awake", "after:OnEnable"}));
  EXPECT_TRUE(world().Find("/Service")->keptAlive());
}

TEST_F(WorldTest, InstantiatePlacesTheTemplateUnderAParentOrAtAPosition) {
  Template paper = [](World& w) -> Object& {
    Object& root = w.CreateObject("Paper");
    w.CreateObject("Year", &root).localPosition = {1, 2, 0};
    root.AddComponent<Host>();
    return root;
  };
  Object& desk = world().CreateObject("Desk");
  desk.localPosition = {10, 0, 0};
  // Asking for a type returns that component of the new root. The root's local position stays
  // zero, so it lands on the desk at 10, 0, 0.
  Host* onDesk = world().Instantiate<Host>(paper, &desk);
  ASSERT_NE(onDesk, nullptr);
  EXPECT_EQ(onDesk->object().parent(), &desk);
  EXPECT_EQ(onDesk->object().position(), (Vec3{10, 0, 0}));
  Object& loose = world().Instantiate(paper, Vec3{5, 5, 0});
  EXPECT_EQ(loose.parent(), nullptr);
  // The child's own offset of 1, 2 is added to the root's 5, 5.
  EXPECT_EQ(loose.GetChild(0)->position(), (Vec3{6, 7, 0}));
}

TEST_F(WorldTest, TransformComposesParentScaleRotationAndPosition) {
  Object& parent = world().CreateObject("P");
  parent.localPosition = {100, 0, 0};
  parent.localScale = {2, 2, 1};
  parent.localRotation = 90;
  Object& child = world().CreateObject("C", &parent);
  child.localPosition = {10, 0, 0};
  // Scale comes first, then rotation, then position: 10, 0 doubles to 20, 0, turns by 90 degrees
  // to 0, 20, and moves to 100, 20.
  const Vec3 p = child.position();
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // Sets a world position, so the parent's transform has to be undone. The local position becomes
  // 0, 50: doubled, turned and moved, that gives 0, 0 again.
  child.SetPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-4);
  EXPECT_NEAR(child.position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(child.rotation(), 90);
}

TEST_F(WorldTest, SiblingIndexOrdersChildren) {
  Object& parent = world().CreateObject("P");
  Object& a = world().CreateObject("a", &parent);
  Object& b = world().CreateObject("b", &parent);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  // Moving b to the front pushes a back to index 1.
  b.SetSiblingIndex(0);
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  Log::Capture log;
  // This would make a cycle, since a is already a child of parent.
  parent.SetParent(&a);
  EXPECT_TRUE(log.Contains("under its own descendant"));
}

TEST_F(WorldTest, MessageReachesEveryReceiverOnItsObjectAndNothingElse) {
  std::vector<std::string> got;
  Host& first = MakeHost("Target");
  // A second Host on the same object, so that the message has two receivers to reach, in the order
  // they were added.
  Host& second = first.object().AddComponent<Host>();
  Host& elsewhere = MakeHost("Other");
  first.Receive<int>("AddCoins", [&](int n) { got.push_back("first " + std::to_string(n)); });
  second.Receive<int>("AddCoins", [&](int n) { got.push_back("second " + std::to_string(n)); });
  elsewhere.Receive<int>("AddCoins", [&](int n) { got.push_back("elsewhere " + std::to_string(n)); });
  second.Receive("BtnClick", [&] { got.push_back("click"); });

  world().SendMessage(world().Find("/Target"), "AddCoins", 5);
  world().SendMessage(world().Find("/Target"), "BtnClick");
  EXPECT_EQ(got, (std::vector<std::string>{"first 5", "second 5", "click"}));

  got.clear();
  first.object().SetActive(false);
  // An inactive object receives nothing, and a null target is accepted quietly, so the result of
  // Find can be passed on unchecked.
  world().SendMessage(&first.object(), "AddCoins", 1);
  world().SendMessage(nullptr, "AddCoins", 1);
  EXPECT_TRUE(got.empty());
}

TEST_F(WorldTest, MessageWithTheWrongArgumentIsLoggedNotDelivered) {
  Host& host = MakeHost("Target");
  std::vector<float> got;
  // Writes -1 if it is ever called, so a string wrongly delivered as a bool would appear in the
  // list.
  host.Receive<bool>("AfterGame", [&](bool) { got.push_back(-1); });
  host.Receive<float>("Volume", [&](float v) { got.push_back(v); });
  Log::Capture log;
  world().SendMessage(&host.object(), "AfterGame", std::string("yes"));
  world().SendMessage(&host.object(), "Volume", 3);  // an int is fine where a float is asked for
  EXPECT_EQ(got, std::vector<float>{3.0f});
  EXPECT_TRUE(log.Contains("Message AfterGame to /Target expects bool but got string"));
}

}  // namespace
}  // namespace eng::test
