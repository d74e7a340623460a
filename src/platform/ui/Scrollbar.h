#pragma once
// A bar with a handle that shows a scroll position: value 0..1 along the bar (left to right, or bottom
// to top when vertical), size 0..1 the handle's share of the bar. Dragging the handle changes value.
#include <functional>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class Scrollbar : public Component {
 public:
  float value = 0;
  float size = 0.2f;
  bool vertical = false;
  bool interactable = true;
  Ref<Object> handleRect;
  std::vector<std::function<void(float)>> onValueChanged;

  // Clamped to 0..1; fires onValueChanged when the value changes.
  void SetValue(float value);

  // Pointer events from the EventSystem.
  void PointerDown(Vec2 screen);
  void Drag(Vec2 screen);
  void PointerUp() { dragging_ = false; }

  void Update() override;

 private:
  float ValueAt(Vec2 screen) const;
  void UpdateVisuals();

  bool dragging_ = false;
  float grabOffset_ = 0;
};

}  // namespace eng
