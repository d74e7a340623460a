/*
 * Runs scripts against a headless game and checks what input they send, on which step, and how
 * they end. Run parses a script, installs hooks that record events as strings, then alternates
 * BeforeStep with one game frame, so the nested vector it returns is a timeline with one entry per
 * step. Locate is tested directly on canvases, buttons and plain objects built in the fixture's
 * world. The log tests make their own runner, because they write log lines between its
 * construction and its later steps.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/gfx/Camera.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// What the runner sends, one string per event, grouped by the step it was sent before.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The scene builds nothing, so each test starts with only this camera, through which Locate
  // turns world positions into screen points.
  ScriptRunnerTest() : game({{"Scene", [](World&) {}}}) {
    game.Start();
    Object& camera = world().CreateObject("Camera");
    camera.AddComponent<Camera>();
  }

  World& world() { return game.world(); }

  Object& AddCanvas(const std::string& name, int order) {
    Object& o = world().CreateObject(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
  }

  // With both anchors at {0, 0} and the pivot in the middle, centre is the button's place in
  // canvas coordinates, so a test can expect Locate to return it unchanged.
  Object& AddButton(Object& canvas, const std::string& name, const std::string& label, Vec2 centre) {
    Object& o = world().CreateObject(name, &canvas);
    o.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {200, 120});
    o.AddComponent<Image>();
    o.AddComponent<Button>();
    // The words sit on a child object, so finding a button by its label means matching the Text
    // below it. The child is stretched over the button and shares its centre.
    Object& text = world().CreateObject("Label", &o);
    text.AddComponent<RectTransform>().Stretch();
    text.AddComponent<Text>().text = label;
    return o;
  }

  // Runs the script to its end (at most limit steps); returns the events per step.
  std::vector<std::vector<std::string>> Run(const std::string& text, int limit = 200) {
    auto script = ParseScript(text);
    EXPECT_TRUE(script.has_value()) << script.error().message;
    runner = std::make_unique<ScriptRunner>(std::move(*script));
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> current;
    // The cast cuts coordinates towards zero, so a point that came out as 9.99 would read 9 and
    // fail a comparison with 10.
    auto at = [](Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); };
    ScriptRunner::Hooks hooks;
    hooks.finger = [&](int finger, ScriptRunner::FingerPhase phase, Vec2 p) {
      // The phase is used as an index, so these names must keep the order of FingerPhase's
      // enumerators.
      const char* name[] = {"down", "move", "up"};
      current.push_back(std::string(name[static_cast<int>(phase)]) + " " + at(p) + " #" + std::to_string(finger));
    };
    hooks.mouse = [&](bool down, Vec2 p) { current.push_back(std::string(down ? "press " : "release ") + at(p)); };
    hooks.key = [&](const std::string& key, bool down) { current.push_back(std::string(down ? "key down " : "key up ") + key); };
    hooks.screenshot = [&](const std::filesystem::path& file) -> eng::Expected<void, std::string> {
      current.push_back("shot " + file.string());
      return {};
    };
    // The hooks capture Run's local variables by reference. Once Run has returned, the runner is
    // there to be asked for its exit code, not to be stepped again.
    runner->SetHooks(hooks);
    for (int i = 0; i < limit && !runner->finished(); ++i) {
      runner->BeforeStep(world());
      // The call that ends the script gets no frame and no entry of its own here. Events sent
      // during that call are still in current and are added after the loop.
      if (runner->finished()) break;
      steps.push_back(current);
      current.clear();
      game.StepFrames(1);
    }
    if (!current.empty()) steps.push_back(current);
    return steps;
  }

  HeadlessGame game;
  std::unique_ptr<ScriptRunner> runner;
};

using Steps = std::vector<std::vector<std::string>>;

TEST_F(ScriptRunnerTest, EachCommandTakesTheFramesItNeeds) {
  const Steps steps = Run(
      "tap 10 20\n"
      "frames 2\n"
      "key up\n"
      "drag 0 0 30 0 0.05\n"
      "down 5 5 1\n"
      "up 5 5 1\n"
      "click 7 8\n");
  // At 60 steps a second, 0.05 s is 3 frames, so the drag from x 0 to 30 moves 10 a frame, and the
  // finger lifts on a further step. Tap and click leave an empty step between press and release,
  // while key goes down and up on neighbouring steps. A command that took one frame more would
  // shift everything after it.
  const Steps expected = {
      {"down 10,20 #0"}, {}, {"up 10,20 #0"},          // tap
      {}, {},                                          // frames 2
      {"key down up"}, {"key up up"},                  // key
      {"down 0,0 #0"}, {"move 10,0 #0"}, {"move 20,0 #0"}, {"move 30,0 #0"}, {"up 30,0 #0"},  // drag, 3 frames
      {"down 5,5 #1"}, {"up 5,5 #1"},
      {"press 7,8"}, {}, {"release 7,8"},
  };
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(runner->exitCode(), std::nullopt) << "a script that runs out has no exit code of its own";
}

TEST_F(ScriptRunnerTest, ALabelMeansTheTopmostShownButtonReadingIt) {
  Object& low = AddCanvas("Low", 0);
  Object& high = AddCanvas("High", 5);
  AddButton(high, "Top", "Play", {1500, 300});
  AddButton(low, "Under", "Play", {300, 300});
  AddButton(low, "Other", "Quit", {900, 300});
  game.StepFrames(1);
  // Both canvases hold a button reading Play; sorting order 5 beats 0, so the answer is at x 1500
  // and not 300.
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Label, {}, "Play"}), std::optional<Vec2>(Vec2{1500, 300}));
  // No frame is stepped after hiding the canvas: Locate has to see the change at once and fall
  // back to the lower button.
  high.SetActive(false);
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Label, {}, "Play"}), std::optional<Vec2>(Vec2{300, 300}));
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Label, {}, "Nope"}), std::nullopt);
}

TEST_F(ScriptRunnerTest, APathMeansAUiBoxCentreOrAWorldPositionThroughTheCamera) {
  Object& canvas = AddCanvas("Canvas", 0);
  AddButton(canvas, "Go", "Go", {400, 200});
  Object& thing = world().CreateObject("Thing");
  thing.localPosition = {1, -2, 0};  // 100 pixels a unit around the middle
  Object& far = world().CreateObject("Far");
  far.localPosition = {50, 0, 0};
  game.StepFrames(1);
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Path, {}, "/Canvas/Go"}), std::optional<Vec2>(Vec2{400, 200}));
  // The middle of the 1920 x 1080 screen is 960, 540, so one unit right and two down gives 960 +
  // 100 = 1060 and 540 - 200 = 340. Far would land at x 5960, beyond the right edge.
  const auto point = ScriptRunner::Locate(world(), {ScriptTarget::Kind::Path, {}, "/Thing"});
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, 1060, 1e-3);
  EXPECT_NEAR(point->y, 340, 1e-3);
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Path, {}, "/Far"}), std::nullopt) << "off screen";
  EXPECT_EQ(ScriptRunner::Locate(world(), {ScriptTarget::Kind::Path, {}, "/Missing"}), std::nullopt);
}

TEST_F(ScriptRunnerTest, AMissingTargetStopsTheRunWithCodeThreeAndNamesIt) {
  const Steps steps = Run("frames 1\ntap @/Nowhere\ntap 1 1\n");
  EXPECT_EQ(runner->exitCode(), std::optional<int>(ScriptRunner::kFailed));
  EXPECT_TRUE(game.log().Contains("Script line 2: @/Nowhere is not on screen"));
  for (const auto& step : steps) EXPECT_TRUE(step.empty()) << "nothing after the failure is sent";
}

TEST_F(ScriptRunnerTest, ExpectLogLooksAtEveryLineSinceTheRunnerWasMade) {
  auto script = ParseScript("expect-log early bird\nexpect-log never written\n");
  ASSERT_TRUE(script.has_value());
  ScriptRunner early(std::move(*script));
  // Written after the runner is made but before its first step, a stretch that a runner listening
  // only from BeforeStep on would miss.
  Log::Info("the early bird line");
  early.BeforeStep(world());
  EXPECT_EQ(early.exitCode(), std::optional<int>(ScriptRunner::kFailed));
  EXPECT_TRUE(game.log().Contains("Script line 2: no log line so far contains \"never written\""));
  EXPECT_FALSE(game.log().Contains("Script line 1"));
}

// An answer from a server comes in real time, while a headless game's frames race ahead: wait-log
// lets frames go by until the line is there, and fails with the line number when it never comes.
TEST_F(ScriptRunnerTest, WaitLogLetsFramesPassUntilItsLineIsWritten) {
  // The log line written below repeats the "# late", so it matches with the # read as part of the
  // text and not as the start of a comment.
  auto script = ParseScript("wait-log signed in # late\nframes 1\nwait-log \"never written\"\n");
  ASSERT_TRUE(script.has_value());
  ScriptRunner waiting(std::move(*script));
  // The limit applies to both wait-log commands, so the three frames below must pass within it
  // too. The failure message gives it in milliseconds: 0.05 s reads as 50 ms.
  waiting.SetWaitLogSeconds(0.05);
  for (int frame = 0; frame < 3; ++frame) {
    waiting.BeforeStep(world());
    EXPECT_FALSE(waiting.finished()) << "frame " << frame << ": the line is not written yet";
    game.StepFrames(1);
  }
  Log::Info("player signed in # late, at last");
  waiting.BeforeStep(world());  // the line is there: on to frames 1
  game.StepFrames(1);
  EXPECT_FALSE(game.log().Contains("Script line 1"));
  const auto start = std::chrono::steady_clock::now();
  // Bounded by the clock and not by a number of frames, since headless frames run faster than real
  // time and no fixed count is sure to cover the 50 ms. The 10 seconds keep a runner that never
  // gives up from hanging the test.
  while (!waiting.finished() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    waiting.BeforeStep(world());
    game.StepFrames(1);
  }
  EXPECT_EQ(waiting.exitCode(), std::optional<int>(ScriptRunner::kFailed));
  EXPECT_TRUE(game.log().Contains("Script line 3: no log line contained \"never written\" within 50 ms"));
}

TEST_F(ScriptRunnerTest, ScreenshotsAndQuitTakeNoFrame) {
  // Both screenshots and the quit are handled in one BeforeStep, so Run leaves its loop before
  // stepping a frame and adds the two events as a single entry. Reaching frames 10 would have
  // added more entries.
  const Steps steps = Run("screenshot a.png\nscreenshot b.png\nquit\nframes 10\n");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], (std::vector<std::string>{"shot a.png", "shot b.png"}));
  EXPECT_EQ(runner->exitCode(), std::optional<int>(0));
}

}  // namespace
}  // namespace eng
