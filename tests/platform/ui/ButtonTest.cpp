/*
 * Scripted pointer input is played against one button, and the tests check its clicks, the picture
 * and tint it draws, and its label. Touch calls only queue input, and StepFrames runs the frames
 * that act on it, so results are read after a step. MakeButton receives the address of a counter,
 * through which clicks are counted.
 */
#include <vector>

#include "platform/gfx/Sprite.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace eng::test {
namespace {

// The button covers x 800..1120 and y 400..560. kIn is its centre, and kOut lies outside on both
// axes.
constexpr Rect kButton{800, 400, 320, 160};
constexpr Vec2 kIn{960, 480};
constexpr Vec2 kOut{200, 900};

// One pointer action per frame.
struct Step {
  enum Kind { Down, Move, Up, Cancel } kind;
  // Cancel does not use this point: it goes to Input by finger id alone.
  Vec2 at;
};

struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  int clicks;
};

class ButtonGestureTest : public UiTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, ClickFiresOnlyForAPressReleasedOverTheButton) {
  int clicks = 0;
  MakeButton(MakeCanvas("Canvas"), "Play", kButton, &clicks);
  for (const Step& s : GetParam().steps) {
    switch (s.kind) {
      case Step::Down: game.TouchDown(s.at); break;
      case Step::Move: game.TouchMove(s.at); break;
      case Step::Up: game.TouchUp(s.at); break;
      case Step::Cancel: game.input().PushFingerCancel(0); break;
    }
    game.StepFrames(1);
  }
  // Two more frames let a late or repeated click arrive before the count is checked.
  game.StepFrames(2);
  EXPECT_EQ(clicks, GetParam().clicks);
}

// The press and the release must both be over the button, and the path between them does not
// matter: leaving and coming back still clicks. The wobble to (1000, 500) stays inside the
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    ::testing::Values(GestureCase{"Tap", {{Step::Down, kIn}, {Step::Up, kIn}}, 1},
                      GestureCase{"SmallWobbleInside", {{Step::Down, kIn}, {Step::Move, {1000, 500}}, {Step::Up, {1000, 500}}}, 1},
                      GestureCase{"DragOutThenRelease", {{Step::Down, kIn}, {Step::Move, kOut}, {Step::Up, kOut}}, 0},
                      GestureCase{"OutAndBackIn", {{Step::Down, kIn}, {Step::Move, kOut}, {Step::Move, kIn}, {Step::Up, kIn}}, 1},
                      GestureCase{"PressOutsideReleaseInside", {{Step::Down, kOut}, {Step::Move, kIn}, {Step::Up, kIn}}, 0},
                      GestureCase{"Cancelled", {{Step::Down, kIn}, {Step::Cancel, kIn}}, 0},
                      GestureCase{"TwoTaps", {{Step::Down, kIn}, {Step::Up, kIn}, {Step::Down, kIn}, {Step::Up, kIn}}, 2}),
    [](const auto& test) { return std::string(test.param.name); });

class ButtonTest : public UiTest {
 protected:
  ButtonTest() : button(MakeButton(MakeCanvas("Canvas"), "Play", kButton, &clicks)) {
    normal = Sprite::Load("sprites/ui/button_teal.svg");
    pressed = Sprite::Load("sprites/ui/button_teal_pressed.svg");
    image().sprite = normal;
    button.pressedSprite = pressed;
  }
  Image& image() { return *button.targetGraphic(); }

  int clicks = 0;
  Button& button;
  SpriteRef normal, pressed;
};

TEST_F(ButtonTest, PressedPictureShowsOnlyWhilePressedAndOverTheButton) {
  // If both sprites failed to load they would compare equal, and the picture checks below would
  // pass without showing anything.
  ASSERT_TRUE(normal && pressed);
  game.TouchDown(kIn);
  game.StepFrames(1);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image().activeSprite(), pressed);

  game.TouchMove(kOut);
  game.StepFrames(1);
  // Leaving the button ends the pressed look but not the gesture: moving back shows the pressed
  // picture again, and the release then counts as a click.
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(image().activeSprite(), normal);

  game.TouchMove(kIn);
  game.StepFrames(1);
  EXPECT_EQ(image().activeSprite(), pressed);

  game.TouchUp(kIn);
  game.StepFrames(1);
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(image().activeSprite(), normal);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SpriteChangedByAClickListenerStays) {
  const SpriteRef muted = Sprite::Load("sprites/ui/back.svg");
  // The listener runs at the release, just when the pressed picture gives way to the normal one. A
  // button that put back a remembered sprite at that moment would undo the listener's change.
  button.AddListener([&] { image().sprite = muted; });
  game.Tap(kIn);
  EXPECT_EQ(image().activeSprite(), muted);
}

TEST_F(ButtonTest, NonInteractableButtonIsGreyedAndIgnoresTaps) {
  button.interactable = false;
  // The tint follows the flag when a frame runs, so a step is needed after each change before the
  // colour is read.
  game.StepFrames(1);
  EXPECT_EQ(image().drawColor(), button.disabledTint);
  game.Tap(kIn);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isPressed());

  button.interactable = true;
  game.StepFrames(1);
  EXPECT_EQ(image().drawColor(), Color{});
  game.Tap(kIn);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TurningNonInteractableMidPressCancelsTheClick) {
  game.TouchDown(kIn);
  game.StepFrames(1);
  // The press was accepted while the button was still interactable. Turning the flag off must drop
  // it, so a release over the button no longer counts.
  button.interactable = false;
  game.StepFrames(1);
  game.TouchUp(kIn);
  game.StepFrames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ListenerMayDestroyTheButtonItClicked) {
  // The button is destroyed from inside its own click call. After the tap the button reference may
  // not be used, so the test looks the object up by path.
  button.AddListener([&] { world().Destroy(&button.object()); });
  game.Tap(kIn);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game.Find("/Canvas/Play"), nullptr);
  game.Tap(kIn);  // nothing there any more, and nothing breaks
}

TEST_F(ButtonTest, LabelIsTheFirstTextBelowTheButton) {
  EXPECT_EQ(button.Label(), "");
  // The label is added after the first call to Label, so the text has to be looked up on each call
  // and not remembered.
  Object& label = world().CreateObject("Label", &button.object());
  label.AddComponent<Text>().text = "Shop";
  EXPECT_EQ(button.Label(), "Shop");
}

}  // namespace
}  // namespace eng::test
