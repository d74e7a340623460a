/*
 * Turns the pointer's state each frame into calls on the controls beneath it. BeginPress resolves
 * the hit object into references to the controls that share the press, MovePress feeds them while
 * the button is held, and EndPress releases them and clears the state. The controls are chosen
 * once, at the press, so a slider keeps following a pointer that has left its box. Canvases are
 * laid out first because the hit test reads screen boxes.
 */
#include "platform/ui/EventSystem.h"

#include <limits>

#include "platform/gfx/CanvasGroup.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EnsureEventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyRouting.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr float kFar = 1e9f;
// Spans -1e9 to 1e9 on both axes, so the first intersection with a scroll view gives the view
// itself.
constexpr Rect kNoClip{-kFar, -kFar, 2 * kFar, 2 * kFar};
constexpr const char* kObjectName = "EventSystem";

// The nearest control at or above o decides whether o can take touches.
bool NearestControlAccepts(const Object& o) {
  for (const Object* p = &o; p; p = p->parent()) {
    // The first control met settles the answer even when it is disabled; an enabled one higher up
    // is not asked.
    if (const Button* b = p->GetComponent<Button>()) return b->enabled() && b->interactable;
    if (const Slider* s = p->GetComponent<Slider>()) return s->enabled() && s->interactable;
    if (const Scrollbar* s = p->GetComponent<Scrollbar>()) return s->enabled() && s->interactable;
    // Tested last, so a control on the canvas object itself still counts.
    if (p->GetComponent<Canvas>()) break;
  }
  return true;
}

// What the hit test needs of one object, found in a single pass over its components: this runs for
// every UI object on every press, and each failed cast costs.
struct HitTraits {
  const RectTransform* box = nullptr;
  const ScrollRect* scroll = nullptr;
  bool target = false;
  bool blocked = false;  // a group lets touches through
  bool locked = false;   // a group makes controls ignore touches
};

HitTraits TraitsOf(const Object& o) {
  HitTraits t;
  for (const auto& owned : o.components()) {
    const Component* c = owned.get();
    if (auto* box = dynamic_cast<const RectTransform*>(c)) {
      t.box = box;
    } else if (auto* image = dynamic_cast<const Image*>(c)) {
      t.target |= image->enabled() && image->raycastTarget;
    } else if (auto* text = dynamic_cast<const Text*>(c)) {
      t.target |= text->enabled() && text->raycastTarget;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
      // A disabled group changes nothing for its subtree.
      if (group->enabled()) {
        t.blocked |= group->alpha <= 0 || !group->blocksRaycasts;
        t.locked |= !group->interactable;
      }
    } else if (auto* scroll = dynamic_cast<const ScrollRect*>(c)) {
      t.scroll = scroll;
    }
  }
  return t;
}

// Topmost hit in o's subtree: later children first, then o itself (drawn under its children).
Object* HitIn(Object& o, Vec2 p, Rect clip, bool locked) {
  if (!o.activeSelf() || o.destroyRequested()) return nullptr;
  const HitTraits t = TraitsOf(o);
  if (t.blocked) return nullptr;
  locked |= t.locked;
  // clip and locked are copies, so changes reach this subtree but not its siblings. Nested views
  // intersect: a point must lie inside all of them.
  if (t.scroll && (t.scroll->viewport || t.box)) clip = Rect::Intersect(clip, t.scroll->ViewRect());
  // Children are tried before o's own box is tested, so a child sticking out of its parent can
  // still be hit.
  for (int i = o.childCount() - 1; i >= 0; --i) {
    if (Object* hit = HitIn(*o.GetChild(i), p, clip, locked)) return hit;
  }
  // A refusal returns null rather than ending the search, so whatever is drawn underneath gets its
  // turn.
  if (locked || !t.target || !t.box || !clip.Contains(p) || !t.box->ScreenRect().Contains(p)) return nullptr;
  return NearestControlAccepts(o) ? &o : nullptr;
}

}  // namespace

EventSystem& EventSystem::For(World& world) {
  for (const auto& root : world.keptRoots()) {
    // A holder already marked for destruction is passed over, so a fresh one is made in its place.
    if (root->destroyRequested() || root->name() != kObjectName) continue;
    if (auto* system = root->GetComponent<EventSystem>()) return *system;
  }
  Object& holder = world.CreateObject(kObjectName);
  // The lookup above reads only the kept roots; without this the next call would create a second
  // system.
  world.DontDestroyOnLoad(holder);
  auto& system = holder.AddComponent<EventSystem>();
  AddKeyRouting(holder);
  return system;
}

void EnsureEventSystem(World& world) { EventSystem::For(world); }

void EventSystem::LateUpdate() {
  Canvas::ForceUpdateCanvases(world());
  Process();
  RouteKeys(object());
}

Object* EventSystem::RaycastUI(Vec2 screen) const {
  const std::vector<Canvas*> canvases = Canvas::Sorted(world());
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Object* hit = HitIn((*it)->object(), screen, kNoClip, false)) return hit;
  }
  return nullptr;
}

