/*
 * Holds a number within a range that can change at any time, so it is constrained on reading as
 * well as on writing. A pointer position becomes a fraction of the track, then a value through
 * SetNormalizedValue and SetValue, and finally anchors in UpdateVisuals. SetValue is the one place
 * that notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

const RectTransform* ParentBox(const Object* o) {
  if (!o || !o->parent()) return nullptr;
  return o->parent()->GetComponent<RectTransform>();
}

}  // namespace

float Slider::Constrain(float v) const {
  // The range may run backwards, and std::clamp needs its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Rounding can step outside the range: in 0..2.6, 2.6 rounds to 3 and is brought back to 2.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

float Slider::value() const { return Constrain(value_); }

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isfinite(v)) {
    Log::Error("Slider " + object().Path() + " cannot take the value " + std::to_string(v));
    return;
  }
  value_ = Constrain(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value();
  SetValueWithoutNotify(v);
  // Compares constrained values, so with wholeNumbers a move from 2 to 2.3 stays silent.
  const float after = value();
  if (after == before) return;
  const auto listeners = onValueChanged;
  for (const auto& fn : listeners) {
    if (fn) fn(after);
  }
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 down to 0, the value 7 gives -3 / -10 = 0.3.
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

Rect Slider::TrackRect() const {
  // The handle moves within its parent's box; that box is the track the pointer maps onto.
  if (const RectTransform* box = ParentBox(handleRect.get())) return box->ScreenRect();
  if (const RectTransform* box = ParentBox(fillRect.get())) return box->ScreenRect();
  if (const auto* own = object().GetComponent<RectTransform>()) return own->ScreenRect();
  return {};
}

void Slider::PointerDown(Vec2 screen) {
  if (!interactable) return;
  dragging_ = true;
  grabOffset_ = 0;
  if (Object* handle = handleRect.get()) {
    if (const auto* box = handle->GetComponent<RectTransform>(); box && box->ScreenRect().Contains(screen)) {
      // Remembers the grip so the handle does not jump to centre itself under the pointer; the
      // press alone leaves the value as it is.
      grabOffset_ = screen.x - box->ScreenCenter().x;
      return;
    }
  }
  // Drag ignores calls unless dragging_ is set, so it had to be set above.
  Drag(screen);
}

void Slider::Drag(Vec2 screen) {
  if (!dragging_ || !interactable) return;
  const Rect track = TrackRect();
  if (track.width <= 0) return;
  // A handle centred at 300 and gripped at 306 has offset 6; dragged to 356 on a track 500 wide
  // from 100, it gives 250 / 500 = 0.5.
  SetNormalizedValue((screen.x - grabOffset_ - track.x) / track.width);
}

void Slider::PointerUp() { dragging_ = false; }

void Slider::Awake() { UpdateVisuals(); }

void Slider::Update() {
  // Ends the drag for good: switching interactable back on needs a new press.
  if (!interactable) dragging_ = false;
  UpdateVisuals();  // the range is a plain field: follow changes made by game code
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (Object* fill = fillRect.get()) {
    if (auto* box = fill->GetComponent<RectTransform>()) box->anchorMax.x = n;
  }
  if (Object* handle = handleRect.get()) {
    if (auto* box = handle->GetComponent<RectTransform>()) box->anchorMin.x = box->anchorMax.x = n;
  }
}

}  // namespace eng
