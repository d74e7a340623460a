#include "platform/ui/ChoiceCursor.h"

#include <limits>

#include "platform/input/Input.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/FocusNavigator.h"

namespace eng {
namespace {

struct Arrow {
  const char* key;
  Vec2 direction;
};
constexpr Arrow kArrows[] = {{"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

std::vector<Rect> BoxesOf(const std::vector<Choice>& choices) {
  std::vector<Rect> boxes;
  boxes.reserve(choices.size());
  for (const Choice& c : choices) boxes.push_back(c.box);
  return boxes;
}

}  // namespace

int ChoiceCursor::Find(const void* id) const {
  for (size_t i = 0; i < choices_.size(); ++i) {
    if (choices_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int ChoiceCursor::Nearest(Vec2 point) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < choices_.size(); ++i) {
    const float d = (choices_[i].box.center() - point).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

const Choice* ChoiceCursor::current() const {
  const int at = Find(currentId_);
  return at >= 0 ? &choices_[static_cast<size_t>(at)] : nullptr;
}

void ChoiceCursor::MoveTo(const void* id) {
  if (Find(id) >= 0) currentId_ = id;
}

void ChoiceCursor::Update(World& world, std::vector<Choice> choices, bool arrowsMove) {
  FocusNavigator& keys = FocusNavigator::For(world);
  choices_ = std::move(choices);
  int at = Find(currentId_);
  if (at < 0 && !choices_.empty()) {
    at = currentId_ ? Nearest(lastCenter_) : focus::ReadingOrder(BoxesOf(choices_)).front();
    lastStep_ = world.time();
  }
  const Input& in = world.input();
  // A press acts on the choice the player saw: before this frame's scan step or arrow.
  if (at >= 0 && FocusNavigator::PressedThisFrame(in) && (keys.ringShown() || keys.switchScan())) {
    if (const std::function<void()> press = choices_[static_cast<size_t>(at)].press) {
      currentId_ = choices_[static_cast<size_t>(at)].id;
      keys.LendKeys(choices_[static_cast<size_t>(at)].box);
      press();  // may change what the round offers: the next frame's choices say
      return;
    }
  }
  if (at >= 0) {
    const std::vector<Rect> boxes = BoxesOf(choices_);
    if (keys.switchScan() && world.time() - lastStep_ >= keys.scanStepSeconds() - 1e-9) {
      const std::vector<int> order = focus::ReadingOrder(boxes);
      size_t place = 0;
      while (place < order.size() && order[place] != at) ++place;
      at = order[(place + 1) % order.size()];
      lastStep_ = world.time();
    }
    for (const Arrow& arrow : kArrows) {
      if (!arrowsMove || !in.GetKeyDown(arrow.key)) continue;
      if (const int found = focus::NearestInDirection(boxes, at, arrow.direction); found >= 0) at = found;
    }
  }
  const Choice* chosen = at >= 0 ? &choices_[static_cast<size_t>(at)] : nullptr;
  currentId_ = chosen ? chosen->id : currentId_;
  if (chosen) lastCenter_ = chosen->box.center();
  keys.LendKeys(chosen ? std::optional<Rect>(chosen->box) : std::nullopt);
}

}  // namespace eng
