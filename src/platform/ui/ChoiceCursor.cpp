#include "platform/ui/ChoiceCursor.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "platform/input/Input.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/FocusNavigator.h"

namespace eng {
namespace {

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

int ChoiceCursor::KeyStep(const Input& in, CursorSteps steps, bool ringShown) {
  if (in.GetKeyDown("tab")) return in.GetKey("shift") ? -1 : 1;
  if (steps == CursorSteps::LeftRight) {
    if (in.GetKeyDown("left")) return -1;
    if (in.GetKeyDown("right")) return 1;
  }
  // The first Space only shows where the cursor is, as the first press does.
  if (steps == CursorSteps::TabOrSpace && ringShown && in.GetKeyDown("space")) return 1;
  return 0;
}

int ChoiceCursor::NextInSweep(int current) {
  const auto shown = [&](size_t i) { return std::find(swept_.begin(), swept_.end(), choices_[i].id) != swept_.end(); };
  size_t next = 0;
  while (next < choices_.size() && (shown(next) || static_cast<int>(next) == current)) ++next;
  if (next == choices_.size()) {
    swept_.clear();
    next = current == 0 && choices_.size() > 1 ? 1 : 0;
  }
  swept_.push_back(choices_[next].id);
  return static_cast<int>(next);
}

void ChoiceCursor::Update(World& world, std::vector<Choice> choices, CursorSteps steps) {
  FocusNavigator& keys = FocusNavigator::For(world);
  choices_ = std::move(choices);
  std::vector<int> sequence(choices_.size());
  std::iota(sequence.begin(), sequence.end(), 0);
  if (order == CursorOrder::Reading) sequence = focus::ReadingOrder(BoxesOf(choices_));
  const int count = static_cast<int>(sequence.size());
  int at = Find(currentId_);
  if (at < 0 && count > 0) {
    // A choice gone (pressed, or off the screen): in reading order the one nearest to where it
    // was, in a given order the one that came after it.
    const bool scanning = keys.switchScan();
    if (order == CursorOrder::Given && scanning) at = NextInSweep(-1);
    else if (!currentId_) at = sequence.front();
    else if (order == CursorOrder::Reading) at = Nearest(lastCenter_);
    else at = sequence[static_cast<size_t>(std::min(lastPlace_, count - 1))];
    lastStep_ = world.time();
  }
  const Input& in = world.input();
  const bool scanning = keys.switchScan();
  // In switch play any press key presses; otherwise Space may be a step key.
  const bool pressed = scanning || steps != CursorSteps::TabOrSpace ? FocusNavigator::PressedThisFrame(in)
                                                                   : in.GetKeyDown("return");
  // A press acts on the choice the player saw: before this frame's scan step or key step.
  if (at >= 0 && pressed && (keys.ringShown() || scanning)) {
    if (const std::function<void()> press = choices_[static_cast<size_t>(at)].press) {
      currentId_ = choices_[static_cast<size_t>(at)].id;
      keys.LendKeys(choices_[static_cast<size_t>(at)].box);
      press();  // may change what the round offers: the next frame's choices say
      return;
    }
  }
  if (at >= 0) {
    int place = 0;
    while (place < count && sequence[static_cast<size_t>(place)] != at) ++place;
    int step = scanning ? 0 : KeyStep(in, steps, keys.ringShown());
    if (scanning && world.time() - lastStep_ >= keys.scanStepSeconds() - 1e-9) {
      step = 1;
      lastStep_ = world.time();
    }
    if (step != 0 && scanning && order == CursorOrder::Given) {
      at = NextInSweep(at);
    } else {
      lastPlace_ = ((place + step) % count + count) % count;
      at = sequence[static_cast<size_t>(lastPlace_)];
    }
  }
  const Choice* chosen = at >= 0 ? &choices_[static_cast<size_t>(at)] : nullptr;
  currentId_ = chosen ? chosen->id : currentId_;
  if (chosen) lastCenter_ = chosen->box.center();
  keys.LendKeys(chosen ? std::optional<Rect>(chosen->box) : std::nullopt);
}

}  // namespace eng
