/*
 * Gives a component its access to the world's services and holds its own tables of named routines
 * and message receivers. Routines and timers are handed to the World with this component as owner,
 * which is how StopAllRoutines and CancelInvoke find them again. Most of this needs object_, which
 * Object::Adopt sets, so it cannot be used from a constructor.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace eng {

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && !object_->destroyRequested() && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While buildDepth_ is above 0 only the flag changes, and no activation is refreshed from here.
  if (world().buildDepth_ == 0) world().RefreshActivation(*object_);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().AdoptRoutine(*this, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name, const MessageArg& arg) {
  // The first match wins, so registering a name again does not replace the earlier routine.
  for (const auto& r : namedRoutines_) {
    if (r.name == name) return StartRoutine(r.factory(arg));
  }
  Log::Error("No routine named " + std::string(name) + " on " + object_->Path());
  return {};
}

void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }

void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

void Component::RegisterRoutine(std::string name, std::function<Routine(const MessageArg&)> factory) {
  namedRoutines_.push_back({std::move(name), std::move(factory)});
}

void Component::InvokeRepeating(std::function<void()> fn, double firstDelaySeconds, double periodSeconds) {
  if (periodSeconds <= 0) {
    Log::Warning("InvokeRepeating needs a period above 0 on " + object_->Path() + "; calling once");
  }
  // A period of 0 is what Invoke passes for a single call, so a period of -2 is raised to 0 and
  // treated the same way.
  world().AddTimer(*this, std::move(fn), firstDelaySeconds, std::max(0.0, periodSeconds));
}

void Component::Invoke(std::function<void()> fn, double delaySeconds) {
  world().AddTimer(*this, std::move(fn), delaySeconds, 0);
}

void Component::CancelInvoke() { world().CancelTimersOf(*this); }

void Component::Receive(std::string name, std::function<void()> handler) {
  // The wrapper drops the argument, so a handler without parameters also accepts a message that
  // carries one.
  ReceiveAny(std::move(name), [handler = std::move(handler)](const MessageArg&) { handler(); });
}

void Component::ReceiveAny(std::string name, std::function<void(const MessageArg&)> handler) {
  receivers_.push_back({std::move(name), std::move(handler)});
}

bool Component::Answers(std::string_view name) const {
  return std::any_of(receivers_.begin(), receivers_.end(), [&](const Receiver& r) { return r.name == name; });
}

void Component::Deliver(std::string_view name, const MessageArg& arg) {
  // Indexed, with the size read again each time, because a handler may grow receivers_. A receiver
  // of the same name added meanwhile is called in this same delivery.
  for (size_t i = 0; i < receivers_.size(); ++i) {
    if (receivers_[i].name != name) continue;
    auto call = receivers_[i].call;  // a handler may register more receivers
    call(arg);
    if (destroyRequested_) return;
  }
}

void ReportBadMessageArg(const Component& receiver, std::string_view name, const char* expected,
                         const MessageArg& got) {
  Log::Error("Message " + std::string(name) + " to " + receiver.object().Path() + " expects " + expected +
             " but got " + MessageArgKind(got));
}

}  // namespace eng
