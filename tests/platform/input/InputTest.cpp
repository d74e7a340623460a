/*
 * These tests push raw finger, mouse, key and focus events into an Input, then call BeginFrame,
 * which turns the queued events into the state that the getters report for that frame. A pushed
 * event shows nothing until the next BeginFrame. When two events in one frame would hide each
 * other, such as a press and its release, the later one is held back for the following frame, so
 * the tests step frame by frame and check what each one reports.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace eng {
namespace {

TEST(InputTest, QuickTapIsSplitOverTwoFramesSoNoPhaseIsLost) {
  Input input;
  input.PushFingerDown(3, {10, 20});
  // The release is already queued when the first frame begins. That frame reports only the press,
  // and the release waits for the second one.
  input.PushFingerUp(3, {12, 20});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch reports where the finger lifted, (12, 20), not where it went down.
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{12, 20}));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // An ended touch stays listed for exactly the frame that reports the end, so code that polls
  // once per frame gets to see it.
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, MovesMergeWithinAFrameAndStillTouchesAreStationary) {
  Input input;
  input.PushFingerDown(0, {0, 0});
  input.BeginFrame();
  input.PushFingerMove(0, {5, 0});
  // Merged moves keep only the last position. The delta runs from the previous frame's position,
  // so it is (9, 4) - (0, 0) = (9, 4), not the last step of (4, 4).
  input.PushFingerMove(0, {9, 4});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{9, 4}));
  // A finger that sends no event is still down, so the touch stays in the list with a phase of its
  // own.
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

// A finger (or the mouse) that goes down and moves within one frame: the frame it begins reports
// where it went down, so a swipe keeps its start; the move shows in the next frame.
struct QuickMoveCase {
  const char* name;
  // Plain function pointers are enough because the lambdas that fill them capture nothing.
  void (*down)(Input&, Vec2);
  void (*move)(Input&, Vec2);
  void (*up)(Input&, Vec2);
};

class QuickMoveTest : public ::testing::TestWithParam<QuickMoveCase> {};

TEST_P(QuickMoveTest, TouchBeganAndMovedInOneFrameBeginsWhereItWentDown) {
  const QuickMoveCase& c = GetParam();
  Input input;
  c.down(input, {100, 200});
  c.move(input, {130, 200});
  c.move(input, {160, 205});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{100, 200}));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{160, 205}));
  // The delta is measured from the reported start and covers both moves: (160, 205) - (100, 200) =
  // (60, 5).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{60, 5}));
  // The moves held back from the first frame are used up in the second, so nothing trails into a
  // third.
  EXPECT_FALSE(input.hasPendingEvents());
}

// A whole flick inside one frame still reads as a start and an end: down, then up further on.
TEST_P(QuickMoveTest, FlickWithinOneFrameKeepsItsStartAndItsEnd) {
  const QuickMoveCase& c = GetParam();
  Input input;
  c.down(input, {500, 300});
  c.move(input, {500, 360});
  // The lift is at a point no move reported. The end frame takes its position from the lift, and
  // its delta spans the whole flick: 420 - 300 = 120. The move to 360 gets no frame of its own.
  c.up(input, {500, 420});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{500, 300}));
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{500, 420}));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 120}));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// The same two tests run for a finger and for the mouse. Finger 2 is the only touch, so it sits at
// index 0 and drives mouse button 0 whatever its id.
INSTANTIATE_TEST_SUITE_P(
    Pointers, QuickMoveTest,
    ::testing::Values(QuickMoveCase{"Finger", [](Input& i, Vec2 p) { i.PushFingerDown(2, p); },
                                    [](Input& i, Vec2 p) { i.PushFingerMove(2, p); },
                                    [](Input& i, Vec2 p) { i.PushFingerUp(2, p); }},
                      QuickMoveCase{"Mouse", [](Input& i, Vec2 p) { i.PushMouseButton(true, p); },
                                    [](Input& i, Vec2 p) { i.PushMouseMove(p); },
                                    [](Input& i, Vec2 p) { i.PushMouseButton(false, p); }}),
    [](const ::testing::TestParamInfo<QuickMoveCase>& test) { return test.param.name; });

TEST(InputTest, MouseActsAsAFingerAndAsThePrimaryPointer) {
  Input input;
  // A move with no button held does not delay the press queued behind it: both are taken in the
  // same frame.
  input.PushMouseMove({100, 100});
  input.PushMouseButton(true, {100, 100});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFinger);
  EXPECT_TRUE(input.GetMouseButton(0));
  input.PushMouseMove({150, 90});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.mousePosition(), (Vec2{150, 90}));
  input.PushMouseButton(false, {150, 90});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputTest, TouchDrivesThePrimaryPointer) {
  Input input;
  input.PushFingerDown(1, {300, 400});
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{300, 400}));
}

TEST(InputTest, KeysPressAndReleaseOnSeparateFrames) {
  Input input;
  input.PushKey("up", true);
  input.PushKey("up", false);
  // This press belongs to another key, yet it waits as well, because it is queued behind the
  // held-back release of "up". Letting it pass would change the order in which the events
  // happened.
  input.PushKey("down", true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("up"));
  EXPECT_FALSE(input.GetKeyUp("up"));
  EXPECT_FALSE(input.GetKeyDown("down")) << "events after a held-back one keep their order";
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp("up"));
  EXPECT_TRUE(input.GetKeyDown("down"));
  // GetKey tells whether a key is held, while GetKeyDown and GetKeyUp tell what changed in this
  // frame.
  EXPECT_TRUE(input.GetKey("down"));
  EXPECT_FALSE(input.GetKey("up"));
}

TEST(InputTest, FocusChangeLastsOneFrame) {
  Input input;
  input.PushFocus(true);
  input.BeginFrame();
  // The optional has three states: focus gained, focus lost, and no change in this frame. A plain
  // bool could not tell the last two apart.
  EXPECT_EQ(input.focusChange(), std::optional<bool>(true));
  input.BeginFrame();
  EXPECT_FALSE(input.focusChange().has_value());
}

}  // namespace
}  // namespace eng
