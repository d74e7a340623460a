/*
 * Answers what a player could see and decide: whether a choice comes out right, whether enough
 * time has passed to act on a thing, and where on the screen it can be touched. Right and Ready
 * remember their answer for each thing, so a move worked out anew every frame stays consistent
 * until ForgetChoices clears both lists. Choices and reaction times draw from separate random
 * streams, so one does not shift the other. A button's position is given only after Pressable has
 * checked that a touch there would reach it.
 */
#include "app/autoplay/Sight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/Camera.h"
#include "platform/gfx/Collider2D.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace autoplay {
namespace {

// An inactive object hides its whole subtree. Parents are added before their children, which keeps
// the list in the back-to-front order ButtonLabelled relies on.
void CollectButtons(eng::Object& object, std::string_view label, std::vector<eng::Button*>& found) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  if (eng::Button* button = object.GetComponent<eng::Button>(); button && button->enabled()) {
    const eng::Text* text = object.GetComponentInChildren<eng::Text>();
    if (button->Label() == label || (text && text->PlainText() == label)) found.push_back(button);
  }
  for (int i = 0; i < object.childCount(); ++i) CollectButtons(*object.GetChild(i), label, found);
}

eng::Object* FindShown(eng::Object& object, std::string_view name) {
  if (!object.activeSelf() || object.destroyRequested()) return nullptr;
  if (object.name() == name) return &object;
  for (int i = 0; i < object.childCount(); ++i) {
    if (eng::Object* found = FindShown(*object.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

Sight::Sight(eng::World& world, float skill, uint32_t seed)
    : world_(&world), skill_(skill), random_(seed), reactions_(seed) {}

// The first answer for a thing is kept; a fresh draw each frame would let a wrong choice turn
// right while the player waits. Null is never stored, so it draws anew each time.
bool Sight::Right(const eng::Object* thing) {
  std::erase_if(choices_, [](const auto& choice) { return !choice.first; });
  for (const auto& [known, right] : choices_) {
    if (known.get() == thing) return right;
  }
  const bool right = RightNow();
  if (thing) choices_.emplace_back(thing, right);
  return right;
}

void Sight::ForgetChoices() {
  choices_.clear();
  seen_.clear();
  // The next call to Ready then marks the first decision of a new round.
  firstDecisionFrame_ = -1;
}

// Negative values count as 0. A reaction time of 0 makes Ready answer at once, and 0 swipe frames
// leaves the swipe's length to the skill.
void Sight::SetHumanLimits(double reactionSeconds, int swipeFrames, double reactionSpread, uint32_t seed) {
  reactionSeconds_ = std::max(0.0, reactionSeconds);
  swipeFrames_ = std::max(0, swipeFrames);
  reactionSpread_ = std::max(0.0, reactionSpread);
  reactions_.Seed(seed);
}

// Box-Muller gives the normal draw from two uniform ones; the same on every machine, unlike
// std::lognormal_distribution, whose algorithm each standard library picks for itself.
double Sight::ReactionSeconds(double median, double spread, double u1, double u2) {
  // Cuts off extreme draws: with a median of 0.4 s and a spread of 0.25, times stay between about
  // 0.19 and 0.85 s.
  constexpr double kWidest = 3;
  const double z = std::sqrt(-2 * std::log(std::clamp(u1, 1e-12, 1.0))) * std::cos(2 * std::numbers::pi * u2);
  return median * std::exp(spread * std::clamp(z, -kWidest, kWidest));
}

// The first call for a thing draws its delay and stores the frame at which it ends; later calls
// only compare against that frame. The wait therefore runs from the first time a thing is asked
// about, and callers must ask as soon as it comes into view.
bool Sight::Ready(const eng::Object* thing) {
  const int64_t now = world_->frameCount();
  if (firstDecisionFrame_ < 0) firstDecisionFrame_ = now;
  if (reactionSeconds_ <= 0) return true;
  std::erase_if(seen_, [](const auto& entry) { return !entry.first; });
  if (auto it = std::find_if(seen_.begin(), seen_.end(), [thing](const auto& e) { return e.first.get() == thing; });
      it != seen_.end()) {
    return now >= it->second;
  }
  double seconds = reactionSeconds_;
  if (reactionSpread_ > 0) {
    // 1 - a draw from [0, 1] lies in (0, 1] except at the one grid point 1, which clamps.
    const double u1 = 1.0 - reactions_.Range(0.0f, 1.0f);
    // Drawn in a statement of its own, since C++ leaves the order of evaluating function arguments
    // open and the same seed must give the same times.
    const double u2 = reactions_.Range(0.0f, 1.0f);
    seconds = ReactionSeconds(reactionSeconds_, reactionSpread_, u1, u2);
  }
  // Rounds up to whole frames: at 50 steps a second, 0.41 s is 20.5 steps and waits 21. The small
  // subtraction keeps floating-point error from adding a frame to an exact product.
  const int64_t ready = now + static_cast<int64_t>(std::ceil(seconds * eng::World::kStepsPerSecond - 1e-9));
  if (thing) seen_.emplace_back(thing, ready);
  return now >= ready;
}

// Skill 1 is always right and 0 always wrong, whatever the draw.
bool Sight::RightNow() {
  if (skill_ >= 1) return true;
  if (skill_ <= 0) return false;
  return random_.Range(0.0f, 1.0f) < skill_;
}

std::optional<eng::Vec2> Sight::ScreenPoint(eng::Vec3 worldPoint) const {
  const eng::Camera* camera = eng::Camera::main(*world_);
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(worldPoint).xy();
}

std::optional<eng::Vec2> Sight::ScreenPoint(const eng::Collider2D& collider) const {
  // The offset is in the object's own space, so it goes through the object's transform before the
  // camera's.
  return ScreenPoint(collider.object().TransformPoint({collider.offset.x, collider.offset.y, 0}));
}

bool Sight::OnScreen(eng::Vec2 point, float margin) {
  return point.x >= margin && point.x <= eng::kDesignWidth - margin && point.y >= margin &&
         point.y <= eng::kDesignHeight - margin;
}

// Walks up from the UI object hit at the point, so a hit on a button's label counts as the button,
// while a pop-up lying over it does not.
bool Sight::Reaches(eng::Vec2 at, const eng::Object& target) const {
  for (const eng::Object* o = eng::EventSystem::For(*world_).RaycastUI(at); o; o = o->parent()) {
    if (o == &target) return true;
  }
  return false;
}

// Only the centre is tested: a button covered there counts as out of reach even if an edge still
// shows.
std::optional<eng::Vec2> Sight::Pressable(const eng::Button& button) const {
  if (!button.interactable || !button.enabled() || !button.object().activeInHierarchy()) return std::nullopt;
  const auto* box = button.object().GetComponent<eng::RectTransform>();
  if (!box) return std::nullopt;
  const eng::Vec2 at = box->ScreenCenter();
  if (!OnScreen(at)) return std::nullopt;
  if (!Reaches(at, button.object())) return std::nullopt;
  return at;
}

std::optional<eng::Vec2> Sight::ButtonLabelled(std::string_view label) const {
  std::vector<eng::Button*> buttons;
  for (eng::Canvas* canvas : eng::Canvas::Sorted(*world_)) CollectButtons(canvas->object(), label, buttons);
  // Draw order: the last is on top.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    // A covered or disabled button does not end the search; one with the same label further back
    // may still be pressable.
    if (auto at = Pressable(**it)) return at;
  }
  return std::nullopt;
}

eng::Object* Sight::FindInScene(std::string_view name) const {
  for (const auto& root : world_->sceneRoots()) {
    if (eng::Object* found = FindShown(*root, name)) return found;
  }
  return nullptr;
}

}  // namespace autoplay
