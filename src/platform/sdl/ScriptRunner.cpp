#include "platform/sdl/ScriptRunner.h"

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
  if (!object.activeSelf() || object.destroyRequested()) return;
  if (Button* button = object.GetComponent<Button>(); button && button->enabled()) {
    const Text* text = object.GetComponentInChildren<Text>();
    if (button->Label() == label || (text && text->PlainText() == label)) found.push_back(button);
  }
  for (int i = 0; i < object.childCount(); ++i) CollectButtons(*object.GetChild(i), label, found);
}

}  // namespace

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
  auto finger = [&](FingerPhase phase, Vec2 at) {
    return Event{Event::Kind::Finger, phase, command.finger, at};
  };
  planned_.clear();
  plannedAt_ = 0;

  std::optional<Vec2> at;
  if (command.kind == Kind::Tap || command.kind == Kind::Drag) {
    at = Locate(world, command.target);
    if (!at) {
      Fail(command, command.target.Describe() + " is not on screen");
      return false;
    }
  }

  switch (command.kind) {
    case Kind::Wait:
    case Kind::Frames:
      planned_.resize(static_cast<size_t>(command.frames));
      break;
    case Kind::Tap:
      planned_ = {{finger(FingerPhase::Down, *at)}, {}, {finger(FingerPhase::Up, *at)}};
      break;
    case Kind::Click:
      planned_ = {{Event{Event::Kind::Mouse, {}, 0, command.target.point, true}},
                  {},
                  {Event{Event::Kind::Mouse, {}, 0, command.target.point, false}}};
      break;
    case Kind::Down:
      planned_ = {{finger(FingerPhase::Down, command.target.point)}};
      break;
    case Kind::Move:
      planned_ = {{finger(FingerPhase::Move, command.target.point)}};
      break;
    case Kind::Up:
      planned_ = {{finger(FingerPhase::Up, command.target.point)}};
      break;
    case Kind::Drag: {
      const Vec2 from = *at;
      const Vec2 to = command.target.kind == ScriptTarget::Kind::Point ? command.end : from + command.end;
      const int steps = std::max(command.frames, 1);
      planned_.push_back({finger(FingerPhase::Down, from)});
      for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        planned_.push_back({finger(FingerPhase::Move, from + (to - from) * t)});
      }
      planned_.push_back({finger(FingerPhase::Up, to)});
      break;
    }
    case Kind::Key:
      planned_ = {{Event{Event::Kind::Key, {}, 0, {}, true, command.text}},
                  {Event{Event::Kind::Key, {}, 0, {}, false, command.text}}};
      break;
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
    case Kind::Quit:
      exitCode_ = 0;
      break;
  }
  return true;
}

void ScriptRunner::BeforeStep(World& world) {
  while (!exitCode_) {
    if (plannedAt_ < planned_.size()) {
      for (const Event& event : planned_[plannedAt_]) Send(event);
      ++plannedAt_;
      return;
    }
    planned_.clear();
    plannedAt_ = 0;
    if (next_ >= script_.size()) return;
    if (!Start(world, script_[next_++])) return;
  }
}

}  // namespace eng