// Asks what is topmost at the point, not whether the control's box holds it: a label inside a
// button counts as the button, while a panel drawn over the button does not.
bool EventSystem::Over(Vec2 screen, const Object& control) const {
  for (const Object* o = RaycastUI(screen); o; o = o->parent()) {
    if (o == &control) return true;
  }
  return false;
}

void EventSystem::Process() {
  const Input& in = world().input();
  const Vec2 position = in.mousePosition();
  if (in.GetMouseButtonDown(0)) {
    // A new press while one is still open means its release was not seen, so the old one ends as
    // cancelled and clicks nothing.
    if (pressing_) EndPress(position, true);
    BeginPress(position);
    // A tap that goes down and up within one frame is released on the next pass, when the button
    // reads as not held.
    return;
  }
  if (!pressing_) return;
  // Runs before the release too, so sliders and scroll views receive the final position.
  MovePress(position);
  if (!in.GetMouseButton(0)) {
    const bool cancelled = in.touchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Canceled;
    EndPress(position, cancelled);
  }
}

void EventSystem::BeginPress(Vec2 screen) {
  ForgetPress();
  // Set even when nothing is hit, so a press that starts on empty space stays empty until its
  // release.
  pressing_ = true;
  pressStart_ = screen;
  Object* hit = RaycastUI(screen);
  pressHit_ = hit;
  if (!hit) return;

  bool controlFound = false;
  for (Object* o = hit; o; o = o->parent()) {
    if (!trigger_) {
      if (auto* t = o->GetComponent<PointerDownTrigger>(); t && t->enabled()) trigger_ = t;
    }
    // Finding a control closes the search even if it is unusable, so the press never passes to a
    // control further up.
    if (!controlFound) {
      if (auto* b = o->GetComponent<Button>()) {
        controlFound = true;
        if (b->enabled() && b->interactable) button_ = b;
      } else if (auto* s = o->GetComponent<Slider>()) {
        controlFound = true;
        if (s->enabled() && s->interactable) slider_ = s;
      } else if (auto* bar = o->GetComponent<Scrollbar>()) {
        controlFound = true;
        if (bar->enabled() && bar->interactable) scrollbar_ = bar;
      }
    }
    // A slider or scrollbar at or below this object keeps the drag to itself. A button does not,
    // so a list can still be scrolled by dragging from one of its buttons.
    if (!scroll_ && !slider_ && !scrollbar_) {
      if (auto* s = o->GetComponent<ScrollRect>(); s && s->enabled()) scroll_ = s;
    }
    if (o->GetComponent<Canvas>()) break;
  }

  // Each callback may destroy what the next one would touch; the Refs read empty then.
  if (trigger_) trigger_->PointerDown();
  if (button_) button_->PointerDown();
  if (slider_) slider_->PointerDown(screen);
  if (scrollbar_) scrollbar_->PointerDown(screen);
}

void EventSystem::MovePress(Vec2 screen) {
  if (Button* b = button_.get()) b->PointerOver(Over(screen, b->object()));
  if (Slider* s = slider_.get()) s->Drag(screen);
  if (Scrollbar* s = scrollbar_.get()) s->Drag(screen);
  ScrollRect* scroll = scroll_.get();
  if (!scroll || !scroll->isActiveAndEnabled()) return;
  // With a threshold of 10, moving from (100, 100) to (106, 108) is a distance of exactly 10 and
  // starts the scroll.
  if (!scrolling_ && (screen - pressStart_).Length() >= dragThreshold) {
    scrolling_ = true;
    if (Button* b = button_.get()) b->CancelPress();
    // Forgotten after the cancel, so EndPress sends it no PointerUp.
    button_ = nullptr;
    // From the press point, so the content keeps up with the finger over the threshold too.
    scroll->BeginDrag(pressStart_);
  }
  if (scrolling_) scroll->Drag(screen);
}

void EventSystem::EndPress(Vec2 screen, bool cancelled) {
  pressing_ = false;
  if (Button* b = button_.get()) b->PointerUp(!cancelled && Over(screen, b->object()));
  if (Slider* s = slider_.get()) s->PointerUp();
  if (Scrollbar* s = scrollbar_.get()) s->PointerUp();
  // Only a drag that began is ended; a press that stayed under the threshold never called
  // BeginDrag.
  if (ScrollRect* s = scroll_.get(); s && scrolling_) s->EndDrag();
  if (PointerDownTrigger* t = trigger_.get()) t->PointerUp();
  ForgetPress();
}

void EventSystem::ForgetPress() {
  // Makes the next press cross the threshold afresh.
  scrolling_ = false;
  trigger_ = nullptr;
  button_ = nullptr;
  slider_ = nullptr;
  scrollbar_ = nullptr;
  scroll_ = nullptr;
  pressHit_ = nullptr;
}

}  // namespace eng
