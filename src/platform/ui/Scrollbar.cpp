/*
 * Turns pointer positions into a value and shows it through the handle's anchors. PointerDown
 * records where the handle was gripped, and Drag then passes points through ValueAt to SetValue,
 * which redraws and notifies. Update redraws too, so direct writes to the fields show up, but
 * without a notification.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace eng {

void Scrollbar::SetValue(float v) {
  // A NaN would survive the clamp and compare unequal to everything, itself included.
  if (!std::isfinite(v)) return;
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  UpdateVisuals();
  const auto listeners = onValueChanged;
  for (const auto& fn : listeners) {
    if (fn) fn(value);
  }
}

float Scrollbar::ValueAt(Vec2 screen) const {
  const auto* box = object().GetComponent<RectTransform>();
  if (!box) return value;
  const Rect bar = box->ScreenRect();
  // The handle's centre travels over the bar less one handle length.
  const float share = std::clamp(size, 0.0f, 1.0f);
  const float length = vertical ? bar.height : bar.width;
  const float travel = length * (1 - share);
  // A handle as long as the bar has no room to move, and the division below would be by zero.
  if (travel <= 0) return value;
  // On a bar 100 long with size 0.2, travel is 80: a point 50 along with no grab offset gives (50
  // - 10) / 80 = 0.5.
  const float along = (vertical ? screen.y - bar.y : screen.x - bar.x) - grabOffset_ - length * share / 2;
  return along / travel;
}

void Scrollbar::PointerDown(Vec2 screen) {
  if (!interactable) return;
  dragging_ = true;
  grabOffset_ = 0;
  if (Object* handle = handleRect.get()) {
    if (const auto* box = handle->GetComponent<RectTransform>(); box && box->ScreenRect().Contains(screen)) {
      const Vec2 centre = box->ScreenCenter();
      grabOffset_ = vertical ? screen.y - centre.y : screen.x - centre.x;
      return;
    }
  }
  SetValue(ValueAt(screen));
}

void Scrollbar::Drag(Vec2 screen) {
  if (dragging_ && interactable) SetValue(ValueAt(screen));
}

void Scrollbar::Update() { UpdateVisuals(); }

void Scrollbar::UpdateVisuals() {
  Object* handle = handleRect.get();
  auto* box = handle ? handle->GetComponent<RectTransform>() : nullptr;
  if (!box) return;
  const float share = std::clamp(size, 0.0f, 1.0f);
  const float start = std::clamp(value, 0.0f, 1.0f) * (1 - share);
  if (vertical) {
    box->anchorMin.y = start;
    box->anchorMax.y = start + share;
  } else {
    box->anchorMin.x = start;
    box->anchorMax.x = start + share;
  }
}

}  // namespace eng
