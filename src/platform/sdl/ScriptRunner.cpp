/*
 * Plays a parsed script as input to the game; a call of BeforeStep plays at most one step of a
 * command that takes time. Start sets a command up: it resolves a named target and fixes from_,
 * to_ and plannedFrames_. EventsAt then works out the input for each step, and Send passes it to
 * the hooks. Commands that plan no frames can follow one another within a single call. Fail logs
 * the script line and sets exitCode_, after which nothing more is played.
 */
#include "platform/sdl/ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

bool OnScreen(Vec2 p) { return p.x >= 0 && p.x <= kDesignWidth && p.y >= 0 && p.y <= kDesignHeight; }

// Buttons reading label, in draw order, so the last is the one on top.
void CollectButtons(Object& object, const std::string& label, std::vector<Button*>& found) {
  // An inactive object, or one about to be destroyed, hides its whole subtree, while a disabled
  // button still has its children searched.
  if (!object.activeSelf() || object.destroyRequested()) return;
  if (Button* button = object.GetComponent<Button>(); button && button->enabled()) {
    const Text* text = object.GetComponentInChildren<Text>();
    if (button->Label() == label || (text && text->PlainText() == label)) found.push_back(button);
  }
  for (int i = 0; i < object.childCount(); ++i) CollectButtons(*object.GetChild(i), label, found);
}

}  // namespace

// Gives nothing for a name that is missing or off screen, but a point passes unchecked, so a
// script may tap beyond the edge.
std::optional<Vec2> ScriptRunner::Locate(World& world, const ScriptTarget& target) {
  std::optional<Vec2> at;
  switch (target.kind) {
    case ScriptTarget::Kind::Point:
      return target.point;
    case ScriptTarget::Kind::Path: {
      Object* object = world.Find(target.name);
      if (!object) return std::nullopt;
      if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        at = rect->ScreenCenter();
      } else if (const Camera* camera = Camera::main(world)) {
        at = camera->WorldToScreenPoint(object->position()).xy();
      }
      break;
    }
    case ScriptTarget::Kind::Label: {
      std::vector<Button*> buttons;
      for (Canvas* canvas : Canvas::Sorted(world)) CollectButtons(canvas->object(), target.name, buttons);
      // Goes from the top down past buttons that are off screen, so a visible one lower in the
      // order is found when the topmost is out of view.
      for (auto it = buttons.rbegin(); it != buttons.rend() && !at; ++it) {
        const RectTransform* rect = (*it)->object().GetComponent<RectTransform>();
        if (rect && OnScreen(rect->ScreenCenter())) at = rect->ScreenCenter();
      }
      break;
    }
  }
  if (at && !OnScreen(*at)) return std::nullopt;
  return at;
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  Log::Error("Script line " + std::to_string(command.line) + ": " + message);
  exitCode_ = kFailed;
}

void ScriptRunner::Send(const Event& event) {
  switch (event.kind) {
    case Event::Kind::Finger:
      if (hooks_.finger) hooks_.finger(event.finger, event.phase, event.position);
      break;
    case Event::Kind::Mouse:
      if (hooks_.mouse) hooks_.mouse(event.down, event.position);
      break;
    case Event::Kind::Key:
      if (hooks_.key) hooks_.key(event.key, event.down);
      break;
  }
}

