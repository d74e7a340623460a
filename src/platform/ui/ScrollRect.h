#pragma once
// A scroll view: dragging anywhere on it (also over buttons inside it, once the pointer has moved
// more than the drag threshold) moves content's anchoredPosition along the enabled axes. While dragged
// and while gliding, content stays within its bounds: it may not leave a gap inside the viewport
// (content smaller than the viewport sits at its left or top edge). With inertia the content glides on
// after release, slowing by decelerationRate (the share of speed left after one second). A disabled
// scroll view ignores touches. Positions set by game code are left as they are.
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Rect.h"

namespace eng {

class ScrollRect : public Component {
 public:
  Ref<Object> content;
  Ref<Object> viewport;  // none: the scroll view's own box
  bool horizontal = true, vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity;  // design pixels per second
  std::vector<std::function<void(Vec2)>> onValueChanged;  // with normalizedPosition

  bool isDragging() const { return dragging_; }
  // 0..1 per axis: x 0 = content's left edge at the viewport's left, 1 = right edges together; y 0 =
  // bottom edges together, 1 = top edges together. 0 on an axis where content fits the viewport.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void StopMovement() { velocity = {}; }
  Rect ViewRect() const;

  // Pointer events from the EventSystem.
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag();

  void Update() override;
  void OnDisable() override;

 private:
  void MoveContent(Vec2 screenDelta);
  Vec2 ClampOffset() const;  // screen pixels that bring content back inside its bounds
  void NotifyChanged();

  bool dragging_ = false;
  Vec2 lastPointer_;
  int64_t lastDragFrame_ = 0;
};

}  // namespace eng
