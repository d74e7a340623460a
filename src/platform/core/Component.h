#pragma once
// A piece of behaviour attached to an object. Lifecycle hooks, in the order the world calls them:
//   Awake        once, when the object is first shown (a hidden object's components wait)
//   OnEnable     each time the object becomes shown (and after Awake)
//   Start        once, before the first Update
//   Update       every frame while shown, after Start of new components
//   LateUpdate   every frame while shown, after timers and routines
//   OnDisable    each time the object becomes hidden, and before OnDestroy
//   OnDestroy    once, when the component or its object is freed at the end of the frame
//   OnApplicationFocus(bool)  when the window gains or loses focus, to shown components
// Routines and timers belong to the component: they run on while its object is hidden and end with it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Message.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {

class Object;
class World;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  World& world() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Shown, enabled and not being destroyed.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}

  // Routines.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, const MessageArg& arg = {});
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Makes a routine startable by name with one argument (or none).
  void RegisterRoutine(std::string name, std::function<Routine(const MessageArg&)> factory);

  // Timers: fn runs at the first frame at which firstDelay seconds have passed (0: in this frame's
  // timer phase), then every period seconds.
  void InvokeRepeating(std::function<void()> fn, double firstDelaySeconds, double periodSeconds);
  void Invoke(std::function<void()> fn, double delaySeconds);
  void CancelInvoke();

  // Messages this component answers when sent to its object.
  void Receive(std::string name, std::function<void()> handler);
  template <class A>
  void Receive(std::string name, std::function<void(A)> handler);
  bool Answers(std::string_view name) const;
  void Deliver(std::string_view name, const MessageArg& arg);

 private:
  friend class Object;
  friend class World;

  struct Receiver {
    std::string name;
    std::function<void(const MessageArg&)> call;
  };
  struct NamedRoutine {
    std::string name;
    std::function<Routine(const MessageArg&)> factory;
  };

  void ReceiveAny(std::string name, std::function<void(const MessageArg&)> handler);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool destroyCalled_ = false;  // its object's destruction pass has given it OnDisable/OnDestroy
  bool freed_ = false;
  size_t registryIndex_ = 0;
  std::vector<Receiver> receivers_;
  std::vector<NamedRoutine> namedRoutines_;
};

void ReportBadMessageArg(const Component& receiver, std::string_view name, const char* expected,
                         const MessageArg& got);

template <class A>
void Component::Receive(std::string name, std::function<void(A)> handler) {
  using Plain = std::remove_cvref_t<A>;
  ReceiveAny(name, [this, name, handler = std::move(handler)](const MessageArg& arg) {
    if (const Plain* value = std::get_if<Plain>(&arg)) {
      handler(*value);
      return;
    }
    if constexpr (std::is_same_v<Plain, float>) {
      if (const int* i = std::get_if<int>(&arg)) {
        handler(static_cast<float>(*i));
        return;
      }
    }
    ReportBadMessageArg(*this, name, MessageArgKind(MessageArg(std::in_place_type<Plain>)), arg);
  });
}

}  // namespace eng