bool ScriptRunner::Start(World& world, const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  // Points into script_, which must therefore stay as it is while the command plays.
  playing_ = &command;
  plannedFrames_ = 0;
  plannedAt_ = 0;

  std::optional<Vec2> at;
  if (command.kind == Kind::Tap || command.kind == Kind::Drag) {
    at = Locate(world, command.target);
    if (!at) {
      Fail(command, command.target.Describe() + " is not on screen");
      return false;
    }
  }
  from_ = at.value_or(command.target.point);
  // A named drag holds an offset: a centre at 960, 540 with 0, 200 ends at 960, 740. The end is
  // not checked against the screen.
  to_ = command.kind == Kind::Drag && command.target.kind != ScriptTarget::Kind::Point ? from_ + command.end
                                                                                       : command.end;

  switch (command.kind) {
    case Kind::Wait:
    case Kind::Frames: plannedFrames_ = static_cast<size_t>(std::max(command.frames, 0)); break;
    case Kind::Tap:
    case Kind::Click: plannedFrames_ = 3; break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: plannedFrames_ = 1; break;
    // Two steps are added for the finger going down and up: 30 frames make 32 steps. The minimum
    // of one move keeps EventsAt from dividing by zero.
    case Kind::Drag: plannedFrames_ = static_cast<size_t>(std::max(command.frames, 1)) + 2; break;
    case Kind::Key: plannedFrames_ = 2; break;
    case Kind::Screenshot: {
      auto saved = hooks_.screenshot ? hooks_.screenshot(command.text)
                                     : eng::Expected<void, std::string>(eng::Unexpected("no screen to read"));
      if (!saved) {
        Fail(command, saved.error());
        return false;
      }
      Log::Info("Screenshot saved: " + command.text);
      break;
    }
    case Kind::ExpectLog:
      if (!log_.Contains(command.text)) {
        Fail(command, "no log line so far contains \"" + command.text + "\"");
        return false;
      }
      break;
    case Kind::WaitLog:
      // A line already in the log sets no deadline, so the script moves on in the same step.
      if (!log_.Contains(command.text)) {
        logDeadline_ = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(waitLogSeconds_));
      }
      break;
    case Kind::Quit:
      exitCode_ = 0;
      break;
  }
  return true;
}

bool ScriptRunner::StillWaitingForLog() {
  if (!logDeadline_) return false;
  // The log is looked at before the clock, so a line that arrives during one long frame still
  // counts even past the deadline.
  if (log_.Contains(playing_->text)) {
    logDeadline_.reset();
    return false;
  }
  if (std::chrono::steady_clock::now() < *logDeadline_) return true;
  logDeadline_.reset();
  Fail(*playing_, "no log line contained \"" + playing_->text + "\" within " +
                      std::to_string(std::lround(waitLogSeconds_ * 1000)) + " ms");
  // True after the failure as well, so that BeforeStep returns at once.
  return true;
}

ScriptRunner::Frame ScriptRunner::EventsAt(size_t step) const {
  using Kind = ScriptCommand::Kind;
  const ScriptCommand& command = *playing_;
  auto finger = [&](FingerPhase phase, Vec2 p) { return Event{Event::Kind::Finger, phase, command.finger, p}; };
  switch (command.kind) {
    case Kind::Tap:
      if (step == 0) return {finger(FingerPhase::Down, from_)};
      if (step == 2) return {finger(FingerPhase::Up, from_)};
      return {};
    case Kind::Click:
      if (step == 1) return {};
      return {Event{Event::Kind::Mouse, {}, 0, command.target.point, step == 0}};
    case Kind::Down: return {finger(FingerPhase::Down, command.target.point)};
    case Kind::Move: return {finger(FingerPhase::Move, command.target.point)};
    case Kind::Up: return {finger(FingerPhase::Up, command.target.point)};
    case Kind::Drag: {
      // With 32 planned steps moves is 30: step 0 presses, steps 1 to 30 move with t from 1/30 to
      // 1, and step 31 lifts at to_.
      const size_t moves = plannedFrames_ - 2;
      if (step == 0) return {finger(FingerPhase::Down, from_)};
      if (step > moves) return {finger(FingerPhase::Up, to_)};
      const float t = static_cast<float>(static_cast<double>(step) / static_cast<double>(moves));
      return {finger(FingerPhase::Move, from_ + (to_ - from_) * t)};
    }
    case Kind::Key: return {Event{Event::Kind::Key, {}, 0, {}, step == 0, command.text}};
    default: return {};
  }
}

void ScriptRunner::BeforeStep(World& world) {
  while (!exitCode_) {
    if (StillWaitingForLog()) return;  // a frame goes by meanwhile
    // The first events go out in the same call that started the command, while the next command
    // waits for the call after the last step: a tap takes exactly three calls.
    if (plannedAt_ < plannedFrames_) {
      for (const Event& event : EventsAt(plannedAt_)) Send(event);
      ++plannedAt_;
      return;
    }
    plannedFrames_ = 0;
    plannedAt_ = 0;
    if (next_ >= script_.size()) return;
    if (!Start(world, script_[next_++])) return;
  }
}

}  // namespace eng
