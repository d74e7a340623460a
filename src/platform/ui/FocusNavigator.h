#pragma once
// Keyboard, game-controller and one-switch reach to every control on the screen.
//
// A component on the world's EventSystem object (For() adds it there); the event system runs
// Process in its LateUpdate, after routing the pointer, so a key press and a tap land at the same
// point of the frame. Focusable: shown, enabled, interactable Buttons and Sliders that a press at
// their centre would reach (so a pop-up's backdrop keeps focus inside the pop-up, and an advert or
// service screen above the game holds it), and those scrolled out of a reachable scroll view, which
// scrolls to show them when they take focus.
//
//   Tab / Shift+Tab    the next / previous control in reading order (wrapping round)
//   arrows             the nearest control that way; left and right move a focused slider instead
//   Enter / Space      presses the focused control (the first key press only shows where focus is)
//
// The game controller's d-pad arrives as left, right, "pad up" and "pad down", its A button as
// "return" (EventPump). The ring shows on the first such key and hides on the next touch or click.
// In switch play the focus steps by itself every scanStepSeconds of game time and one key (Space,
// Enter or A) presses.
//
// A round that plays by keys itself lends them each frame (LendKeys, through ChoiceCursor): the
// controls stay as they are, and the ring goes round the round's own choice.
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

class Input;
class Image;

class FocusNavigator : public Component {
 public:
  static constexpr double kDefaultScanStepSeconds = 1.0;
  static constexpr double kFastestScanStepSeconds = 0.25;
  static constexpr double kSlowestScanStepSeconds = 10.0;
  // Pixels between a control's box and its ring, and the ring's thickness.
  static constexpr float kRingGap = 10;
  static constexpr float kRingWidth = 14;

  static FocusNavigator& For(World& world);

  // The press keys of every control and of switch play.
  static bool PressedThisFrame(const Input& input);

  // Switch play; the step is kept within the fastest and slowest paces.
  void SetSwitchScan(bool on, double stepSeconds = kDefaultScanStepSeconds);
  bool switchScan() const { return switchScan_; }
  double scanStepSeconds() const { return scanStepSeconds_; }

  // Whether the ring is drawn now, and round what (design pixels, the control's own box).
  bool ringShown() const;
  Rect ringTarget() const { return ringTarget_; }
  Object* focused() const { return focused_.get(); }

  // For this frame, a round takes the keys; the ring goes round box when shown.
  void LendKeys(std::optional<Rect> box);
  bool keysLent() const { return lentFrame_ == world().frameCount(); }
  // Keys (or switch play) are in use: set on a navigation or press key, cleared by the pointer.
  bool keysInUse() const { return keysInUse_ || switchScan_; }

  void Process();

 private:
  struct Control {
    Object* object;
    Rect box;
  };
  std::vector<Control> Focusable() const;
  bool Reachable(const Object& control, Rect box) const;
  int StepFocus(const std::vector<Control>& controls, int current);
  void Press(Object& control);
  void BringIntoView(Object& control);
  void ShowRing(std::optional<Rect> box);
  void MakeRing();

  bool switchScan_ = false;
  double scanStepSeconds_ = kDefaultScanStepSeconds;
  double lastScanStep_ = 0;
  bool keysInUse_ = false;
  Ref<Object> focused_;
  int64_t lentFrame_ = -1;
  std::optional<Rect> lentBox_;
  Rect ringTarget_;
  Ref<Object> ring_;
};

}  // namespace eng
