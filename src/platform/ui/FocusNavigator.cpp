#include "platform/ui/FocusNavigator.h"

#include <algorithm>

#include "platform/app/Announcer.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyRouting.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Above every screen the game draws, adverts and service screens included.
constexpr int kRingSortingOrder = 32000;
constexpr float kRingCorner = 24;
constexpr Color kRingLight{1, 1, 1, 1};
// The renderer skips an image with no colour at all, outline included: the ring's inside is all but
// clear instead.
constexpr Color kRingInside{1, 1, 1, 0.01f};
// A slider moves by a tenth of its range, or one whole step.
constexpr float kSliderSteps = 10;

struct Arrow {
  const char* key;
  Vec2 direction;
};
// The controller's d-pad up and down have names of their own (EventPump.h).
constexpr Arrow kArrows[] = {{"up", {0, 1}},     {"down", {0, -1}},     {"pad up", {0, 1}},
                             {"pad down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

bool Usable(const Object& o) {
  if (const auto* b = o.GetComponent<Button>()) return b->isActiveAndEnabled() && b->interactable;
  if (const auto* s = o.GetComponent<Slider>()) return s->isActiveAndEnabled() && s->interactable;
  return false;
}

// A group that hides its subtree from touches hides it from keys too.
bool GroupAllows(const Object& o) {
  const auto* group = o.GetComponent<CanvasGroup>();
  return !group || !group->enabled() || (group->alpha > 0 && group->blocksRaycasts && group->interactable);
}

void Collect(Object& o, std::vector<Object*>& out) {
  if (!o.activeSelf() || o.destroyRequested() || !GroupAllows(o)) return;
  if (Usable(o) && o.GetComponent<RectTransform>()) out.push_back(&o);
  for (int i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}

bool Within(const Object* o, const Object& ancestor) {
  for (; o; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

ScrollRect* ScrollAbove(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent()) {
    if (auto* s = p->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

// What a screen reader calls a control: its words (the first label on or under it), else its
// object's name; a slider adds where it stands.
std::string SpokenName(const Object& control) {
  const Text* label = control.GetComponentInChildren<Text>();
  // In the player's language, as the label is drawn: the screen reader's voice follows the page's lang.
  std::string name = label && !label->text.empty() ? label->ShownText() : control.name();
  if (const auto* s = control.GetComponent<Slider>()) name += ", " + std::to_string(static_cast<int>(s->value()));
  return name;
}

}  // namespace

void AddKeyRouting(Object& eventSystemObject) { eventSystemObject.AddComponent<FocusNavigator>(); }

void RouteKeys(Object& eventSystemObject) {
  if (auto* keys = eventSystemObject.GetComponent<FocusNavigator>()) keys->Process();
}

FocusNavigator& FocusNavigator::For(World& world) {
  Object& holder = EventSystem::For(world).object();
  if (auto* navigator = holder.GetComponent<FocusNavigator>()) return *navigator;
  return holder.AddComponent<FocusNavigator>();
}

bool FocusNavigator::PressedThisFrame(const Input& input) {
  return input.GetKeyDown("return") || input.GetKeyDown("space");
}

void FocusNavigator::SetSwitchScan(bool on, double stepSeconds) {
  switchScan_ = on;
  scanStepSeconds_ = std::clamp(stepSeconds, kFastestScanStepSeconds, kSlowestScanStepSeconds);
  lastScanStep_ = world().time();
}

bool FocusNavigator::ringShown() const {
  const Object* ring = ring_.get();
  return ring && ring->activeSelf();
}

void FocusNavigator::LendKeys(std::optional<Rect> box) {
  lentFrame_ = world().frameCount();
  lentBox_ = box;
}

void FocusNavigator::Process() {
  const Input& in = world().input();
  const bool ringWasShown = ringShown();
  if (in.GetMouseButtonDown(0)) keysInUse_ = false;
  bool navigating = PressedThisFrame(in) || in.GetKeyDown("tab");
  for (const Arrow& arrow : kArrows) navigating |= in.GetKeyDown(arrow.key);
  if (navigating) keysInUse_ = true;

  if (keysLent()) {
    ShowRing(keysInUse() ? lentBox_ : std::nullopt);
    return;
  }
  // An advert or a service screen above the game takes its own keys.
  if (in.keysHeldAbove() || !keysInUse()) {
    ShowRing(std::nullopt);
    return;
  }
  const std::vector<Control> controls = Focusable();
  int current = -1;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].object == focused_.get()) current = static_cast<int>(i);
  }
  // A press acts on the control the player saw: before this frame's scan step or arrow.
  if (ringWasShown && current >= 0 && PressedThisFrame(in)) {
    Press(*controls[static_cast<size_t>(current)].object);
    ShowRing(controls[static_cast<size_t>(current)].box);
    return;
  }
  const int next = StepFocus(controls, current);
  if (next >= 0 && next != current) {
    focused_ = controls[static_cast<size_t>(next)].object;
    announcer::Say(SpokenName(*focused_.get()));
    BringIntoView(*controls[static_cast<size_t>(next)].object);
  } else if (next < 0) {
    focused_ = nullptr;
  }
  Object* shown = focused_.get();
  const auto* box = shown ? shown->GetComponent<RectTransform>() : nullptr;
  ShowRing(box ? std::optional<Rect>(box->ScreenRect()) : std::nullopt);
}

// The focus after this frame's keys (and the switch's step), from current (-1: none yet).
int FocusNavigator::StepFocus(const std::vector<Control>& controls, int current) {
  if (controls.empty()) return -1;
  std::vector<Rect> boxes;
  for (const Control& c : controls) boxes.push_back(c.box);
  const std::vector<int> order = focus::ReadingOrder(boxes);
  if (current < 0) {
    lastScanStep_ = world().time();
    return order.front();
  }
  const Input& in = world().input();
  const auto place = static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin());
  const int count = static_cast<int>(order.size());
  if (in.GetKeyDown("tab")) {
    const int step = in.GetKey("shift") ? count - 1 : 1;
    return order[static_cast<size_t>((place + step) % count)];
  }
  if (switchScan_ && world().time() - lastScanStep_ >= scanStepSeconds_ - 1e-9) {
    lastScanStep_ = world().time();
    return order[static_cast<size_t>((place + 1) % count)];
  }
  Slider* slider = controls[static_cast<size_t>(current)].object->GetComponent<Slider>();
  for (const Arrow& arrow : kArrows) {
    if (!in.GetKeyDown(arrow.key)) continue;
    if (slider && arrow.direction.y == 0) {
      const float step = slider->wholeNumbers ? 1 : (slider->maxValue - slider->minValue) / kSliderSteps;
      slider->SetValue(slider->value() + arrow.direction.x * step);
      return current;
    }
    const int found = focus::NearestInDirection(boxes, current, arrow.direction);
    return found >= 0 ? found : current;
  }
  return current;
}

std::vector<FocusNavigator::Control> FocusNavigator::Focusable() const {
  std::vector<Object*> found;
  for (Canvas* canvas : Canvas::Sorted(world())) Collect(canvas->object(), found);
  std::vector<Control> controls;
  for (Object* o : found) {
    const Rect box = o->GetComponent<RectTransform>()->ScreenRect();
    if (Reachable(*o, box)) controls.push_back({o, box});
  }
  return controls;
}

bool FocusNavigator::Reachable(const Object& control, Rect box) const {
  const EventSystem& events = *object().GetComponent<EventSystem>();
  if (Within(events.RaycastUI(box.center()), control)) return true;
  // Scrolled out of sight: reachable when its scroll view is.
  const ScrollRect* scroll = ScrollAbove(control);
  if (!scroll || scroll->ViewRect().Contains(box.center())) return false;
  return Within(events.RaycastUI(scroll->ViewRect().center()), scroll->object());
}

void FocusNavigator::Press(Object& control) {
  if (auto* button = control.GetComponent<Button>()) button->Click();
}

// Moves the scroll view's content so that the control's centre comes to the middle of the view,
// as far as the content reaches.
void FocusNavigator::BringIntoView(Object& control) {
  ScrollRect* scroll = ScrollAbove(control);
  Object* content = scroll ? scroll->content.get() : nullptr;
  auto* contentBox = content ? content->GetComponent<RectTransform>() : nullptr;
  const auto* box = control.GetComponent<RectTransform>();
  if (!contentBox || !box) return;
  const Rect view = scroll->ViewRect();
  if (view.Contains(box->ScreenCenter())) return;
  const Vec2 scale = contentBox->ParentScreenScale();
  const Vec2 off = view.center() - box->ScreenCenter();
  if (scroll->horizontal && scale.x != 0) contentBox->anchoredPosition.x += off.x / scale.x;
  if (scroll->vertical && scale.y != 0) contentBox->anchoredPosition.y += off.y / scale.y;
  const Vec2 at = scroll->normalizedPosition();
  scroll->SetNormalizedPosition({std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f)});
  scroll->StopMovement();
}

void FocusNavigator::ShowRing(std::optional<Rect> box) {
  if (!box) {
    if (Object* ring = ring_.get()) ring->SetActive(false);
    return;
  }
  if (!ring_) MakeRing();
  Object* ring = ring_.get();
  ringTarget_ = *box;
  if (Object* band = ring->childCount() > 0 ? ring->GetChild(0) : nullptr) {
    auto* rect = band->GetComponent<RectTransform>();
    const float pad = kRingGap + kRingWidth;
    rect->anchoredPosition = {box->x - pad, box->y - pad};
    rect->sizeDelta = {box->width + 2 * pad, box->height + 2 * pad};
  }
  ring->SetActive(true);
}

// Two bands, dark round light, so the ring reads on every background, and by its shape alone.
void FocusNavigator::MakeRing() {
  Object& root = world().CreateObject("FocusRing");
  world().DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = kRingSortingOrder;
  Object& band = world().CreateObject("Ring", &root);
  auto& rect = band.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  auto& outer = band.AddComponent<Image>();
  outer.color = kRingInside;
  outer.cornerRadius = kRingCorner;
  outer.outlineWidth = kRingWidth;
  outer.raycastTarget = false;
  Object& inner = world().CreateObject("Light", &band);
  inner.AddComponent<RectTransform>().Stretch(kRingWidth / 3, kRingWidth / 3, kRingWidth / 3, kRingWidth / 3);
  auto& light = inner.AddComponent<Image>();
  light.color = kRingInside;
  light.cornerRadius = kRingCorner - kRingWidth / 3;
  light.outlineWidth = kRingWidth / 3;
  light.outlineColor = kRingLight;
  light.raycastTarget = false;
  ring_ = &root;
}

}  // namespace eng
