/*
 * Shows a ring for each finger the autoplayer puts down. Build makes one canvas holder that
 * outlives scene loads; Down adds a mark, Move carries it along, and Up sets its fading time to
 * zero, which hands it to Update. Update widens and fades lifted marks, destroys them at the end
 * and drops them from the list. The sign of fading is the state they share: negative means still
 * down.
 */
#include "app/autoplay/TouchMarks.h"

#include <algorithm>

#include "names/Palette.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace autoplay {
namespace {

constexpr float kOpacity = 0.6f;
constexpr float kOutline = 5;
constexpr float kLiftGrowth = 0.5f;  // a lifted mark widens by half as it fades

}  // namespace

TouchMarks& TouchMarks::Build(eng::World& world) {
  eng::Object& holder = world.CreateObject("AutoplayTouchMarks");
  world.DontDestroyOnLoad(holder);
  holder.AddComponent<eng::RectTransform>();
  holder.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
  return holder.AddComponent<TouchMarks>();
}

eng::Object& TouchMarks::MakeMark(eng::Vec2 at) {
  eng::Object& mark = world().CreateObject("Touch", &object());
  // Anchored to the canvas's bottom-left corner with the pivot in the middle, so the given point
  // is the ring's centre.
  mark.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {kSize, kSize});
  auto& ring = mark.AddComponent<eng::Image>();
  ring.color = palette::White.WithAlpha(kOpacity);
  ring.cornerRadius = kSize / 2;
  ring.outlineWidth = kOutline;
  ring.outlineColor = palette::Ink;
  ring.raycastTarget = false;  // a mark must never take the touch it shows
  return mark;
}

void TouchMarks::Place(Mark& mark, eng::Vec2 at) {
  if (eng::Object* o = mark.object.get()) {
    if (auto* box = o->GetComponent<eng::RectTransform>()) box->anchoredPosition = at;
  }
}

void TouchMarks::Down(eng::Vec2 at) { marks_.push_back({&MakeMark(at), -1}); }

void TouchMarks::Move(eng::Vec2 at) {
  // Calls carry no finger number, so every mark still down goes to the same point.
  for (Mark& mark : marks_) {
    if (mark.fading < 0) Place(mark, at);
  }
}

void TouchMarks::Up(eng::Vec2 at) {
  for (Mark& mark : marks_) {
    if (mark.fading >= 0) continue;
    Place(mark, at);
    mark.fading = 0;
  }
}

int TouchMarks::shownCount() const {
  return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return bool(m.object); }));
}

void TouchMarks::Update() {
  for (Mark& mark : marks_) {
    eng::Object* o = mark.object.get();
    if (!o || mark.fading < 0) continue;
    mark.fading += world().deltaTime();
    // Halfway, at 0.175 s, t is 0.5: the ring is 80 wide and its fill has alpha 0.3.
    const float t = std::min(mark.fading / kFadeSeconds, 1.0f);
    const float size = kSize * (1 + kLiftGrowth * t);
    if (auto* ring = o->GetComponent<eng::Image>()) {
      ring->color = palette::White.WithAlpha(kOpacity * (1 - t));
      ring->outlineColor = palette::Ink.WithAlpha(1 - t);
      ring->cornerRadius = size / 2;
    }
    if (auto* box = o->GetComponent<eng::RectTransform>()) box->sizeDelta = {size, size};
    if (t >= 1) world().Destroy(o);
  }
  // Done after the loop, since erasing inside it would upset the iteration; marks whose object has
  // gone otherwise are dropped too.
  std::erase_if(marks_, [](const Mark& m) { return !m.object || m.object->destroyRequested(); });
}

}  // namespace autoplay
