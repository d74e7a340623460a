#include "run/SwipeDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessGame.h"
#include "names/GameNames.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace {

// Writes one letter per swipe it receives (U, D, L, R). The scene carries a bare run controller, so
// the start-up does not send it back to the menu; with no time limit no clock runs.
class SwipeRecorder : public MiniGame {
 public:
  std::string swipes;
  SwipeRecorder() { timeLimit = 0; }
  void Init() override {}
  void SwipeUp() override { swipes += 'U'; }
  void SwipeDown() override { swipes += 'D'; }
  void SwipeLeft() override { swipes += 'L'; }
  void SwipeRight() override { swipes += 'R'; }
};

enum class Edge { Down, Move, Up };

struct FingerEvent {
  Edge edge;
  eng::Vec2 position;
  int finger = 0;
};

// One frame's events.
using Frame = std::vector<FingerEvent>;

// Finger 0 moving from `from` to `to` in `moves` equal steps, one per frame.
std::vector<Frame> Moves(eng::Vec2 from, eng::Vec2 to, int moves) {
  std::vector<Frame> frames;
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    frames.push_back({{Edge::Move, from + (to - from) * t}});
  }
  return frames;
}

// Finger 0 down at the first point, then moving through the others.
std::vector<Frame> Path(std::vector<eng::Vec2> points, int movesPerLeg) {
  std::vector<Frame> frames{{{Edge::Down, points.front()}}};
  for (size_t i = 1; i < points.size(); ++i) {
    const auto leg = Moves(points[i - 1], points[i], movesPerLeg);
    frames.insert(frames.end(), leg.begin(), leg.end());
  }
  return frames;
}

struct DragCase {
  const char* name;
  bool onlyAfterRelease;
  std::vector<Frame> moving;  // everything before the lift-off
  Frame release;
  std::string whileMoving;  // swipes recognised before the lift-off
  std::string total;        // swipes after it
};

class SwipeDetectorTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(SwipeDetectorTest, RecognisesTheSwipesOfADrag) {
  const DragCase& c = GetParam();
  SwipeRecorder* recorder = nullptr;
  eng::HeadlessGame game({{"Swipes", [&](eng::World& world) {
                             world.CreateObject(names::kGlobalManager).AddComponent<GameManager>();
                             eng::Object& o = world.CreateObject(names::kLocalManager);
                             recorder = &o.AddComponent<SwipeRecorder>();
                             o.AddComponent<SwipeDetector>().detectSwipeOnlyAfterRelease = c.onlyAfterRelease;
                           }}});
  game.Start();
  game.StepFrames(1);

  auto play = [&](const Frame& frame) {
    for (const FingerEvent& e : frame) {
      switch (e.edge) {
        case Edge::Down: game.TouchDown(e.position, e.finger); break;
        case Edge::Move: game.TouchMove(e.position, e.finger); break;
        case Edge::Up: game.TouchUp(e.position, e.finger); break;
      }
    }
    game.StepFrames(1);
  };
  for (const Frame& frame : c.moving) play(frame);
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->swipes, c.whileMoving);
  play(c.release);
  game.StepFrames(2);
  EXPECT_EQ(recorder->swipes, c.total);
}

const std::vector<DragCase> kDrags = {
    {"UpTwentyFiveWithTenAcrossSwipesOnceWhileMoving", false, Path({{500, 500}, {510, 525}}, 5),
     {{Edge::Up, {510, 525}}}, "U", "U"},
    {"ReleaseFarEnoughAfterASwipeAddsOne", false, Path({{500, 500}, {510, 525}}, 5),
     {{Edge::Up, {510, 551}}}, "U", "UU"},
    {"ExactlyTheThresholdIsNoSwipe", false, Path({{500, 500}, {520, 500}}, 4), {{Edge::Up, {520, 500}}}, "",
     ""},
    {"ExactlyTheThresholdDownIsNoSwipe", false, Path({{500, 500}, {500, 480}}, 4),
     {{Edge::Up, {500, 480}}}, "", ""},
    {"PerfectDiagonalIsNoSwipe", false, Path({{500, 500}, {530, 470}}, 3), {{Edge::Up, {530, 470}}}, "", ""},
    {"DownAndLeftTakeTheirDirection", false,
     Path({{500, 500}, {495, 470}, {460, 468}}, 1), {{Edge::Up, {460, 468}}}, "DL",
     "DL"},
    {"LongDragSwipesOncePerStretchOverTheThreshold", false, Path({{100, 500}, {200, 500}}, 10),
     {{Edge::Up, {200, 500}}}, "RRR", "RRR"},
    {"OnlyAfterReleaseWanderingDragEndingNearItsStartGivesNone", true,
     Path({{500, 500}, {400, 500}, {505, 500}}, 5),
     {{Edge::Up, {505, 500}}}, "", ""},
    {"OnlyAfterReleaseLongDragGivesOneSwipeOnLiftOff", true, Path({{100, 500}, {200, 500}}, 10),
     {{Edge::Up, {200, 500}}}, "", "R"},
    // Two fingers share the reference point: the second finger's touch-down becomes the first one's origin.
    {"TwoFingersShareOneReferencePoint", false,
     {{{Edge::Down, {100, 500}, 0}, {Edge::Down, {500, 500}, 1}}, {{Edge::Move, {110, 500}, 0}}},
     {{Edge::Up, {110, 500}, 0}, {Edge::Up, {500, 500}, 1}}, "L", "LR"},
};

INSTANTIATE_TEST_SUITE_P(Drags, SwipeDetectorTest, ::testing::ValuesIn(kDrags),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
