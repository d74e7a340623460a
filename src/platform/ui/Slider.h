#pragma once
// A value between minValue and maxValue, shown left to right: fillRect's right anchor and
// handleRect's anchors follow the value inside their parents' boxes. Dragging moves the handle under
// the pointer; pressing the track elsewhere jumps the value there first.
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

class Slider : public Component {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<Object> fillRect, handleRect;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const;
  // Clamped to the range and rounded when wholeNumbers; fires onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  // Pointer events from the EventSystem.
  void PointerDown(Vec2 screen);
  void Drag(Vec2 screen);
  void PointerUp();
  bool isDragging() const { return dragging_; }

  void Awake() override;
  void Update() override;

 private:
  float Constrain(float v) const;
  Rect TrackRect() const;
  void UpdateVisuals();

  float value_ = 0;
  bool dragging_ = false;
  float grabOffset_ = 0;  // pointer x minus handle centre x at the press
};

}  // namespace eng
