#pragma once
// Routes the primary pointer (a touch, or the mouse acting as one) to the UI, once per frame.
//
// A component, one per world, on a kept-alive object named "EventSystem" that For() (and every Canvas
// as it wakes, through EnsureEventSystem.h) creates on first use. Routing happens in its LateUpdate:
// after every Update, timer and routine of the frame, so a click, a slider change or a scroll lands at
// the same point of every frame, whichever scene built the UI. Layout groups are brought up to date
// just before.
//
// Hit test (RaycastUI): canvases from the highest sortingOrder down (ties: the later one first); within
// a canvas the last drawn first (children before their parent, later siblings before earlier). A
// candidate is a shown object with a RectTransform whose box holds the point and that has an enabled
// Image with raycastTarget (or a Text with raycastTarget). Skipped: hidden subtrees, subtrees under a
// CanvasGroup with alpha 0 or blocksRaycasts off, parts of a scroll view outside its viewport, and
// candidates whose nearest control (Button, Slider, Scrollbar) is not interactable or disabled or that
// sit under a CanvasGroup with interactable off.
//
// A press goes to the controls found by walking up from the hit object: the first PointerDownTrigger,
// the first Button/Slider/Scrollbar, and the first ScrollRect. Slider and Scrollbar take the drag at
// once; a ScrollRect takes it once the pointer has moved dragThreshold pixels, cancelling a button press.
//
// After the pointer, the FocusNavigator on the same object routes the keys (FocusNavigator.h).
#include "platform/core/World.h"

namespace eng {

class Button;
class Slider;
class Scrollbar;
class ScrollRect;
class PointerDownTrigger;

class EventSystem : public Component {
 public:
  static EventSystem& For(World& world);

  Object* RaycastUI(Vec2 screen) const;
  bool IsPointerOverUI(Vec2 screen) const { return RaycastUI(screen) != nullptr; }

  // One routing pass over this frame's input.
  void Process();
  // Lays the canvases out, then routes.
  void LateUpdate() override;

  float dragThreshold = 10;  // design pixels
  Object* pressedObject() const { return pressHit_.get(); }

 private:
  void BeginPress(Vec2 screen);
  void MovePress(Vec2 screen);
  void EndPress(Vec2 screen, bool cancelled);
  // Drops every control of the last press.
  void ForgetPress();
  bool Over(Vec2 screen, const Object& control) const;

  bool pressing_ = false;
  Vec2 pressStart_;
  Ref<Object> pressHit_;
  Ref<PointerDownTrigger> trigger_;
  Ref<Button> button_;
  Ref<Slider> slider_;
  Ref<Scrollbar> scrollbar_;
  Ref<ScrollRect> scroll_;
  bool scrolling_ = false;
};

}  // namespace eng
