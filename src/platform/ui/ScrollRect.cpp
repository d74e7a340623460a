/*
 * Scrolls by comparing the screen boxes of content and viewport and moving content's
 * anchoredPosition. BeginDrag, Drag and EndDrag follow the pointer and measure velocity, which
 * Update spends as a glide once the drag is over. Both paths go through MoveContent, which clamps
 * to the view and notifies, while SetNormalizedPosition writes the position itself, whatever axes
 * are enabled.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

RectTransform* BoxOf(const Ref<Object>& o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// How far content must move along one axis (screen pixels) to leave no gap in the view. Content
// shorter than the view rests at the view's low edge (left), or its high edge (top) when highAligned.
float AxisClamp(float contentMin, float contentMax, float viewMin, float viewMax, bool highAligned) {
  if (contentMax - contentMin <= viewMax - viewMin) return highAligned ? viewMax - contentMax : viewMin - contentMin;
  // From here content is longer than the view, so it can leave a gap at one end at most, and the
  // order of these two tests does not matter.
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

float Normalized(float contentMin, float contentSize, float viewMin, float viewSize) {
  const float spare = contentSize - viewSize;
  if (spare <= 0) return 0;
  // Content 1000 wide starting at -200 in a view 600 wide from 0 has 400 to spare, so it stands at
  // 200 / 400 = 0.5.
  return std::clamp((viewMin - contentMin) / spare, 0.0f, 1.0f);
}

}  // namespace

Rect ScrollRect::ViewRect() const {
  if (const RectTransform* box = BoxOf(viewport)) return box->ScreenRect();
  if (const auto* own = object().GetComponent<RectTransform>()) return own->ScreenRect();
  return {};
}

Vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* box = BoxOf(content);
  if (!box) return {};
  const Rect c = box->ScreenRect(), v = ViewRect();
  return {Normalized(c.x, c.width, v.x, v.width), Normalized(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* box = BoxOf(content);
  if (!box) return;
  const Rect c = box->ScreenRect(), v = ViewRect();
  Vec2 delta;
  // The inverse of Normalized: find where the low edge belongs, then subtract where it is. An axis
  // on which content fits keeps its place.
  if (c.width > v.width) delta.x = (v.x - std::clamp(position.x, 0.0f, 1.0f) * (c.width - v.width)) - c.x;
  if (c.height > v.height) delta.y = (v.y - std::clamp(position.y, 0.0f, 1.0f) * (c.height - v.height)) - c.y;
  const Vec2 scale = box->ParentScreenScale();
  // The delta is in screen pixels but anchoredPosition is in the parent's: under a parent scale of
  // 2, 10 screen pixels add 5. A zero scale adds nothing instead of dividing by zero.
  box->anchoredPosition = box->anchoredPosition + Vec2{SafeDivide(delta.x, scale.x), SafeDivide(delta.y, scale.y)};
  NotifyChanged();
}

Vec2 ScrollRect::ClampOffset() const {
  const RectTransform* box = BoxOf(content);
  if (!box) return {};
  const Rect c = box->ScreenRect(), v = ViewRect();
  Vec2 offset;
  if (horizontal) offset.x = AxisClamp(c.xMin(), c.xMax(), v.xMin(), v.xMax(), false);
  if (vertical) offset.y = AxisClamp(c.yMin(), c.yMax(), v.yMin(), v.yMax(), true);
  return offset;
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
  RectTransform* box = BoxOf(content);
  if (!box) return;
  if (!horizontal) screenDelta.x = 0;
  if (!vertical) screenDelta.y = 0;
  const Vec2 before = box->anchoredPosition;
  const Vec2 scale = box->ParentScreenScale();
  auto shift = [&](Vec2 d) {
    box->anchoredPosition = box->anchoredPosition + Vec2{SafeDivide(d.x, scale.x), SafeDivide(d.y, scale.y)};
  };
  shift(screenDelta);
  // ClampOffset measures the box where it now stands, so the shift must come first.
  const Vec2 back = ClampOffset();
  shift(back);
  // Gliding into an edge stops there.
  if (back.x != 0) velocity.x = 0;
  if (back.y != 0) velocity.y = 0;
  // Compares the position after both shifts, so listeners hear of the net change only.
  if (!(box->anchoredPosition == before)) NotifyChanged();
}

void ScrollRect::NotifyChanged() {
  if (onValueChanged.empty()) return;
  const Vec2 position = normalizedPosition();
  // Iterates over a copy, since a listener may add or remove listeners while the loop runs.
  const auto listeners = onValueChanged;
  for (const auto& fn : listeners) {
    if (fn) fn(position);
  }
}

void ScrollRect::BeginDrag(Vec2 screen) {
  if (!BoxOf(content)) return;
  dragging_ = true;
  lastPointer_ = screen;
  lastDragFrame_ = world().frameCount();
  velocity = {};
}

void ScrollRect::Drag(Vec2 screen) {
  if (!dragging_) return;
  RectTransform* box = BoxOf(content);
  if (!box) return;
  const Vec2 before = box->ScreenRect().min();
  MoveContent(screen - lastPointer_);
  lastPointer_ = screen;
  // Several pointer events can fall in one frame, hence at least 1. After a pause the count covers
  // the idle frames too, which lowers the measured speed.
  const int64_t frames = std::max<int64_t>(1, world().frameCount() - lastDragFrame_);
  lastDragFrame_ = world().frameCount();
  // Speed follows the pointer with a little smoothing, so one jerky frame does not fling the list.
  const float dt = static_cast<float>(frames) * world().deltaTime();
  // Taken from the box rather than the pointer, so pulling against an edge counts as standing
  // still.
  const Vec2 moved = box->ScreenRect().min() - before;
  const Vec2 now = moved * (1 / dt);
  // A step of 0.02 s moves velocity a fifth of the way to the new speed; from 0.1 s on it takes
  // the new speed whole.
  const float k = std::min(1.0f, dt * 10);
  velocity = velocity + (now - velocity) * k;
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  if (!inertia) velocity = {};
}

void ScrollRect::Update() {
  if (dragging_ || !inertia || (velocity.x == 0 && velocity.y == 0)) return;
  const float dt = world().deltaTime();
  // The power makes the slowdown independent of frame rate: at 0.135, two steps of 0.5 s keep
  // about 0.367 each, which multiplies back to 0.135.
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity = velocity * keep;
  // Decay by a factor only creeps towards zero, so under one pixel per second the axis is stopped.
  if (std::abs(velocity.x) < 1) velocity.x = 0;
  if (std::abs(velocity.y) < 1) velocity.y = 0;
  MoveContent(velocity * dt);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

}  // namespace eng
