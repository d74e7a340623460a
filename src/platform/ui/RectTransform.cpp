/*
 * Places UI boxes by recursion: a box asks its parent for a frame, up to a canvas or the bare
 * screen, then derives its own from anchors, pivot, offset and scale. The getters read that frame,
 * and nothing is cached, so a changed field shows in the next call and each query walks the chain
 * again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"

namespace eng {
namespace {

constexpr Rect kScreen{0, 0, static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

bool IsCanvasRoot(const Object& o) { return o.GetComponent<Canvas>() != nullptr; }

}  // namespace

const RectTransform* RectTransform::ParentRect(const Object& o) {
  if (IsCanvasRoot(o) || !o.parent()) return nullptr;
  return o.parent()->GetComponent<RectTransform>();
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  // A canvas fills the screen whatever its own settings say.
  if (IsCanvasRoot(object())) {
    return {kScreen.center(), {1, 1}, {-kScreen.width / 2, -kScreen.height / 2, kScreen.width, kScreen.height}};
  }
  // Anchors are taken against local plus origin, so this stand-alone parent counts from the
  // bottom-left corner, while a canvas counts from its centre.
  Frame parent{{0, 0}, {1, 1}, kScreen};  // the screen, in screen pixels
  if (const Object* up = object().parent()) {
    if (const auto* p = up->GetComponent<RectTransform>()) parent = p->ComputeFrame();
  }

  const Rect& box = parent.local;
  const Vec2 lo{box.x + anchorMin.x * box.width, box.y + anchorMin.y * box.height};
  const Vec2 hi{box.x + anchorMax.x * box.width, box.y + anchorMax.y * box.height};
  // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -20 gives 380; when the anchors
  // meet, the span is 0 and sizeDelta is the size.
  const Vec2 size = (hi - lo) + sizeDelta;
  const Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  const Vec2 pivotInParent = anchorPoint + anchoredPosition;

  const Vec3 ownScale = object().localScale;
  Frame f;
  // The offset is in the parent's pixels, so only the parent's scale applies. The box's own scale
  // enters below, which keeps the pivot still while the box grows.
  f.origin = parent.origin + Mul(parent.scale, pivotInParent);
  f.scale = Mul(parent.scale, {ownScale.x, ownScale.y});
  f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

Rect RectTransform::rect() const { return ComputeFrame().local; }

Rect RectTransform::ScreenRect() const {
  const Frame f = ComputeFrame();
  Vec2 a = f.origin + Mul(f.scale, f.local.min());
  Vec2 b = f.origin + Mul(f.scale, f.local.max());
  // A negative scale mirrors the box; it still covers the same pixels.
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  return Rect::MinMax(a, b);
}

Vec2 RectTransform::ScreenScale() const { return ComputeFrame().scale; }

Vec2 RectTransform::ParentScreenScale() const {
  if (IsCanvasRoot(object())) return {1, 1};
  const RectTransform* p = ParentRect(object());
  return p ? p->ScreenScale() : Vec2{1, 1};
}

void RectTransform::SetSize(Vec2 size) {
  const Rect current = rect();
  // The anchored span stays the same, so adding the shortfall is enough: a box 380 wide with
  // sizeDelta -20, asked for 300, ends at -100.
  sizeDelta = sizeDelta + (size - current.size());
}

RectTransform& RectTransform::Set(Vec2 min, Vec2 max, Vec2 pivotPoint, Vec2 position, Vec2 delta) {
  anchorMin = min;
  anchorMax = max;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = delta;
  return *this;
}

RectTransform& RectTransform::Centered(Vec2 position, Vec2 size) {
  return Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// In a parent 400 wide, left 30 and right 10 give offset 10 and delta -40: a box 360 wide from 30
// to 390.
RectTransform& RectTransform::Stretch(float left, float right, float bottom, float top) {
  // With the pivot in the middle, the offset is half the difference of the insets.
  return Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {-(left + right), -(bottom + top)});
}

}  // namespace eng
